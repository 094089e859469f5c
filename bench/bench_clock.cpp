// The drill clock against the wall clock in a real event loop: a drill is started
// with Space and left running for N ticks (default 150, the documented run). The
// baseline is a precise 1000 ms timer simply re-armed after each tick, run beside it.
//   bench_clock [ticks]
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "bench_common.h"
#include "core/drill/time_text.h"

using namespace bench;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 150;
    if (ticks < 1) {
        std::fprintf(stderr, "usage: %s [ticks]\n", argv[0]);
        return 2;
    }

    ProgramFolder folder;
    auto form = openForm(folder, 1, true);  // the random drill: it never runs out of questions
    QElapsedTimer wall;
    qint64 drillDone = -1, naiveDone = -1;
    int naiveTicks = 0;

    QTimer naive;
    naive.setTimerType(Qt::PreciseTimer);
    naive.setSingleShot(true);
    naive.setInterval(1000);
    QObject::connect(&naive, &QTimer::timeout, [&] {
        if (++naiveTicks == ticks)
            naiveDone = wall.nsecsElapsed();
        else
            naive.start();
    });
    // Connected after the window's own handler, so it sees the tick already counted.
    const QString last = TimeText::clock(ticks / 60, ticks % 60);
    QObject::connect(ui(*form).TypeTimer, &QTimer::timeout, [&] {
        if (drillDone < 0 && form->session().display().time == last) drillDone = wall.nsecsElapsed();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (drillDone >= 0 && naiveDone >= 0) app.quit();
    });
    poll.start(50);

    wall.start();
    space();
    naive.start();
    std::printf("running %d ticks (%d s)...\n", ticks, ticks);
    std::fflush(stdout);
    app.exec();

    const double expected = ticks * 1000.0;
    const double drillMs = drillDone / 1e6, naiveMs = naiveDone / 1e6;
    std::printf("drill clock: %d ticks at %.1f ms of wall clock, drift %+.1f ms (%s); ratio %.5f\n", ticks,
                drillMs, drillMs - expected, qPrintable(ui(*form).TimeLabel->text()), drillMs / expected);
    std::printf("baseline re-armed timer: %d ticks at %.1f ms, drift %+.1f ms; ratio %.5f\n", ticks, naiveMs,
                naiveMs - expected, naiveMs / expected);
    return 0;
}
