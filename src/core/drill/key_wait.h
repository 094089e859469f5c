#pragma once
#include <QElapsedTimer>
#include <functional>

// How long each right key was awaited: from the last right press, or from the question's
// appearing. Read from a clock of milliseconds that never goes back.
class KeyWait {
public:
    KeyWait() { setClock({}); }
    // A test may set its own clock to know the times; empty: back to the real one.
    void setClock(std::function<qint64()> clock) {
        monotonic_.start();
        clock_ = clock ? std::move(clock) : [this] { return monotonic_.elapsed(); };
        mark_ = -1;
    }
    // The clock now, for the drill's whole time.
    qint64 now() const { return clock_(); }
    // A question appeared: the next right key is timed from now.
    void questionShown() { mark_ = clock_(); }
    // A right key now: how long it was awaited, -1 when unknown.
    qint64 rightKey() {
        const qint64 now = clock_();
        const qint64 waited = mark_ < 0 ? -1 : now - mark_;
        mark_ = now;
        return waited;
    }

private:
    QElapsedTimer monotonic_;
    std::function<qint64()> clock_;
    qint64 mark_ = -1;
};
