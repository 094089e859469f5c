#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

// The romaji spellings of the kana, built once and read-only: every kana alone,
// every two-kana unit with a spelling of its own (しゃ, ふぁ, てぃ), the small kana
// alone and the signs. Katakana read as their hiragana; ヴ is ゔ (vu).
// ん and っ have their standalone forms here (nn n' xn, xtu ltu xtsu ltsu); the single
// n and the doubled consonant depend on what follows, and RomajiWord adds them.
class RomajiTable {
public:
    // The keys a romaji word is typed with: a-z (A-Z fold to a-z), - , . [ ] / and '.
    // A null QChar for any other.
    static QChar foldKey(QChar c);

    // The spellings of one kana or of a two-kana unit, in the guide's order, each a
    // run of keys; empty when the unit has no spelling of its own. The kana are read
    // as words are (katakana, voicing marks).
    static QStringList spellings(QStringView kana);

    // The spellings a learner may have the guide show first, in the order they are
    // offered (し shi, ち chi, つ tsu, ふ fu, じ ji, ん nn); each is one of its kana's.
    static const QStringList& preferableSpellings();

    // Whether every character of a word can be typed in romaji. When not, *badAt is
    // where the first that cannot stands in the word (a kanji, a voicing mark with no
    // kana to voice, a letter); -1 when every one can.
    static bool canSpell(QStringView word, qsizetype* badAt = nullptr);

    // A word read as kana units. A voicing mark (゛ ゜, or U+3099 U+309A) joins the
    // kana before it, so が and か゛ read alike; katakana read as hiragana.
    struct Reading {
        std::u16string kana;          // hiragana, signs and small kana, one per unit
        std::vector<qsizetype> ends;  // for each kana: where it ends in the word
        qsizetype badAt = -1;         // the first character with no spelling, or -1
    };
    // A character with no spelling is passed over, counted with the kana before it
    // (or the first kana, at the start), so a word can always be finished.
    static Reading read(QStringView word);

    // The word as romaji shows it: a kana and the voicing mark read() joins to it as one
    // character (か゛ → が, ウ゛ → ヴ, は゜ → ぱ), the rest as it is. `ends`, when given,
    // gets where each character shown ends in the word (か゛き → がき: 2 3).
    static QString composed(QStringView word, QList<int>* ends = nullptr);

    // Space-separated spellings of one hiragana or sign, or of a two-kana unit; empty
    // when none. The fast form of spellings(), for the judge.
    static std::string_view spellingsOf(char16_t kana);
    static std::string_view spellingsOf(char16_t first, char16_t second);
};
