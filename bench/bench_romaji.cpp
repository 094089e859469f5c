// The romaji judge on the longest word a question line holds (16 kana, with ん, っ and
// two-kana units): building its automaton at each new word (goal under 50 µs), and
// judging one key with the guide redrawn after it (goal under 10 µs).
#include <benchmark/benchmark.h>

#include "core/romaji/romaji_word.h"

namespace {

const QString Word = QStringLiteral("しゅっちょうでんしゃのきっぷをか");
const QStringList Preferred = {QStringLiteral("shi"), QStringLiteral("tsu"), QStringLiteral("fu"),
                               QStringLiteral("nn"),  QStringLiteral("chi"), QStringLiteral("ji")};

void BM_BuildWord(benchmark::State& state) {
    const QStringList preferred = state.range(0) ? Preferred : QStringList();
    for (auto _ : state) {
        RomajiWord w(Word, preferred);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_BuildWord)->Arg(0)->Arg(1)->ArgName("preferred")->Unit(benchmark::kMicrosecond);

// The costliest shape: each っ doubles every key that may follow it, so a run of them
// grows the automaton with the square of its length.
void BM_BuildRunOfSmallTsu(benchmark::State& state) {
    const QString word = QString(15, u'っ') + u'か';
    for (auto _ : state) {
        RomajiWord w(word);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_BuildRunOfSmallTsu)->Unit(benchmark::kMicrosecond);

// Each right key of the word in turn, then the guide as the window would show it.
void BM_KeyAndGuide(benchmark::State& state) {
    RomajiWord w(Word, Preferred);
    const QString spelling = w.guide();
    qsizetype i = 0;
    for (auto _ : state) {
        if (i == spelling.size()) {
            w.reset();
            i = 0;
        }
        benchmark::DoNotOptimize(w.feed(spelling.at(i++)));
        benchmark::DoNotOptimize(w.guide());
        benchmark::DoNotOptimize(w.kanaDone());
    }
}
BENCHMARK(BM_KeyAndGuide)->Unit(benchmark::kMicrosecond);

// A wrong key where the most paths are open (after the single n of でん).
void BM_Miss(benchmark::State& state) {
    RomajiWord w(Word);
    for (QChar k : QStringLiteral("syuttyoude"))
        w.feed(k);
    w.feed(u'n');
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.feed(u'q'));
        benchmark::DoNotOptimize(w.guide());
    }
}
BENCHMARK(BM_Miss)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
