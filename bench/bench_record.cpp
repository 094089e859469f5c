// The learner's record: writing one finished drill (goal: under 5 ms), and opening the
// record window over a year of daily practice, 10,000 drills, to its first paint (goal:
// under 100 ms).
// Both on a real SQLite file in a temporary folder.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/record/record_store.h"
#include "core/record/record_writer.h"
#include "record_fixture.h"
#include "ui/record/record_dialog.h"

namespace {

const QDateTime End(QDate(2024, 12, 31), QTime(20, 0));

QString seededRecord(const QTemporaryDir& dir, int drills) {
    const QString path = dir.filePath(QStringLiteral("picoram/record.sqlite"));
    RecordStore store(path);
    if (!store.open()) qFatal("%s", qPrintable(store.errorText()));
    for (const DrillResult& d : recordfixture::history(End, 365, drills))
        if (!store.add(d)) qFatal("%s", qPrintable(store.errorText()));
    return path;
}

// One drill from the recorder's hand-over to its commit, into a record already a year long.
void BM_RecordDrill(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = seededRecord(dir, int(state.range(0)));
    RecordWriter recorder(path);
    const DrillResult drill = recordfixture::singleKeyDrill(
        End, InputMode::Kana, 48, {{"た", "ち"}, {"た", "ち"}, {"ほ", "へ"}, {"ろ", "れ"}}, 1);
    recorder.record(drill);
    recorder.flush();  // the first write opens the file; the learner's first drill pays it once
    for (auto _ : state) {
        recorder.record(drill);
        recorder.flush();
    }
    if (recorder.hasFailed()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_RecordDrill)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the F2 press to the window drawn: read the record, build the chart, the
// keyboards and the table, show, paint.
void BM_OpenRecordWindow(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = seededRecord(dir, int(state.range(0)));
    for (auto _ : state) {
        RecordDialog form(path, nullptr, End);
        form.show();
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_OpenRecordWindow)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// The same year of drills and, after it, 300 lessons of a course (20 lessons of 15 tries)
// in each of two modes: the window opens on the newest lesson's course, one chart of
// 300 drills read from 20 lesson ids.
void BM_OpenRecordWindowOnCourse(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = seededRecord(dir, 10000);
    {
        RecordStore store(path);
        if (!store.open()) qFatal("%s", qPrintable(store.errorText()));
        for (int i = 0; i < 600; ++i) {
            const InputMode mode = i % 2 ? InputMode::Alphanumeric : InputMode::Kana;
            DrillResult d = recordfixture::keyDrill(End.addSecs(600 * (i + 1)), mode,
                                                    {{mode == InputMode::Kana ? "ち" : "F", 40, i % 4}});
            d.drill = QStringLiteral("Lesson%1%2")
                          .arg(mode == InputMode::Kana ? "Kana" : "Abc")
                          .arg(i / 30 + 1, 2, 10, QLatin1Char('0'));
            d.elapsedMs = 60000 + 100 * (i % 50);
            d.ranked = false;
            if (!store.add(d)) qFatal("%s", qPrintable(store.errorText()));
        }
    }
    for (auto _ : state) {
        RecordDialog form(path, nullptr, End.addDays(5));
        form.show();
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_OpenRecordWindowOnCourse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The weak keys after a year of drills: the focus with its figures before and after the
// last drill, the keys of that drill, and the drills still needed (goal: under 50 ms).
void BM_ChooseFocus(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = seededRecord(dir, 10000);
    RecordStore store(path);
    if (!store.open(RecordStore::Access::ReadOnly)) qFatal("%s", qPrintable(store.errorText()));
    if (store.focus(InputMode::Kana).isEmpty()) state.SkipWithError("no focus after a year");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.focus(InputMode::Kana));
        benchmark::DoNotOptimize(store.lastDrillFocus(InputMode::Kana));
        benchmark::DoNotOptimize(store.samplesNeeded(InputMode::Kana));
    }
}
BENCHMARK(BM_ChooseFocus)->Unit(benchmark::kMillisecond)->UseRealTime();

// Changing the period of the weak keys to the whole year.
void BM_WeakKeysWholeYear(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = seededRecord(dir, 10000);
    RecordDialog form(path, nullptr, End);
    form.show();
    int period = 0;
    for (auto _ : state) {
        form.setPeriod(period++ % 2 ? RecordDialog::All : RecordDialog::Week);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_WeakKeysWholeYear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
