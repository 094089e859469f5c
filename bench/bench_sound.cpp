// From a key to its sound heard at the sound server: the practice window with the right
// key's and the miss's sound on, a key sent to it, and the server's null sink recorded
// (its monitor, the default input) until the sound starts. The baseline is the same
// path without the program: samples written straight to an output opened ahead.
//   PULSE_SERVER=… QT_QPA_PLATFORM=offscreen bench_sound [rounds]
// scripts/bench.sh starts the server with its null sink, and a source made of the sink's
// monitor (Qt lists no monitor as an input). PICORAM_SOUND_MODULE_DIR: where the sound
// module is.
#include <QAudioSink>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <atomic>
#include <cmath>
#include <functional>
#include <vector>

#include "bench_common.h"
#include "core/sound/tones.h"
#include "ui/sound/sound_player.h"

namespace {

QElapsedTimer& wallClock() {
    static QElapsedTimer t;
    return t;
}

// The recorder, in a thread of its own: the time (µs on wallClock()) the first loud sample
// was recorded, estimated from when its chunk came and how far into the chunk it lies.
class Recorder : public QObject {
public:
    std::atomic<qint64> onsetUs{-1};
    std::atomic<bool> armed{false};
    std::atomic<qint64> lastLoudUs{0};

    void stop() {
        delete source_;
        source_ = nullptr;
    }
    void start() {
        QAudioFormat format;
        format.setSampleRate(Tones::SampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        source_ = new QAudioSource(QMediaDevices::defaultAudioInput(), format, this);
        source_->setBufferSize(format.bytesForDuration(5000));
        io_ = source_->start();
        if (!io_)
            qFatal("no recording from %s", qPrintable(QMediaDevices::defaultAudioInput().description()));
        connect(io_, &QIODevice::readyRead, this, [this] { read(); });
    }

private:
    void read() {
        const qint64 now = wallClock().nsecsElapsed() / 1000;
        const QByteArray bytes = io_->readAll();
        const auto* s = reinterpret_cast<const qint16*>(bytes.constData());
        const qsizetype n = bytes.size() / 2;
        for (qsizetype i = 0; i < n; ++i) {
            if (std::abs(int(s[i])) < 1000) continue;
            const qint64 at = now - (n - i) * 1000000 / Tones::SampleRate;
            lastLoudUs = now;
            if (armed.exchange(false)) onsetUs = at;
            break;
        }
    }
    QAudioSource* source_ = nullptr;
    QIODevice* io_ = nullptr;
};

void waitForSilence(Recorder& rec) {
    for (int i = 0; i < 400; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::msleep(2);
        if (wallClock().nsecsElapsed() / 1000 - rec.lastLoudUs > 120000) return;
    }
}

// µs from `t0` to the sound's start, or -1 when none came within a second.
double heardAfter(Recorder& rec, qint64 t0, const std::function<void()>& meanwhile = {}) {
    QElapsedTimer wait;
    wait.start();
    while (rec.onsetUs < 0 && wait.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (meanwhile) meanwhile();
    }
    return rec.onsetUs < 0 ? -1.0 : double(rec.onsetUs - t0);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void report(const char* what, const std::vector<double>& v, int missing) {
    std::printf("%-34s median %6.1f ms  max %6.1f ms  (%zu heard, %d not)\n", what, median(v) / 1000,
                v.empty() ? -1.0 : *std::max_element(v.begin(), v.end()) / 1000, v.size(), missing);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    wallClock().start();
    QThread recThread;
    Recorder rec;
    rec.moveToThread(&recThread);
    recThread.start();
    QMetaObject::invokeMethod(
        &rec, [&rec] { rec.start(); }, Qt::BlockingQueuedConnection);

    // Baseline: an output opened ahead, the miss tone written to it at t0.
    std::vector<double> direct;
    int directMissing = 0;
    {
        QAudioFormat format;
        format.setSampleRate(Tones::SampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        QAudioSink sink(QMediaDevices::defaultAudioOutput(), format);
        sink.setBufferSize(format.bytesForDuration(20000));
        QIODevice* io = sink.start();
        const std::vector<qint16> tone = Tones::render(SoundCue::Miss, 100);
        for (int i = 0; i < rounds; ++i) {
            waitForSilence(rec);
            rec.onsetUs = -1;
            rec.armed = true;
            const qint64 t0 = wallClock().nsecsElapsed() / 1000;
            // The whole tone, as the server takes it, as the sound module writes it.
            qint64 written = 0;
            const auto feed = [&] {
                const qint64 n = std::min<qint64>(sink.bytesFree(), qint64(tone.size() * 2) - written);
                if (n > 0) written += io->write(reinterpret_cast<const char*>(tone.data()) + written, n);
            };
            feed();
            const double us = heardAfter(rec, t0, feed);
            while (written < qint64(tone.size() * 2)) {
                QThread::msleep(2);
                feed();
            }
            if (i == 0) continue;  // the stream's first start, as the program's warm-up has
            us < 0 ? ++directMissing : (direct.push_back(us), 0);
        }
        sink.stop();
    }

    bench::ProgramFolder folder;
    folder.write(QStringLiteral("Picoram.ini"),
                 "[Sound]\nRightKey=1\nRightKeyVolume=100\nMiss=1\nMissVolume=100\n");
    if (qEnvironmentVariableIsSet("PICORAM_SOUND_MODULE_DIR"))
        SoundPlayer::setModuleDirForTesting(qEnvironmentVariable("PICORAM_SOUND_MODULE_DIR"));
    auto form = std::make_unique<PracticeWindow>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) qFatal("the practice window did not become active");
    QTest::qWait(1000);  // the output opens ahead, 0.3 s after the window
    bench::space();
    QTest::qWait(200);
    std::vector<double> right, miss;
    int rightMissing = 0, missMissing = 0;
    for (int i = 0; i < rounds; ++i) {
        const bench::Stroke key = bench::expectedStroke(*form);
        waitForSilence(rec);
        rec.onsetUs = -1;
        rec.armed = true;
        qint64 t0 = wallClock().nsecsElapsed() / 1000;
        bench::type(key);
        double us = heardAfter(rec, t0);
        us < 0 ? ++rightMissing : (right.push_back(us), 0);

        waitForSilence(rec);
        rec.onsetUs = -1;
        rec.armed = true;
        t0 = wallClock().nsecsElapsed() / 1000;
        bench::typeKey(Qt::Key_Exclam, QStringLiteral("!"), Qt::ShiftModifier);  // asked by no question
        us = heardAfter(rec, t0);
        us < 0 ? ++missMissing : (miss.push_back(us), 0);
        form->session().missMarkTick();
        form->session().missMarkTick();
    }
    // After a pause, as between drills: the output has run dry long since.
    std::vector<double> afterPause;
    int pauseMissing = 0;
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(5000);
        rec.onsetUs = -1;
        rec.armed = true;
        const qint64 t0 = wallClock().nsecsElapsed() / 1000;
        bench::typeKey(Qt::Key_Exclam, QStringLiteral("!"), Qt::ShiftModifier);
        const double us = heardAfter(rec, t0);
        us < 0 ? ++pauseMissing : (afterPause.push_back(us), 0);
        form->session().missMarkTick();
        form->session().missMarkTick();
    }
    report("baseline: samples written", direct, directMissing);
    report("right key to its sound", right, rightMissing);
    report("miss to its sound", miss, missMissing);
    report("miss after 5 s of silence", afterPause, pauseMissing);
    form.reset();
    QMetaObject::invokeMethod(
        &rec, [&rec] { rec.stop(); }, Qt::BlockingQueuedConnection);
    recThread.quit();
    recThread.wait();
    return right.empty() || miss.empty() ? 1 : 0;
}
