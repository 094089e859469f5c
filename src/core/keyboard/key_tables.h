#pragma once
#include <QString>
#include <array>

struct KanaKey {
    QString kana;  // shown on the question line
    QString key;   // unshifted character of the key that carries it
};

// 47 entries: "A".."Z", "1".."9", "0", "-", "^", "\\", "@", ":", ";", "[", "]", ",", ".", "/".
const std::array<QString, 47>& AbcKeyTable();
// 45 pairs from "あ"->"3" to "ん"->"y".
const std::array<KanaKey, 45>& KanaKeyTable();

constexpr int AbcQuestionCount = 46;  // "/" is never asked in order
constexpr int KanaQuestionCount = 45;
