#pragma once

// What the keys are typed for: the alphanumeric legends (英数), the kana legends, or
// kana spelt in romaji on the alphanumeric legends.
enum class InputMode { Alphanumeric, Kana, Romaji };
