#pragma once
#include <QString>

#include "core/sound/sound_cue.h"

// What the sound module gives the player: an audio output made, used and deleted in the
// player's own thread, never in the window's.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts the cue at once, over whatever still sounds; volume 0..100.
    virtual void play(SoundCue cue, int volume) = 0;
    // Empty while sound can be heard; else why not, in words for the learner.
    virtual QString problem() const = 0;
};

// The module's one entry point.
extern "C" SoundOutput* picoram_sound_output();
