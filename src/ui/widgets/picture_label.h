#pragma once
#include <QLabel>
#include <QPixmap>
#include <functional>

// A picture painted the first time it is shown, at the device pixel ratio of the screen
// it is on, and again when the window moves to a screen with another ratio. Pictures
// that stay hidden cost nothing.
class PictureLabel : public QLabel {
public:
    using Paint = std::function<QPixmap(qreal dpr)>;
    PictureLabel(QWidget* parent, Paint paint);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintForScreen();

    Paint paint_;
    qreal paintedAt_ = 0;  // the ratio of the pixmap shown; 0 before the first
};
