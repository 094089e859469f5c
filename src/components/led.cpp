/*
 * Keeps a lamp's lit state and colour; both setters store their value and schedule a repaint,
 * which fills the whole widget by the lit state.
 */
#include "components/led.h"
#include <QPainter>
// TODO
TLED::TLED(QWidget* parent) : QWidget(parent) { setFixedSize(12, 13); }
TLED::~TLED() = default;
void TLED::setLit(bool l) { lit_ = l; update(); }
void TLED::setColor(TLEDColor c) { color_ = c; update(); }
// Disabled wins over both fields and gives (0, 3); an enabled, lit green lamp gives (1, 1).
QPoint TLED::currentCell() const { return isEnabled() ? QPoint(lit_ ? 1 : 0, color_) : QPoint(0, 3); }
void TLED::DrawLED() { update(); }
const QImage* TLED::sharedStrip() { return nullptr; }
int TLED::stripLoadCount() { return 0; }
QImage TLED::buildStrip() { return QImage(24, 52, QImage::Format_ARGB32); }
void TLED::paintEvent(QPaintEvent*) { QPainter p(this); p.fillRect(rect(), lit_ ? Qt::red : Qt::darkRed); }
void TLED::changeEvent(QEvent* e) { QWidget::changeEvent(e); }
void TLED::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }
void TLED::apply() {}
