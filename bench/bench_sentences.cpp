// 文章練習: the romaji automaton of a 200-character reading, the longest a sentence file
// takes (goal under 1 ms); a sentence made a question (where its text stands over its
// reading); and one key of a long sentence judged through the sentence window with the
// view repainted after it (goal: within a frame), against the repaint alone.
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <chrono>

#include <benchmark/benchmark.h>

#include "core/plans/sentence_question.h"
#include "core/romaji/romaji_word.h"
#include "core/settings/platform.h"
#include "core/settings/settings_map.h"
#include "core/settings/program_settings.h"
#include "ui/sentence/sentence_view.h"
#include "ui/sentence/sentence_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// A paragraph of five sentences, with ん, っ, ゃゅょ, ー and every sign with a key.
const QString Text = QStringLiteral(
    "駅前の小さなパン屋は、毎朝六時に店を開けます。焼きたてのパンのにおいが通りに広がると、"
    "学校へ行く子どもたちも、会社へ急ぐ大人たちも、つい足を止めてしまいます。店の主人は「おはよう」と"
    "声をかけます。ちょっと寄っていく人も少なくありません。");
const QString Reading = QStringLiteral(
    "えきまえのちいさなぱんやは、まいあさろくじにみせをあけます。やきたてのぱんのにおいがとおりにひろがると、"
    "がっこうへいくこどもたちも、かいしゃへいそぐおとなたちも、ついあしをとめてしまいます。みせのしゅじんは"
    "「おはよう」とこえをかけます。ちょっとよっていくひともすくなくありません。");

// The reading cut or filled to `n` characters.
QString readingOf(int n) {
    QString r = Reading;
    while (r.size() < n)
        r += Reading;
    return r.left(n);
}

void BM_BuildReading(benchmark::State& state) {
    const QString reading = readingOf(int(state.range(0)));
    const QStringList preferred =
        state.range(1) ? QStringList{QStringLiteral("shi"), QStringLiteral("tsu"), QStringLiteral("nn")}
                       : QStringList();
    for (auto _ : state) {
        RomajiWord w(reading, preferred);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_BuildReading)
    ->Args({200, 0})
    ->Args({200, 1})
    ->ArgNames({"chars", "preferred"})
    ->Unit(benchmark::kMicrosecond);

void BM_SentenceQuestion(benchmark::State& state) {
    const InputMode mode = state.range(0) ? InputMode::Romaji : InputMode::Kana;
    for (auto _ : state)
        benchmark::DoNotOptimize(sentenceQuestion(Text, Reading, mode));
}
BENCHMARK(BM_SentenceQuestion)->Arg(0)->Arg(1)->ArgName("romaji")->Unit(benchmark::kMicrosecond);

struct Window {
    QTemporaryDir dir;
    std::unique_ptr<ProgramSettings> settings;
    std::unique_ptr<SentenceWindow> window;
    explicit Window(InputMode mode) {
        Platform::setProgramFilePathForTesting(dir.path() + QStringLiteral("/picoram"));
        QDir::setCurrent(dir.path());
        QFile f(dir.path() + QStringLiteral("/bunsho1.txt"));
        if (!f.open(QIODevice::WriteOnly) || f.write((Text + u'\t' + Reading + u'\n').toUtf8()) < 0)
            qFatal("cannot write the sentence file");
        f.close();
        settings = std::make_unique<ProgramSettings>();
        window = std::make_unique<SentenceWindow>(settings->map(), mode);
        window->chooseLength(2);  // timed: the long sentence is asked
        window->show();
        key(Qt::Key_Space, QStringLiteral(" "));
        QCoreApplication::processEvents();
    }
    void key(int qtKey, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(window.get(), &release);
    }
};

// Each right key of the guide in turn, and the view repainted at once, as the next
// frame would; the sentence asked again whenever it is done.
void BM_SentenceKey(benchmark::State& state) {
    Window w(InputMode::Romaji);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const QString rest = w.window->runner().display().guideRest;
        const QChar next = rest.isEmpty() ? QChar(u'a') : rest.at(0);
        w.key(next.toUpper().unicode(), QString(next));
        w.window->View->repaint();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (w.window->runner().state() != DrillRunner::State::Running) state.SkipWithError("the drill ended");
    }
}
BENCHMARK(BM_SentenceKey)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ViewRepaintAlone(benchmark::State& state) {
    Window w(InputMode::Romaji);
    for (auto _ : state)
        w.window->View->repaint();
}
BENCHMARK(BM_ViewRepaintAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
