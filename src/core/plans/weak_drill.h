#pragma once
#include <QStringList>
#include <functional>

#include "core/keyboard/input_mode.h"

// The questions of a drill aimed at the learner's weak keys (the focus the record keeps).
// Pure functions: the caller passes the random source, ProgramRandom::below in the program.
namespace weakdrill {

using RandomBelow = std::function<int(int n)>;  // uniform in 0..n-1

constexpr int KeyCount = 40;
constexpr int WordCount = 30;

// Every key a single-key drill of the mode asks, named as the record names them; empty
// for a mode that is not typed key by key.
QStringList keyPool(InputMode mode);

// `count` single keys. Half of them are focus keys, each about as often; the rest come
// from the pool's other keys. No key comes twice in a row unless the counts leave no other
// order. An empty focus draws every question from the pool.
QStringList keyQuestions(const QStringList& focus, const QStringList& pool, const RandomBelow& below,
                         int count = KeyCount);

// `count` kana words typed in romaji: the `lines` (of a question file) that hold a focus
// kana as romaji reads them (か゛ and ガ hold が, not か; きゃ is a kana of its own), in
// random order; when they are too few, words of two to four kana built around one focus
// kana with common kana fill up. Every word holds a focus kana: no focus, no words.
QStringList romajiWords(const QStringList& focus, const QStringList& lines, const RandomBelow& below,
                        int count = WordCount);

}  // namespace weakdrill
