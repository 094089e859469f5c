#include "core/plans/weak_drill.h"

#include <QMap>
#include <algorithm>

#include "core/keyboard/key_tables.h"
#include "core/romaji/romaji_table.h"

namespace weakdrill {

QStringList keyPool(InputMode mode) {
    QStringList pool;
    if (mode == InputMode::Alphanumeric) {
        for (const QString& k : AbcKeyTable())
            pool.append(k);
    } else if (mode == InputMode::Kana) {
        for (const KanaKey& k : KanaKeyTable())
            pool.append(k.kana);
    }
    return pool;
}

namespace {

// Lays out the keys with their counts in random order, never the same key twice in a
// row while that can still be avoided: a key that fills more than half of what is left
// (or half plus one) must go now or be forced next to itself later.
QStringList arrange(QMap<QString, int> left, int total, const RandomBelow& below) {
    QStringList out;
    QString previous;
    for (; total > 0; --total) {
        QString pick;
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            if (it.key() != previous && 2 * it.value() > total) pick = it.key();
        if (pick.isEmpty()) {
            const int others = total - left.value(previous, 0);
            if (others > 0) {
                int n = below(others);
                for (auto it = left.cbegin(); it != left.cend(); ++it) {
                    if (it.key() == previous) continue;
                    if (n < it.value()) {
                        pick = it.key();
                        break;
                    }
                    n -= it.value();
                }
            } else {
                pick = previous;  // nothing else is left
            }
        }
        out.append(pick);
        previous = pick;
        if (--left[pick] == 0) left.remove(pick);
    }
    return out;
}

int pick(const RandomBelow& below, int n) { return std::clamp(below(n), 0, std::max(0, n - 1)); }

}  // namespace

QStringList keyQuestions(const QStringList& focus, const QStringList& pool, const RandomBelow& below,
                         int count) {
    QStringList weak = focus;
    weak.removeDuplicates();
    QStringList rest;
    for (const QString& k : pool)
        if (!weak.contains(k) && !rest.contains(k)) rest.append(k);
    if (rest.isEmpty()) rest = weak;
    if (rest.isEmpty() || count <= 0) return {};

    QMap<QString, int> counts;
    const int weakCount = weak.isEmpty() ? 0 : count / 2;
    if (!weak.isEmpty()) {
        // Each focus key gets its share; what does not divide goes to focus keys at random.
        for (const QString& k : weak)
            counts[k] += weakCount / int(weak.size());
        QStringList extra = weak;
        for (int i = 0; i < weakCount % int(weak.size()); ++i)
            ++counts[extra.takeAt(pick(below, int(extra.size())))];
    }
    for (int i = weakCount; i < count; ++i)
        ++counts[rest.at(pick(below, int(rest.size())))];
    return arrange(counts, count, below);
}

namespace {

const QString Common = QStringLiteral("あいうえおかきくこさしすたてとなにのはまもらりるれ");
const QString AfterSmallTsu = QStringLiteral("かきくこさしすたてとぱぴぷぽ");

QString common(const RandomBelow& below, const QString& from = Common) {
    return QString(from.at(pick(below, int(from.size()))));
}

// A word of two to four kana with `unit` in it, placed where it can be typed: a small
// kana after the kana it belongs to, っ before a consonant, ん and ー never first.
QString wordAround(const QString& unit, const RandomBelow& below) {
    static const QString smallYa = QStringLiteral("ゃゅょ");
    static const QString smallA = QStringLiteral("ぁぃぅぇぉ");
    QString core = unit;
    const QChar first = unit.at(0);
    if (smallYa.contains(first))
        core.prepend(common(below, QStringLiteral("きしちにひみり")));
    else if (first == QChar(u'ぅ'))
        core.prepend(QChar(u'と'));
    else if (smallA.contains(first))
        core.prepend(QChar(u'ふ'));
    const bool tsu = core.endsWith(QChar(u'っ'));
    const bool notFirst = first == QChar(u'ん') || first == QChar(u'ー');

    const int length = 2 + pick(below, 3);
    int before = pick(below, length);
    if (notFirst && before == 0) before = 1;
    QString word;
    for (int i = 0; i < before; ++i)
        word += common(below);
    word += core;
    int after = std::max(0, length - before - 1);
    if (tsu) {
        word += common(below, AfterSmallTsu);
        after = std::max(0, after - 1);
    }
    for (int i = 0; i < after; ++i)
        word += common(below);
    return word;
}

// A word as romaji types it, one unit at a time: a voiced kana is one (か゛ is が, never
// か), katakana are hiragana, and a kana with a small kana that has a spelling of its own
// is one unit (きゃ, typed kya, holds no き typed ki).
QStringList romajiUnits(QStringView word) {
    const RomajiTable::Reading reading = RomajiTable::read(word);
    const std::u16string& kana = reading.kana;
    QStringList units;
    for (std::size_t i = 0; i < kana.size(); ++i) {
        QString unit{QChar(kana[i])};
        if (i + 1 < kana.size() && !RomajiTable::spellingsOf(kana[i], kana[i + 1]).empty())
            unit.append(QChar(kana[++i]));
        units.append(unit);
    }
    return units;
}

}  // namespace

QStringList romajiWords(const QStringList& focus, const QStringList& lines, const RandomBelow& below,
                        int count) {
    QStringList units;
    for (const QString& f : focus) {
        const QString unit = romajiUnits(f).join(QString());
        if (!unit.isEmpty() && !units.contains(unit)) units.append(unit);
    }
    QStringList chosen;
    for (const QString& line : lines) {
        const QStringList held = romajiUnits(line);
        if (std::any_of(held.cbegin(), held.cend(), [&](const QString& u) { return units.contains(u); }))
            chosen.append(line);
    }
    for (qsizetype i = chosen.size() - 1; i > 0; --i)
        chosen.swapItemsAt(i, pick(below, int(i + 1)));
    if (chosen.size() > count) chosen.resize(count);
    // Each focus kana in turn, so every one of them gets its words.
    for (int i = 0; chosen.size() < count && !units.isEmpty(); ++i)
        chosen.append(wordAround(units.at(i % units.size()), below));
    return chosen;
}

}  // namespace weakdrill
