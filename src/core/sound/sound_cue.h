#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The moments a drill may sound: a right key, a miss, the drill's end and a new best
// time. Their order is the order of the information dialog's 音 tab.
enum class SoundCue : std::uint8_t { RightKey, Miss, DrillEnd, NewBest };
constexpr std::size_t SoundCueCount = 4;
constexpr std::array<SoundCue, SoundCueCount> AllSoundCues{SoundCue::RightKey, SoundCue::Miss,
                                                           SoundCue::DrillEnd, SoundCue::NewBest};

// One cue as the learner chose it. Off until chosen: a classroom must not beep unasked.
struct SoundChoice {
    static constexpr int DefaultVolume = 60;  // percent
    bool on = false;
    int volume = DefaultVolume;
    bool operator==(const SoundChoice&) const = default;
};
using SoundChoices = std::array<SoundChoice, SoundCueCount>;

constexpr std::size_t indexOf(SoundCue cue) { return std::size_t(cue); }
