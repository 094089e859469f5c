#include "ui/widgets/picture_label.h"

PictureLabel::PictureLabel(QWidget* parent, Paint paint) : QLabel(parent), paint_(std::move(paint)) {}

void PictureLabel::showEvent(QShowEvent* event) {
    paintForScreen();
    QLabel::showEvent(event);
}

// A move to another screen repaints the window, so the paint is where a new ratio shows.
void PictureLabel::paintEvent(QPaintEvent* event) {
    paintForScreen();
    QLabel::paintEvent(event);
}

void PictureLabel::paintForScreen() {
    const qreal dpr = devicePixelRatioF();
    if (!paint_ || dpr == paintedAt_) return;
    paintedAt_ = dpr;
    setPixmap(paint_(dpr));
}
