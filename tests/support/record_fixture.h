#pragma once
#include "core/drill/ranking.h"
// Drills to put in a record, for the record's tests and benchmarks.
#include <QDateTime>
#include <QRandomGenerator>

#include "core/drill/drill_result.h"
#include "core/keyboard/key_tables.h"

namespace recordfixture {

// A whole single-key drill: every key of the mode asked once; `missOn` lists keys
// missed once each, with what was pressed instead.
inline DrillResult singleKeyDrill(const QDateTime& when, InputMode mode, int seconds,
                                  const QList<std::pair<QString, QString>>& missOn = {}, int level = 0) {
    DrillResult d;
    d.when = when;
    d.level = level;
    d.mode = mode;
    d.seconds = seconds;
    if (mode != InputMode::Kana) {  // romaji drills are typed on the letters too
        for (int i = 0; i < AbcQuestionCount; ++i)
            d.noteRight(AbcKeyTable()[std::size_t(i)]);
    } else {
        for (const KanaKey& k : KanaKeyTable())
            d.noteRight(k.kana);
    }
    for (const KeyTally& t : d.keys)
        d.rightKeys += t.asked;
    for (const auto& [key, pressed] : missOn)
        d.noteMiss(key, pressed);
    d.misses = int(missOn.size());
    d.ranked = rankedWith(d.misses);
    return d;
}

// One key of a drill: asked (right presses, each taking `ms` when given), missed.
struct KeySpec {
    QString key;
    int asked = 0;
    int missed = 0;
    int ms = -1;
};

// A drill of the given keys, in that order.
inline DrillResult keyDrill(const QDateTime& when, InputMode mode, const QList<KeySpec>& keys) {
    DrillResult d;
    d.when = when;
    d.mode = mode;
    d.seconds = 60;
    for (const KeySpec& k : keys) {
        for (int i = 0; i < k.asked; ++i)
            k.ms < 0 ? d.noteRight(k.key) : d.noteRight(k.key, k.ms);
        for (int i = 0; i < k.missed; ++i)
            d.noteMiss(k.key, {});
        d.rightKeys += k.asked;
        d.misses += k.missed;
    }
    d.ranked = rankedWith(d.misses);
    return d;
}

// `count` drills spread over the `days` days before `end`, a learner getting quicker:
// the lower levels first, both modes, with misses on a few keys that keep going wrong.
inline QList<DrillResult> history(const QDateTime& end, int days, int count, quint32 seed = 7) {
    QRandomGenerator random(seed);
    QRandomGenerator timing(seed + 1);
    const QList<std::pair<QString, QString>> romaSlips = {
        {"B", "V"}, {"Y", "T"}, {"-", "0"}, {"P", "O"}, {"Z", "X"}};
    const QList<std::pair<QString, QString>> kanaSlips = {{"た", "ち"}, {"ほ", "へ"}, {"ろ", "れ"},
                                                          {"む", "め"}, {"け", "む"}, {"ぬ", "ふ"}};
    QList<DrillResult> drills;
    drills.reserve(count);
    const qint64 span = qint64(days) * 86400;
    for (int i = 0; i < count; ++i) {
        const double progress = count > 1 ? double(i) / (count - 1) : 1.0;
        const QDateTime when = end.addSecs(-span + qint64(progress * span) - random.bounded(3600));
        const InputMode mode = random.bounded(2) ? InputMode::Kana : InputMode::Alphanumeric;
        const int level = progress < 0.5 ? 0 : 1;
        const auto& slips = mode == InputMode::Alphanumeric ? romaSlips : kanaSlips;
        QList<std::pair<QString, QString>> missed;
        const int misses = int(random.bounded(8 - int(6 * progress)));
        for (int m = 0; m < misses; ++m)
            missed << slips[qsizetype(
                std::min(random.bounded(int(slips.size())), random.bounded(int(slips.size()))))];
        const int slow = mode == InputMode::Kana ? 40 : 20;
        const int seconds = int(35 + slow * (1.0 - progress) + (level == 1 ? 10 : 0) + random.bounded(15));
        drills << singleKeyDrill(when, mode, seconds, missed, level);
        // Times of their own, so the drills above stay as they were without them.
        for (KeyTally& t : drills.last().keys) {
            t.timed = t.asked;
            t.totalMs = t.asked * (250 + qint64(timing.bounded(int(600 * (1.5 - progress)))));
        }
    }
    return drills;
}

}  // namespace recordfixture
