#pragma once
#include <QtGlobal>
#include <vector>

#include "core/sound/sound_cue.h"

// The program's own sounds, made from notes: no sound file is shipped or read.
namespace Tones {
constexpr int SampleRate = 44100;  // mono, signed 16 bits

struct Note {
    double hz;
    int startMs;
    int lengthMs;
};

// The notes of a cue: a short high click for a right key, a low buzz for a miss, two
// rising notes for the end of a drill, a four-note fanfare for a new best time.
const std::vector<Note>& notesOf(SoundCue cue);

// The cue's samples at `volumePercent` (0..100, clamped). Each note starts at full
// strength within a millisecond and fades to zero, so nothing clicks at either end.
std::vector<qint16> render(SoundCue cue, int volumePercent);

// The highest sample a cue reaches at full volume: the mix of notes never clips.
constexpr qint16 PeakAtFullVolume = 24000;
}  // namespace Tones
