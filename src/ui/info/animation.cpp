/*
 * Cycles through a list of pixmaps with a timer and paints the current one centred. After a change
 * to the list, the switch or the visibility, updateTimer decides whether timer_ ticks; a tick
 * calls step, which advances frame_ and asks for a repaint.
 */
#include "ui/info/animation.h"

#include <QPainter>

Animation::Animation(QWidget* parent) : QWidget(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(DefaultInterval);
    connect(&timer_, &QTimer::timeout, this, &Animation::step);
}

void Animation::setImages(const QList<QPixmap>& images) {
    images_ = images;
    frame_ = 0;
    updateTimer();
    update();
}

void Animation::setAnimate(bool on) {
    if (on && !animate_) frame_ = 0;
    animate_ = on;
    updateTimer();
    update();
}

void Animation::step() {
    if (images_.isEmpty()) return;
    frame_ = (frame_ + 1) % images_.size();
    update();
}

void Animation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QWidget* back = parentWidget() ? parentWidget() : this;
    p.fillRect(rect(), back->palette().color(back->backgroundRole()));
    // With an empty list frame_ is 0 and so is the size, which leaves just the background.
    if (frame_ < 0 || frame_ >= images_.size()) return;
    const QPixmap& pic = images_.at(frame_);
    // Centring uses the logical size: 62 x 96 pixels at ratio 2 count as 31 x 48.
    const QSize size = pic.deviceIndependentSize().toSize();
    p.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), pic);
}

void Animation::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateTimer();
}

void Animation::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateTimer();
}

// Nothing ticks while nobody can see it.
void Animation::updateTimer() {
    const bool run = animate_ && isVisible() && images_.size() > 1;
    if (run && !timer_.isActive())
        timer_.start();
    else if (!run)
        timer_.stop();
}
