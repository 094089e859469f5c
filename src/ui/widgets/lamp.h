#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

enum LampColour : std::uint8_t { lcRed = 0, lcGreen = 1, lcYellow = 2 };

// A 12 x 13 lamp: lit or unlit in one of three colours, a bare ring when disabled.
// All lamps draw from one shared picture strip, made with the first lamp and freed
// with the last.
class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);
    ~Lamp() override;

    bool Lit() const { return lit_; }
    void setLit(bool lit);
    LampColour Color() const { return color_; }
    void setColor(LampColour color);
    // Called after a change of Lit, Color or the enabled state, with the lamp as sender.
    std::function<void(Lamp*)> OnChangeState;

    // The cell drawn now: column 0 unlit / 1 lit, row 0..2 colour, 3 disabled.
    QPoint currentCell() const;
    // Draws the current cell at once (a change of Lit or Color shows without waiting).
    virtual void DrawLED();

    static constexpr int CellWidth = 12;
    static constexpr int CellHeight = 13;

    // The shared 24 x 52 strip; null while no lamp exists.
    static const QImage* sharedStrip();
    static int stripLoadCount();  // how often the strip was built (for tests)
    static QImage buildStrip();   // the strip, made from its pixel grid

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    void watchParent();
    QColor backgroundColor() const;

    bool lit_ = false;
    bool ownEnabled_ = true;
    LampColour color_ = lcRed;
    QPointer<QWidget> watchedParent_;
};
