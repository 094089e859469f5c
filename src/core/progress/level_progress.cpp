/*
 * Turns stored best times into cleared modes, open levels and a rank, and formats times for
 * display. The overloads that take settings wrap them in a RankingReader and hand it to the
 * versions that do the work. evaluateProgress() asks isModeCleared() about each level, and its
 * result decides where nextLevelIndex() goes.
 */
#include "core/progress/level_progress.h"

#include "core/drill/time_text.h"
#include "core/settings/settings_map.h"

namespace {
// Zero is an empty place and must fail, or an unplayed drill would count as cleared. With a target
// of 60, 59 passes and 60 does not.
bool underTarget(int time, int target) { return time > 0 && time < target; }
}  // namespace

std::array<QString, 3> rankingKeys(const QString& drill) { return SettingsMap::rankingKeys(drill); }

RankingReader rankingReader(const SettingsMap& settings) {
    // Captures by reference, so the settings must outlive the reader.
    return [&settings](const QString& key) { return settings.rankingValue(key); };
}

std::array<int, 3> readBestTimes(const RankingReader& read, const QString& drill) {
    const auto keys = rankingKeys(drill);
    return {read(keys[0]), read(keys[1]), read(keys[2])};
}

std::array<int, 3> readBestTimes(const SettingsMap& settings, const QString& drill) {
    return readBestTimes(rankingReader(settings), drill);
}

bool isModeCleared(const RankingReader& read, int levelIndex, InputMode mode) {
    if (!isValidLevel(levelIndex)) return false;
    return underTarget(read(rankingKeys(drillId(levelIndex, mode))[0]), targetSeconds(levelIndex, mode));
}

bool isModeCleared(const SettingsMap& settings, int levelIndex, InputMode mode) {
    return isModeCleared(rankingReader(settings), levelIndex, mode);
}

LevelProgress evaluateProgress(const RankingReader& read) {
    // Each level is judged on its own times only: a level opens when the one directly
    // below is cleared, whatever holds further down.
    LevelProgress p;
    p.open[0] = true;
    for (int level = 0; level < LevelCount; ++level) {
        const bool cleared =
            isModeCleared(read, level, InputMode::Alphanumeric) &&
            (isModeCleared(read, level, InputMode::Kana) || isModeCleared(read, level, InputMode::Romaji));
        if (!cleared) continue;
        // The top level has none above it to open. Clearing level 2 alone opens level 3 and gives
        // rank 2, while level 1 stays closed.
        if (level + 1 < LevelCount) p.open[level + 1] = true;
        // Clearing Sirouto alone still counts as rank 0.
        if (level > 0) p.rank = level;
    }
    return p;
}

LevelProgress evaluateProgress(const SettingsMap& settings) {
    return evaluateProgress(rankingReader(settings));
}

int nextLevelIndex(int current, const LevelProgress& progress) {
    const int r = progress.rank;
    // At rank 1 the levels cycle 0, 1, 2 and back to 0; at rank 2 or 3 the cycle includes 3.
    switch (current) {
        case 0: return (r != 0 || progress.open[1]) ? 1 : 0;
        case 1: return r != 0 ? 2 : 0;
        case 2: return r == 1 ? 0 : 3;
        case 3: return 0;
        default: return current;
    }
}

QString FormatRankTime(std::int32_t seconds) {
    using TimeText::twoDigits;
    if (seconds == 0) return TimeText::EmptyPlace;
    if (seconds >= 60)
        return twoDigits(seconds / 60) + QStringLiteral("分 ") + twoDigits(seconds % 60) +
               QStringLiteral("秒");
    if (seconds >= 10) return QStringLiteral("00分 ") + QString::number(seconds) + QStringLiteral("秒");
    // Negative values land here too and keep their sign after the "0".
    return QStringLiteral("00分 0") + QString::number(seconds) + QStringLiteral("秒");
}
