#pragma once

// What the keys are typed for: the alphanumeric legends, the kana legends, or kana
// spelt in romaji on the alphanumeric legends. Roma is the alphanumeric mode (英数).
enum class TInputMode { Roma, Kana, Romaji };
