#include "core/drill/drill_clock.h"

#include <QTimer>
#include <algorithm>

#include "core/drill/time_text.h"

void DrillClock::reset() {
    seconds_ = 0;
    started_.invalidate();
}

void DrillClock::start(QTimer& timer) {
    started_.start();
    aim(timer);
}

void DrillClock::tick(QTimer& timer) {
    ++seconds_;
    aim(timer);
}

QString DrillClock::text() const { return TimeText::clock(seconds_ / 60, seconds_ % 60); }

// Aiming at the tick number rather than at the elapsed time keeps a tick that fires a
// hair early from being followed by a second one at once.
void DrillClock::aim(QTimer& timer) const {
    int interval = TickMs;
    if (started_.isValid()) {
        const qint64 due = qint64(seconds_ + 1) * TickMs - started_.elapsed();
        interval = int(std::clamp<qint64>(due, 0, TickMs * 2));
    }
    timer.setInterval(interval);
    timer.start();
}
