#pragma once
// Drills to put in a record, for the record's tests and benchmarks.
#include <QDateTime>

#include "core/record/drill_result.h"
#include "core/keyboard/key_tables.h"

namespace recordfixture {

// A whole single-key drill: every key of the mode asked once; `missOn` lists keys
// missed once each, with what was pressed instead.
inline DrillResult singleKeyDrill(const QDateTime& when, TInputMode mode, int seconds,
                                  const QList<std::pair<QString, QString>>& missOn = {}, int level = 0)
{
    DrillResult d;
    d.when = when;
    d.level = level;
    d.mode = mode;
    d.seconds = seconds;
    if (mode == TInputMode::Roma) {
        for (int i = 0; i < AbcQuestionCount; ++i)
            d.noteRight(AbcKeyTable()[std::size_t(i)]);
    } else {
        for (const KanaKey& k : KanaKeyTable())
            d.noteRight(k.kana);
    }
    for (const auto& [key, pressed] : missOn)
        d.noteMiss(key, pressed);
    d.misses = int(missOn.size());
    d.ranked = d.misses <= 5;
    return d;
}

}  // namespace recordfixture
