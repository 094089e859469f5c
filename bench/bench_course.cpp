// A lesson's questions built at its start, from the shipped course of each mode (goal
// under 1 ms): the first lesson, and the heaviest, the last (every key or kana opened,
// the romaji one weighing every kana's spellings against the open letters). Reading
// a course file, as the course window does when it opens, for comparison.
#include <benchmark/benchmark.h>

#include "core/course/lesson_file.h"
#include "core/course/lesson_questions.h"
#include "core/drill/random_source.h"

namespace {

QString shipped(InputMode mode) { return QStringLiteral(PICORAM_SOURCE_DIR "/data/") + lessonFileName(mode); }

void BM_LessonQuestions(benchmark::State& state) {
    const auto mode = InputMode(state.range(0));
    const LessonFile file = readLessonFile(mode, shipped(mode));
    if (!file.usable()) {
        state.SkipWithError("the shipped course cannot be read");
        return;
    }
    const int index = state.range(1) ? int(file.lessons.size()) - 1 : 0;
    ProgramRandom::seed(1);
    for (auto _ : state) {
        LessonQuestions source(mode, file.lessons, index);
        QuestionSource::Refusal refusal;
        benchmark::DoNotOptimize(source.prepare(refusal));
        for (int i = 0; i < source.count(); ++i)
            benchmark::DoNotOptimize(source.question(i));
    }
}
BENCHMARK(BM_LessonQuestions)
    ->ArgsProduct({{int(InputMode::Alphanumeric), int(InputMode::Kana), int(InputMode::Romaji)}, {0, 1}})
    ->ArgNames({"mode", "last"})
    ->Unit(benchmark::kMicrosecond);

void BM_ReadCourse(benchmark::State& state) {
    const auto mode = InputMode(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(readLessonFile(mode, shipped(mode)));
}
BENCHMARK(BM_ReadCourse)
    ->Arg(int(InputMode::Alphanumeric))
    ->Arg(int(InputMode::Kana))
    ->Arg(int(InputMode::Romaji))
    ->ArgName("mode")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
