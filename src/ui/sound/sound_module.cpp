// The sound module (libpicoram_sound.so): Qt Multimedia and the sound server's library are
// loaded with it, only once some sound is chosen, so a start without sound loads neither.
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <array>
#include <vector>

#include "core/sound/tones.h"
#include "ui/sound/sound_output.h"

namespace {

// A sound starts playing as soon as its first samples reach the server: the sink is
// opened ahead and left to run dry between sounds. Its buffer is short, so a sound that
// comes while another plays waits no longer than that.
constexpr int BufferMs = 20;
constexpr int FeedMs = 5;

class SinkOutput final : public SoundOutput {
public:
    SinkOutput() {
        for (SoundCue cue : AllSoundCues)
            tones_[indexOf(cue)] = Tones::render(cue, 100);
        feedTimer_.setTimerType(Qt::PreciseTimer);
        feedTimer_.setInterval(FeedMs);
        QObject::connect(&feedTimer_, &QTimer::timeout, [this] { feed(); });
        open();
    }
    ~SinkOutput() override {
        feedTimer_.stop();
        if (sink_) sink_->stop();
        delete sink_;
    }

    void play(SoundCue cue, int volume) override {
        if (!sink_ && !open()) return;
        const double gain = QAudio::convertVolume(std::clamp(volume, 0, 100) / 100.0,
                                                  QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
        voices_.push_back({&tones_[indexOf(cue)], 0, gain});
        feed();
        feedTimer_.start();
    }

    QString problem() const override { return problem_; }

private:
    struct Voice {
        const std::vector<qint16>* samples;
        std::size_t at;
        double gain;
    };

    bool open() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            problem_ = QStringLiteral("音を出す装置が見つかりません。");
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(Tones::SampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        auto* sink = new QAudioSink(device, format);
        sink->setBufferSize(format.bytesForDuration(BufferMs * 1000));
        QIODevice* io = sink->start();
        if (!io || sink->error() == QAudio::OpenError || sink->error() == QAudio::FatalError) {
            delete sink;
            problem_ = QStringLiteral("音を出せません（%1）。").arg(device.description());
            return false;
        }
        sink_ = sink;
        io_ = io;
        problem_.clear();
        return true;
    }

    // Mixes what the server will take now of every sound still playing.
    void feed() {
        if (!sink_ || voices_.empty()) {
            feedTimer_.stop();
            return;
        }
        const qsizetype frames = sink_->bytesFree() / qsizetype(sizeof(qint16));
        if (frames <= 0) return;
        std::size_t longest = 0;
        for (const Voice& v : voices_)
            longest = std::max(longest, v.samples->size() - v.at);
        const std::size_t n = std::min(std::size_t(frames), longest);
        mix_.assign(n, 0);
        for (Voice& v : voices_) {
            const std::size_t take = std::min(n, v.samples->size() - v.at);
            for (std::size_t i = 0; i < take; ++i) {
                const int s = mix_[i] + int(std::lround((*v.samples)[v.at + i] * v.gain));
                mix_[i] = qint16(std::clamp(s, -32767, 32767));
            }
            v.at += take;
        }
        std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
        io_->write(reinterpret_cast<const char*>(mix_.data()), qint64(n * sizeof(qint16)));
        if (voices_.empty()) feedTimer_.stop();
    }

    std::array<std::vector<qint16>, SoundCueCount> tones_;
    std::vector<Voice> voices_;
    std::vector<qint16> mix_;
    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    QTimer feedTimer_;
    QString problem_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) SoundOutput* picoram_sound_output() {
    return new SinkOutput;
}
