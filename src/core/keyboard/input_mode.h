#pragma once

// What the keys are typed for: the alphanumeric legends or the kana legends.
enum class TInputMode { Roma, Kana };
