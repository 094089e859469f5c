/*
 * Holds the fixed table of levels and works out from the best times which of them are cleared and
 * open. Progress is derived, not stored: a drill id leads to its ranking keys, a RankingReader
 * fetches the times, the first place is compared with the target, and evaluateProgress turns the
 * results into a rank and open flags. Lookups given an index outside the table answer with
 * something empty or zero.
 */
#include "core/drill/level_table.h"

#include "core/drill/time_text.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings_map.h"

namespace {
// The values are matched to the members of LevelInfo by position, so their order matters. Each
// target stands twice, as text and as seconds, and both must be changed together. The drill ids
// lead to the ranking keys, so a changed id would no longer find the times stored under the old
// one.
const std::array<LevelInfo, LevelCount>& table() {
    static const std::array<LevelInfo, LevelCount> levels{{
        {QStringLiteral("ド素人"), QStringLiteral("一文字を順番に出題"), QStringLiteral("目標　６０秒"), 60,
         QStringLiteral("/46"), QStringLiteral("/45"), QStringLiteral("OneAbc"), QStringLiteral("OneKana"),
         QStringLiteral("ド素人クリア"), QStringLiteral("クリア！！\r初段になりました。"), 0,
         QStringLiteral("OneRomaji"), QStringLiteral("/46"), 110, QStringLiteral("目標　１１０秒")},
        {QStringLiteral("初 段"), QStringLiteral("一文字をバラバラに出題"), QStringLiteral("目標　８０秒"),
         80, QStringLiteral("/46"), QStringLiteral("/45"), QStringLiteral("OneAbcRandom"),
         QStringLiteral("OneKanaRandom"), QStringLiteral("初段クリア"),
         QStringLiteral("クリア！！\r師範になりました。"), 0, QStringLiteral("OneRomajiRandom"),
         QStringLiteral("/46"), 180, QStringLiteral("目標　１８０秒")},
        {QStringLiteral("師 範"), QStringLiteral("単語を３０問出題"), QStringLiteral("目標　８０秒"), 80,
         QStringLiteral("/30"), QStringLiteral("/30"), QStringLiteral("WordAbc30"),
         QStringLiteral("WordKana30"), QStringLiteral("師範クリア"),
         QStringLiteral("クリア！！\r名人になりました。"), 30, QStringLiteral("WordRomaji30"),
         QStringLiteral("/30"), 120, QStringLiteral("目標　１２０秒")},
        {QStringLiteral("名 人"), QStringLiteral("一文字を６０問出題"), QStringLiteral("目標　１５０秒"), 150,
         QStringLiteral("/60"), QStringLiteral("/60"), QStringLiteral("WordAbc60"),
         QStringLiteral("WordKana60"), QStringLiteral("名人クリア"),
         QStringLiteral("クリア！！\r完全制覇でございます。"), 60, QStringLiteral("WordRomaji60"),
         QStringLiteral("/60"), 220, QStringLiteral("目標　２２０秒")},
    }};
    return levels;
}

// Zero marks an empty place and must not pass as a very fast time. The target itself is not
// enough: with 60, a time of 59 clears and 60 does not.
bool underTarget(int time, int target) { return time > 0 && time < target; }
}  // namespace

bool isValidLevel(int levelIndex) { return levelIndex >= 0 && levelIndex < LevelCount; }

const LevelInfo& levelInfo(int levelIndex) {
    // Static, so the reference handed out for a bad index stays valid after the return.
    static const LevelInfo none{};
    return isValidLevel(levelIndex) ? table()[levelIndex] : none;
}

QString drillId(int levelIndex, InputMode mode) {
    if (!isValidLevel(levelIndex)) return {};
    const LevelInfo& l = table()[levelIndex];
    switch (mode) {
        case InputMode::Alphanumeric: return l.drillRoma;
        case InputMode::Kana: return l.drillKana;
        case InputMode::Romaji: return l.drillRomaji;
    }
    return {};
}

QString questionCount(int levelIndex, InputMode mode) {
    if (!isValidLevel(levelIndex)) return {};
    const LevelInfo& l = table()[levelIndex];
    switch (mode) {
        case InputMode::Alphanumeric: return l.countRoma;
        case InputMode::Kana: return l.countKana;
        case InputMode::Romaji: return l.countRomaji;
    }
    return {};
}

int targetSeconds(int levelIndex, InputMode mode) {
    if (!isValidLevel(levelIndex)) return 0;
    const LevelInfo& l = table()[levelIndex];
    // Alphanumeric and kana share one target, romaji has a longer one: 60 against 110 seconds in
    // level 0.
    return mode == InputMode::Romaji ? l.targetSecondsRomaji : l.targetSeconds;
}

QString targetText(int levelIndex, InputMode mode) {
    if (!isValidLevel(levelIndex)) return {};
    const LevelInfo& l = table()[levelIndex];
    return mode == InputMode::Romaji ? l.targetTextRomaji : l.targetText;
}

std::array<QString, 3> rankingKeys(const QString& drill) { return SettingsMap::rankingKeys(drill); }

RankingReader rankingReader(const SettingsMap& settings) {
    // The reader holds a reference to the settings, not a copy: it sees later changes, and must
    // not be used after the settings are gone.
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
    // Only the first of the three places is read, as it holds the best time.
    return underTarget(read(rankingKeys(drillId(levelIndex, mode))[0]), targetSeconds(levelIndex, mode));
}

bool isModeCleared(const SettingsMap& settings, int levelIndex, InputMode mode) {
    return isModeCleared(rankingReader(settings), levelIndex, mode);
}

LevelProgress evaluateProgress(const RankingReader& read) {
    // Each level is judged on its own times only: a level opens when the one directly
    // below is cleared, whatever holds further down.
    LevelProgress p;
    // Open without any condition, so there is a level to start with when no times are stored.
    p.open[0] = true;
    for (int level = 0; level < LevelCount; ++level) {
        const bool cleared =
            isModeCleared(read, level, InputMode::Alphanumeric) &&
            (isModeCleared(read, level, InputMode::Kana) || isModeCleared(read, level, InputMode::Romaji));
        // Goes on to the next level instead of stopping. With levels 0 and 2 cleared, levels 1 and
        // 3 open and the rank is 2, while level 2 itself is not marked open.
        if (!cleared) continue;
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
    // Steps through the levels and back to the first. With rank 1 the round is 0, 1, 2, 0; with
    // rank 2 or 3 it takes in level 3 as well. With rank 0 it goes between 0 and 1 if level 1 is
    // open, and otherwise stays at 0.
    const int r = progress.rank;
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
    // Zero is an empty place, not a time. Otherwise 75 is split into 1 minute and 15 seconds, 42
    // follows a fixed "00分", and 7 gets a leading zero as "07".
    if (seconds == 0) return TimeText::EmptyPlace;
    if (seconds >= 60)
        return twoDigits(seconds / 60) + QStringLiteral("分 ") + twoDigits(seconds % 60) +
               QStringLiteral("秒");
    if (seconds >= 10) return QStringLiteral("00分 ") + QString::number(seconds) + QStringLiteral("秒");
    // Negative values land here too and keep their sign after the "0".
    return QStringLiteral("00分 0") + QString::number(seconds) + QStringLiteral("秒");
}
