/*
 * Times the miss mark: show starts the timer, and tick restarts it until the count reaches Ticks.
 */
#include "core/drill/miss_mark.h"

#include <QTimer>

void MissMark::show(QTimer& timer) {
    up_ = true;
    ticks_ = 0;
    timer.start();
}

bool MissMark::tick(QTimer& timer) {
    timer.stop();
    if (!up_) return false;
    if (++ticks_ < Ticks) {
        timer.start();
        return false;
    }
    up_ = false;
    ticks_ = 0;
    return true;
}
