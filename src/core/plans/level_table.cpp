/*
 * Holds the fixed rows of level names, descriptions and clearing messages and looks them up by
 * index. The table is built on the first valid lookup and then shared, so the references handed
 * out stay good while the program runs.
 */
#include "core/plans/level_table.h"

#include <array>

namespace {
const std::array<LevelInfo, LevelCount>& table() {
    // The new level is not chosen by itself: the box says which button leads there (the
    // round arrows beside the levels).
    static const QString NextLevelHint =
        QStringLiteral("\rレベルの横の ↻ のボタンで、つぎのレベルにすすめます。");
    // NextLevelHint must be initialized before these rows, which append it; the last row has no
    // next level and leaves it out.
    static const std::array<LevelInfo, LevelCount> levels{{
        {QStringLiteral("ド素人"), QStringLiteral("ド素人"), QStringLiteral("一文字を順番に出題"),
         QStringLiteral("目標　６０秒"), 60, QStringLiteral("ド素人クリア"),
         QStringLiteral("クリア！！\r初段になりました。") + NextLevelHint, 0},
        {QStringLiteral("初 段"), QStringLiteral("初段"), QStringLiteral("一文字をバラバラに出題"),
         QStringLiteral("目標　８０秒"), 80, QStringLiteral("初段クリア"),
         QStringLiteral("クリア！！\r師範になりました。") + NextLevelHint, 0},
        {QStringLiteral("師 範"), QStringLiteral("師範"), QStringLiteral("単語を３０問出題"),
         QStringLiteral("目標　８０秒"), 80, QStringLiteral("師範クリア"),
         QStringLiteral("クリア！！\r名人になりました。") + NextLevelHint, 30},
        {QStringLiteral("名 人"), QStringLiteral("名人"), QStringLiteral("一文字を６０問出題"),
         QStringLiteral("目標　１５０秒"), 150, QStringLiteral("名人クリア"),
         QStringLiteral("クリア！！\r完全制覇でございます。"), 60},
    }};
    return levels;
}
}  // namespace

bool isValidLevel(int levelIndex) { return levelIndex >= 0 && levelIndex < LevelCount; }

const LevelInfo& levelInfo(int levelIndex) {
    // Static, because it is returned by reference for an index such as -1 or 4.
    static const LevelInfo none{};
    return isValidLevel(levelIndex) ? table()[std::size_t(levelIndex)] : none;
}
