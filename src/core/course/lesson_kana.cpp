/*
 * Works out which kana the open keys can spell and turns a chosen one into a question. askable
 * filters the table's kana and the lone small kana, then adds っ and ー if plain units exist to
 * carry them. wordFor builds words around those two from the list plainUnits makes, drawing with
 * the caller's random function.
 */
#include "core/course/lesson_kana.h"

#include <algorithm>

#include "core/keyboard/key_tables.h"
#include "core/romaji/romaji_table.h"

namespace {

const QString NamedOnly = QStringLiteral("んゃゅょぁぃぅぇぉっー");
const QString SmallAlone = QStringLiteral("ぁぃぅぇぉゃゅょ");
const QString Vowels = QStringLiteral("aiueo");

// The clamp keeps a stray draw inside the list. For n = 0 it still gives 0, so callers check for
// an empty list first.
int pick(const lessonkana::RandomBelow& below, int n) { return std::clamp(below(n), 0, std::max(0, n - 1)); }

// The keys open, as the spellings have them: lower-case letters, and - once ー is named.
QString lettersOf(const QStringList& keys) {
    QString letters;
    for (const QString& k : keys) {
        if (k.size() != 1) continue;
        const QChar c = k.at(0);
        // ー is a letter to Qt too, so the ASCII bound keeps it out here: keys K, A and ー give
        // "ka-".
        if (c.isLetter() && c.unicode() < 0x80) letters.append(c.toLower());
        if (c == QChar(u'ー')) letters.append(QLatin1Char('-'));
    }
    return letters;
}

bool spelledWith(const QString& unit, const QString& letters) {
    const QStringList spellings = RomajiTable::spellings(unit);
    return std::any_of(spellings.cbegin(), spellings.cend(), [&](const QString& s) {
        return std::all_of(s.cbegin(), s.cend(), [&](QChar c) { return letters.contains(c); });
    });
}

bool unnamed(const QString& unit, const QStringList& keys) {
    return std::any_of(unit.cbegin(), unit.cend(),
                       [&](QChar c) { return NamedOnly.contains(c) && !keys.contains(QString(c)); });
}

// A kana っ can stand before: every spelling begins with a consonant to double, never n
// (っな would read as ん), so any spelling the learner picks can be doubled.
bool takesDoubled(const QString& unit) {
    const QStringList spellings = RomajiTable::spellings(unit);
    // all_of is true for an empty list, so a unit without spellings has to be turned away first.
    return !spellings.isEmpty() && std::all_of(spellings.cbegin(), spellings.cend(), [](const QString& s) {
        const QChar c = s.at(0);
        return c.isLetter() && !Vowels.contains(c) && c != QLatin1Char('n');
    });
}

}  // namespace

const QString& lessonkana::namedOnly() { return NamedOnly; }

QStringList lessonkana::plainUnits(const QStringList& items) {
    QStringList plain;
    for (const QString& unit : items)
        if (!std::any_of(unit.cbegin(), unit.cend(), [](QChar c) { return NamedOnly.contains(c); }))
            plain.append(unit);
    return plain;
}

QStringList lessonkana::askable(const QStringList& keys) {
    const QString letters = lettersOf(keys);
    QStringList items;
    const auto consider = [&](const QString& unit) {
        // A unit that both loops offer is kept once, in table order.
        if (!unnamed(unit, keys) && !items.contains(unit) && spelledWith(unit, letters)) items.append(unit);
    };
    for (const QString& unit : RomajiAllKana())
        consider(unit);
    for (QChar small : SmallAlone)
        consider(QString(small));
    const QStringList plain = plainUnits(items);
    if (plain.isEmpty()) return items;
    // With only あ plain, っ stays out because nothing can be doubled, yet ー still enters, as あー can
    // be asked.
    if (keys.contains(QStringLiteral("っ")) &&
        std::any_of(plain.cbegin(), plain.cend(), [](const QString& u) { return takesDoubled(u); }))
        items.append(QStringLiteral("っ"));
    if (keys.contains(QStringLiteral("ー"))) items.append(QStringLiteral("ー"));
    return items;
}

QString lessonkana::wordFor(const QString& item, const QStringList& plain, const RandomBelow& below) {
    if (plain.isEmpty()) return item;
    // Drawn before the item is looked at, so an ordinary unit uses up a random number too; moving
    // this changes the words a seeded sequence gives.
    const QString before = plain.at(pick(below, int(plain.size())));
    if (item == QStringLiteral("ー")) return before + item;
    if (item != QStringLiteral("っ")) return item;
    QStringList after;
    // Only the unit after っ must take doubling: か and あ can give あっか, never かっあ.
    for (const QString& u : plain)
        if (takesDoubled(u)) after.append(u);
    if (after.isEmpty()) return item;
    return before + item + after.at(pick(below, int(after.size())));
}
