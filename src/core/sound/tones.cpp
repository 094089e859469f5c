#include "core/sound/tones.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tones {

const std::vector<Note>& notesOf(SoundCue cue) {
    // G6: short and bright, heard over the keys without tiring.
    static const std::vector<Note> right{{1568.0, 0, 35}};
    // D4: low and longer than a click, unmistakably another sound.
    static const std::vector<Note> miss{{294.0, 0, 170}};
    static const std::vector<Note> end{{784.0, 0, 130}, {1047.0, 130, 260}};
    static const std::vector<Note> best{
        {523.0, 0, 120}, {659.0, 120, 120}, {784.0, 240, 120}, {1047.0, 360, 420}};
    switch (cue) {
        case SoundCue::RightKey: return right;
        case SoundCue::Miss: return miss;
        case SoundCue::DrillEnd: return end;
        case SoundCue::NewBest: return best;
    }
    return right;
}

std::vector<qint16> render(SoundCue cue, int volumePercent) {
    const std::vector<Note>& notes = notesOf(cue);
    int endMs = 0;
    for (const Note& n : notes)
        endMs = std::max(endMs, n.startMs + n.lengthMs);
    const auto frames = std::size_t(std::int64_t(endMs) * SampleRate / 1000);
    std::vector<double> mix(frames, 0.0);
    const double rampIn = SampleRate / 1000.0;  // 1 ms
    for (const Note& n : notes) {
        const auto first = std::size_t(std::int64_t(n.startMs) * SampleRate / 1000);
        const auto length = std::size_t(std::int64_t(n.lengthMs) * SampleRate / 1000);
        const double w = 2.0 * std::numbers::pi * n.hz / SampleRate;
        for (std::size_t i = 0; i < length && first + i < frames; ++i) {
            const double t = double(i);
            // A struck sound: full at once, dying away, and at zero when the note ends.
            const double envelope =
                std::min(1.0, t / rampIn) * std::exp(-3.0 * t / double(length)) * (1.0 - t / double(length));
            // A little of the third harmonic gives the low miss note body on small speakers.
            const double wave = std::sin(w * t) + (cue == SoundCue::Miss ? 0.3 * std::sin(3.0 * w * t) : 0.0);
            mix[first + i] += envelope * wave;
        }
    }
    double peak = 0.0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    const double gain =
        peak > 0.0 ? PeakAtFullVolume * std::clamp(volumePercent, 0, 100) / 100.0 / peak : 0.0;
    std::vector<qint16> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = qint16(std::lround(mix[i] * gain));
    return out;
}

}  // namespace Tones
