#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

enum TLEDColor : std::uint8_t { lcRed = 0, lcGreen = 1, lcYellow = 2 };

// A 12 x 13 lamp: lit or unlit in one of three colours, a bare ring when disabled.
class TLED : public QWidget {
    Q_OBJECT
public:
    explicit TLED(QWidget* parent = nullptr);
    ~TLED() override;

    bool Lit() const { return lit_; }
    void setLit(bool lit);
    TLEDColor Color() const { return color_; }
    void setColor(TLEDColor color);
    std::function<void(TLED*)> OnChangeState;

    // The cell drawn now: column 0 unlit / 1 lit, row 0..2 colour, 3 disabled.
    QPoint currentCell() const;
    virtual void DrawLED();

    // The shared 24 x 52 strip; null while no lamp exists.
    static const QImage* sharedStrip();
    static int stripLoadCount();  // how often the strip was built (for tests)
    static QImage buildStrip();   // the strip, made from its pixel grid

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    bool lit_ = false;
    TLEDColor color_ = lcRed;
};
