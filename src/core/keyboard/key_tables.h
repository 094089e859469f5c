#pragma once
#include <QString>
#include <QStringList>
#include <array>

struct KanaKey {
    QString kana;  // shown on the question line
    QString key;   // unshifted character of the key that carries it
};

// 47 entries: "A".."Z", "1".."9", "0", "-", "^", "\\", "@", ":", ";", "[", "]", ",", ".", "/".
const std::array<QString, 47>& AbcKeyTable();
// 45 pairs from "あ"->"3" to "ん"->"y".
const std::array<KanaKey, 45>& KanaKeyTable();

// The romaji drills' kana: the 46 of the syllabary あ..ん in order, and for the random
// drill those with the voiced and semi-voiced kana and the ゃゅょ pairs (きゃ as one).
const QStringList& RomajiBasicKana();
const QStringList& RomajiAllKana();

constexpr int AbcQuestionCount = 46;  // "/" is never asked in order
constexpr int KanaQuestionCount = 45;
constexpr int RomajiQuestionCount = 46;
