#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// What a romaji lesson may ask: kana units typed with the letters opened so far.
namespace lessonkana {

using RandomBelow = std::function<int(int n)>;  // uniform in 0..n-1

// The kana that open only once a lesson names them, whatever letters are open:
// ん, the small kana (ゃゅょ open the pairs きゃ …), っ and ー.
const QString& namedOnly();

// Every item a lesson may ask once `keys` are open (upper-case letters and named
// kana, as Lesson::newKeys holds them): the kana of the romaji drills' table, the
// small kana alone, each with a spelling of open letters only and no kana still
// unnamed; and "っ" and "ー", asked in words, once named and a word can be made.
QStringList askable(const QStringList& keys);

// The question for an item: the unit itself, or a word of open kana around っ (かっさ)
// or ending in ー (かー). `plain`: the open units without a named-only kana.
QString wordFor(const QString& item, const QStringList& plain, const RandomBelow& below);

// The units of `items` without a named-only kana.
QStringList plainUnits(const QStringList& items);

}  // namespace lessonkana
