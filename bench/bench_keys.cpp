// The work of one key press through the practice window (judging, marking, the next
// question), against a key delivered to a plain widget that does nothing with it.
// The "_paint" runs also let the window repaint what the key changed, as the next
// frame does; their baseline repaints the whole plain window of the same size.
#include <QRandomGenerator>
#include <QStringEncoder>
#include <chrono>

#include "bench_common.h"
#include "core/drill/random_source.h"

using namespace bench;

namespace {

using Clock = std::chrono::steady_clock;

// With paint, every key asks for a repaint of the whole plain window.
class PlainWidget : public QWidget {
public:
    bool repaintOnKey = false;

protected:
    void keyPressEvent(QKeyEvent*) override {
        if (repaintOnKey) update();
    }
};

void BM_NoopKey(benchmark::State& state, bool paint) {
    PlainWidget plain;
    plain.repaintOnKey = paint;
    plain.resize(575, 384);
    plain.setFocusPolicy(Qt::StrongFocus);
    plain.show();
    plain.activateWindow();
    if (!QTest::qWaitForWindowActive(&plain)) qFatal("plain widget not active");
    plain.setFocus();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        typeKey(Qt::Key_A, QStringLiteral("a"));
        if (paint) QCoreApplication::sendPostedEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}

// level 1: the random single-key drill; level 2: the word drill.
void BM_DrillKey(benchmark::State& state, int level, bool roma, bool paint) {
    ProgramFolder folder;
    // A word file like the shipped ones: words of up to 16 keys.
    QStringList words;
    const QStringList abc = {QStringLiteral("keyboard"), QStringLiteral("typing"),
                             QStringLiteral("Practice2024"), QStringLiteral("home;row"),
                             QStringLiteral("a.b,c/d")};
    const QStringList kana = {QStringLiteral("きゃべつ"), QStringLiteral("たいぴんく゛"),
                              QStringLiteral("ひらか゛な"), QStringLiteral("しゅくた゛い"),
                              QStringLiteral("ねこ")};
    QStringEncoder sjis("windows-31j");
    folder.write(QStringLiteral("abc1.txt"), sjis.encode(abc.join(QStringLiteral("\r\n"))));
    folder.write(QStringLiteral("kana1.txt"), sjis.encode(kana.join(QStringLiteral("\r\n"))));
    auto form = openForm(folder, level, roma);
    ProgramRandom::seed(1);
    space();
    for (auto _ : state) {
        // The results told and the next drill started are not part of a key's work (and
        // pausing the benchmark's own clock costs more than a key). The sequence runs to
        // its end as its ticks would run it: a restart in the middle (which no learner
        // can make, the button is off then) would leave its timer running, and every key
        // after it ignored.
        if (form->session().state() == DrillSession::State::Finishing) {
            while (form->session().state() == DrillSession::State::Finishing)
                form->session().resultTick();
            space();
            QCoreApplication::sendPostedEvents();
        }
        const Stroke key = expectedStroke(*form);
        const auto t0 = Clock::now();
        type(key);
        if (paint) QCoreApplication::sendPostedEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        // A wrong key puts the miss mark up, and the keys after it are only ignored.
        if (form->session().state() == DrillSession::State::MissShown) {
            state.SkipWithError("a key typed was not the one asked");
            break;
        }
    }
}

// Back to idle and a new drill started with Space: the work between two drills.
void BM_DrillStart(benchmark::State& state, int level, bool roma) {
    ProgramFolder folder;
    folder.write(QStringLiteral("abc1.txt"), "keyboard\r\ntyping\r\n");
    auto form = openForm(folder, level, roma);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        form->restart();
        space();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_DrillStart, single_abc, 1, true)->UseManualTime()->Iterations(200);
BENCHMARK_CAPTURE(BM_DrillStart, word_abc, 2, true)->UseManualTime()->Iterations(200);
BENCHMARK_CAPTURE(BM_NoopKey, plain, false)->UseManualTime();
BENCHMARK_CAPTURE(BM_NoopKey, plain_paint, true)->UseManualTime();
BENCHMARK_CAPTURE(BM_DrillKey, single_abc, 1, true, false)->UseManualTime()->Iterations(20000);
BENCHMARK_CAPTURE(BM_DrillKey, single_kana, 1, false, false)->UseManualTime()->Iterations(20000);
BENCHMARK_CAPTURE(BM_DrillKey, word_abc, 2, true, false)->UseManualTime()->Iterations(20000);
BENCHMARK_CAPTURE(BM_DrillKey, word_kana, 2, false, false)->UseManualTime()->Iterations(20000);
BENCHMARK_CAPTURE(BM_DrillKey, single_abc_paint, 1, true, true)->UseManualTime()->Iterations(1000);
BENCHMARK_CAPTURE(BM_DrillKey, word_kana_paint, 2, false, true)->UseManualTime()->Iterations(1000);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"BM_DrillKey/single_abc", "BM_NoopKey/plain"},
                            {"BM_DrillKey/single_kana", "BM_NoopKey/plain"},
                            {"BM_DrillKey/word_abc", "BM_NoopKey/plain"},
                            {"BM_DrillKey/word_kana", "BM_NoopKey/plain"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
