// Loading a question file at a drill start, with all 30 files of the mode present:
// finding them, drawing one, reading, decoding and checking every line. The format
// sets no limit on the number of lines, so the files hold N lines of the longest
// kind (16 kana, two bytes each); the baseline reads the same bytes with QFile.
#include <QStringEncoder>

#include "bench_common.h"
#include "core/drill/random_source.h"

using namespace bench;

namespace {

QByteArray longKanaFile(int lines)
{
    // Every line 16 kana, with small kana and voicing marks, all valid.
    const QStringList pool = {QStringLiteral("きゃへ゛つのしゅうかくとほ゜んつ"), QStringLiteral("たいひ゜んく゛のれんしゅうもした"),
                              QStringLiteral("ひらか゛なとかたかなのしゅくた゛")};
    QStringEncoder sjis("windows-31j");
    QByteArray out;
    for (int i = 0; i < lines; ++i) {
        out += sjis.encode(pool[i % pool.size()]);
        out += "\r\n";
    }
    return out;
}

struct Fixture {
    ProgramFolder folder;
    std::unique_ptr<TTypeForm> form;
    QByteArray bytes;
    explicit Fixture(int lines) : bytes(longKanaFile(lines))
    {
        for (int n = 1; n <= 30; ++n)
            folder.write(QStringLiteral("kana%1.txt").arg(n), bytes);
        form = openForm(folder, 2, false);
    }
};

void BM_ReadBytes(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    const QString path = f.folder.path(QStringLiteral("kana17.txt"));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size());
}

void BM_LoadQuestionFile(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    ProgramRandom::seed(7);
    for (auto _ : state) {
        if (!f.form->session().LoadQuestionFile(QStringLiteral("kana")))
            state.SkipWithError("load failed");
    }
    if (f.S(*form).KeyLines.size() != state.range(0))
        state.SkipWithError("not every line was taken");
    state.SetBytesProcessed(int64_t(state.iterations()) * f.bytes.size());
}

}  // namespace

BENCHMARK(BM_ReadBytes)->Arg(1000)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadQuestionFile)->Arg(1000)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({std::make_pair(std::string("BM_LoadQuestionFile"), std::string("BM_ReadBytes"))});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
