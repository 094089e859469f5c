#include "core/plans/drill_catalogue.h"

#include <vector>

#include "core/keyboard/input_modes.h"
#include "core/plans/level_table.h"

namespace {

struct LevelRow {
    const char* kind;  // One, OneRandom, Word30, Word60: the drill id is kind with the mode in it
    int questions[3];  // per mode, in the mode table's order
    int romajiTarget;
    const char16_t* romajiTargetText;
};

// The ids put the mode's word after the kind's first word: OneAbcRandom, WordKana30.
QString idOf(const char* kind, const InputModeInfo& mode) {
    const QString k = QString::fromLatin1(kind);
    const int split = k.startsWith(QLatin1String("One")) ? 3 : 4;
    return k.left(split) + mode.drillWord + k.mid(split);
}

std::vector<DrillEntry> makeEntries() {
    static const LevelRow rows[LevelCount] = {
        {"One", {46, 45, 46}, 110, u"目標　１１０秒"},
        {"OneRandom", {46, 45, 46}, 180, u"目標　１８０秒"},
        {"Word30", {30, 30, 30}, 120, u"目標　１２０秒"},
        {"Word60", {60, 60, 60}, 220, u"目標　２２０秒"},
    };
    std::vector<DrillEntry> out;
    for (int level = 0; level < LevelCount; ++level) {
        const LevelInfo& info = levelInfo(level);
        const LevelRow& row = rows[level];
        int column = 0;
        for (const InputModeInfo& mode : inputModes()) {
            DrillEntry e;
            e.id = idOf(row.kind, mode);
            e.level = level;
            e.mode = mode.mode;
            e.questions = row.questions[column++];
            if (mode.mode == InputMode::Romaji) {
                // About two keys a kana: a target of its own, and a chart of its own.
                e.targetSeconds = row.romajiTarget;
                e.targetText = QString::fromUtf16(row.romajiTargetText);
                e.chart = info.name + QStringLiteral("（") + mode.name + QStringLiteral("）");
            } else {
                e.targetSeconds = info.targetSeconds;
                e.targetText = info.targetText;
                e.chart = info.name;
            }
            out.push_back(e);
        }
    }
    for (const InputModeInfo& mode : inputModes()) {
        DrillEntry e;
        e.id = QStringLiteral("Weak") + mode.drillWord;
        e.mode = mode.mode;
        e.weak = true;
        e.chart = QStringLiteral("にがて練習（") + mode.name + QStringLiteral("）");
        out.push_back(e);
    }
    return out;
}

const std::vector<DrillEntry>& entries() {
    static const std::vector<DrillEntry> all = makeEntries();
    return all;
}

}  // namespace

std::span<const DrillEntry> drillEntries() { return entries(); }

const DrillEntry* drillEntry(QStringView id) {
    for (const DrillEntry& e : entries())
        if (e.id == id) return &e;
    return nullptr;
}

const DrillEntry* levelDrillEntry(int levelIndex, InputMode mode) {
    if (!isValidLevel(levelIndex)) return nullptr;
    for (const DrillEntry& e : entries())
        if (!e.weak && e.level == levelIndex && e.mode == mode) return &e;
    return nullptr;
}

const DrillEntry& weakDrillEntry(InputMode mode) {
    for (const DrillEntry& e : entries())
        if (e.weak && e.mode == mode) return e;
    return entries().back();
}

QString drillIdOf(int level, InputMode mode, bool weak) {
    if (weak) return weakDrillEntry(mode).id;
    const DrillEntry* e = levelDrillEntry(level, mode);
    return e ? e->id : QString();
}
