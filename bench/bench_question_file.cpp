// Loading a question file at a drill start, with all 30 files of the mode present:
// finding them, drawing one, reading, decoding and checking every line. The format
// sets no limit on the number of lines, so the files hold N lines of the longest
// kind (16 kana, two bytes each); the baseline reads the same bytes with QFile.
// The largest file accepted (MaxQuestionFileBytes) is timed in its worst shapes too:
// one key a line (the most lines) and 8 voiced kana a line in UTF-8 (the most work a
// byte); neither may hold the window for 100 ms. The load is what Space does before
// the first word shows: the same calls of the core, without the window around them.
#include <QStringEncoder>

#include "bench_common.h"
#include "core/plans/question_file.h"
#include "core/drill/random_source.h"
#include "core/settings/platform.h"

using namespace bench;

namespace {

QByteArray longKanaFile(int lines) {
    // Every line 16 kana, with small kana and voicing marks, all valid.
    const QStringList pool = {QStringLiteral("きゃへ゛つのしゅうかくとほ゜んつ"),
                              QStringLiteral("たいひ゜んく゛のれんしゅうもした"),
                              QStringLiteral("ひらか゛なとかたかなのしゅくた゛")};
    QStringEncoder sjis("windows-31j");
    QByteArray out;
    for (int i = 0; i < lines; ++i) {
        out += sjis.encode(pool[i % pool.size()]);
        out += "\r\n";
    }
    return out;
}

// As a Linux editor saves it: UTF-8, voiced kana written precomposed.
QByteArray longUtf8File(int lines) {
    const QStringList pool = {QStringLiteral("がっこうでぱんをたべた"),
                              QStringLiteral("ケーキとコーヒーをください"),
                              QStringLiteral("でんしゃ、ばす、じてんしゃ")};
    QByteArray out;
    for (int i = 0; i < lines; ++i) {
        out += pool[i % pool.size()].toUtf8();
        out += "\n";
    }
    return out;
}

// The most lines the bound lets through: one key each.
QByteArray largestAbcFile() {
    QByteArray out;
    while (out.size() + 2 <= MaxQuestionFileBytes)
        out += "a\n";
    return out;
}

// The most decoding work the bound lets through: 8 voiced kana (16 keys) a line, in UTF-8.
QByteArray largestUtf8KanaFile() {
    const QByteArray line = QStringLiteral("がぎぐげござじず").toUtf8() + "\n";
    QByteArray out;
    while (out.size() + line.size() <= MaxQuestionFileBytes)
        out += line;
    return out;
}

struct Fixture {
    ProgramFolder folder;
    QByteArray bytes;
    explicit Fixture(int lines) : Fixture(longKanaFile(lines)) {}
    explicit Fixture(QByteArray content, const char* mode = "kana") : bytes(std::move(content)) {
        for (int n = 1; n <= 30; ++n)
            folder.write(QStringLiteral("%1%2.txt").arg(QLatin1String(mode)).arg(n), bytes);
    }
};

// A word drill's start: the files of the mode found where the program looks, one drawn,
// read and checked. Empty when none is usable.
QuestionList loadAtDrillStart(const QString& modeWord) {
    const QStringList files = findQuestionFiles(modeWord, Platform::questionFolders());
    if (files.isEmpty()) return {};
    const QuestionFileCheck loaded =
        loadQuestionFile(files.at(ProgramRandom::below(int(files.size()))), modeWord);
    return loaded.usable() ? loaded.questions : QuestionList{};
}

void BM_ReadBytes(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    const QString path = f.folder.path(QStringLiteral("kana17.txt"));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size());
}

void BM_LoadQuestionFile(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    ProgramRandom::seed(7);
    qsizetype taken = 0;
    for (auto _ : state) {
        const QuestionList questions = loadAtDrillStart(QStringLiteral("kana"));
        if (questions.keyLines.isEmpty()) state.SkipWithError("load failed");
        taken = questions.keyLines.size();
    }
    if (taken != state.range(0)) state.SkipWithError("not every line was taken");
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size());
}

void BM_LoadUtf8File(benchmark::State& state) {
    Fixture f(longUtf8File(int(state.range(0))));
    ProgramRandom::seed(7);
    qsizetype taken = 0;
    for (auto _ : state) {
        const QuestionList questions = loadAtDrillStart(QStringLiteral("kana"));
        if (questions.keyLines.isEmpty()) state.SkipWithError("load failed");
        taken = questions.keyLines.size();
    }
    if (taken != state.range(0)) state.SkipWithError("not every line was taken");
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size());
}

void BM_LoadLargestAccepted(benchmark::State& state) {
    const bool abc = state.range(0) == 0;
    Fixture f(abc ? largestAbcFile() : largestUtf8KanaFile(), abc ? "abc" : "kana");
    ProgramRandom::seed(7);
    for (auto _ : state) {
        if (loadAtDrillStart(abc ? QStringLiteral("abc") : QStringLiteral("kana")).keyLines.isEmpty())
            state.SkipWithError("load failed");
    }
    state.SetLabel(abc ? "one key a line" : "8 voiced kana a line, UTF-8");
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size());
}

}  // namespace

// 30,000 lines of 34 bytes: the most of them under the 1 MB bound.
BENCHMARK(BM_ReadBytes)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadQuestionFile)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUtf8File)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargestAccepted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({std::make_pair(std::string("BM_LoadQuestionFile"), std::string("BM_ReadBytes"))});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
