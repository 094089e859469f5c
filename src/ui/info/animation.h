#pragma once
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

// Shows the pictures of an image list one after another, each centred on the
// parent's background, while its switch is on and it is visible.
class Animation : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultInterval = 200;  // ms per picture

    explicit Animation(QWidget* parent = nullptr);

    void setImages(const QList<QPixmap>& images);
    const QList<QPixmap>& images() const { return images_; }

    // The animation switch. Switching on starts again from the first picture.
    void setAnimate(bool on);
    bool animate() const { return animate_; }
    bool isRunning() const { return timer_.isActive(); }

    int frameIndex() const { return frame_; }
    // One tick: the next picture, after the last one the first again.
    void step();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTimer();

    QList<QPixmap> images_;
    bool animate_ = false;
    int frame_ = 0;
    QTimer timer_;
};
