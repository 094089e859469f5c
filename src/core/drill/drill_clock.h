#pragma once
#include <QElapsedTimer>
#include <QString>

class QTimer;

// The clock of a drill: whole seconds from the drill's start. Each tick aims the next at
// the next whole second counted from the start, so handling time and timer slack never
// add up over a long drill.
class DrillClock {
public:
    static constexpr int TickMs = 1000;

    void reset();               // back to zero; the timer is the caller's to stop
    void start(QTimer& timer);  // counts from now
    void tick(QTimer& timer);   // one second more, and the next one aimed
    int seconds() const { return seconds_; }
    QString text() const;  // "01分05秒"
    // A drill that has run this long, for tests and benchmarks.
    void setSecondsForTesting(int seconds) { seconds_ = seconds; }

private:
    void aim(QTimer& timer) const;
    QElapsedTimer started_;
    int seconds_ = 0;
};
