/*
 * Tallies a drill's presses per key and names keys as the learner sees them. The note methods go
 * through tallyFor, which adds an entry on first use, so keys stays in first-seen order; tally
 * only looks up and returns null for an unknown key.
 */
#include "core/drill/drill_result.h"

#include "core/keyboard/key_tables.h"

void DrillResult::noteRight(const QString& key) { ++tallyFor(key).asked; }

void DrillResult::noteRight(const QString& key, qint64 elapsedMs) {
    KeyTally& t = tallyFor(key);
    ++t.asked;
    // The press is already counted, so only its time is dropped: 3000 ms is still timed, 3001 is
    // not.
    if (elapsedMs < 0 || elapsedMs > PauseMs) return;
    ++t.timed;
    t.totalMs += elapsedMs;
}

void DrillResult::noteMiss(const QString& key, const QString& pressed) {
    KeyTally& t = tallyFor(key);
    ++t.missed;
    if (!pressed.isEmpty()) ++t.pressedInstead[pressed];
}

const KeyTally* DrillResult::tally(const QString& key) const {
    for (const KeyTally& t : keys)
        if (t.key == key) return &t;
    return nullptr;
}

KeyTally& DrillResult::tallyFor(const QString& key) {
    // A drill asks at most a few dozen distinct keys: a linear search is the cheapest.
    for (KeyTally& t : keys)
        if (t.key == key) return t;
    // The returned reference holds only until a later append, which may move the list's storage.
    keys.append(KeyTally{key, 0, 0, {}});
    return keys.last();
}

QString keyAsSeen(InputMode mode, QChar ch, bool shift) {
    if (ch.isNull()) return {};
    const QChar lower = ch.toLower();
    if (mode != InputMode::Kana) return QString(ch.toUpper());
    // The kana keys besides the 45 of the table.
    if (lower == QLatin1Char('@')) return QStringLiteral("゛");
    if (lower == QLatin1Char('[')) return QStringLiteral("゜");
    // Paired by index with the string below: z is at 6, giving っ.
    static const QString smallOn = QStringLiteral("3e4567z89");
    static const QString smalls = QStringLiteral("ぁぃぅぇぉゃっゅょ");
    if (shift) {
        const qsizetype i = smallOn.indexOf(lower);
        if (i >= 0) return QString(smalls.at(i));
    }
    for (const KanaKey& k : KanaKeyTable())
        if (k.key.at(0) == lower) return k.kana;
    return QString(ch);
}
