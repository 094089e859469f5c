/*
 * Works out what the window shows about levels from the saved best times. Lamps, open labels,
 * ranks and title are read again from the settings at each refresh, never adjusted piecemeal.
 * Changing mode or level, or restarting, puts the session back to idle and refreshes last, because
 * the refresh depends on level_ and display_.mode.
 */
#include "core/drill/drill_session.h"

#include "core/plans/level_table.h"
#include "core/progress/level_progress.h"
#include "core/drill/time_text.h"
#include "core/settings/settings_map.h"

// ---- levels and modes

int DrillSession::highestClearedLevel() {
    // Progress is evaluated anew; the open labels go into the display as a side effect, and only
    // the rank is returned.
    const Changed changed(*this);
    const LevelProgress progress = evaluateProgress(*settings_);
    display_.level.open = progress.open;
    return progress.rank;
}

void DrillSession::refreshLevelDisplay() {
    LevelDisplay& d = display_.level;
    d.level = -1;
    highestClearedLevel();
    d.romaCleared = false;
    d.kanaCleared = false;
    d.romajiCleared = false;

    QString description;
    QString name;
    std::array<int, 3> ranks{0, 0, 0};
    // With an invalid level the highlight stays -1, the lamps stay off, the ranks stay 0 and
    // targetText keeps its earlier text.
    if (isValidLevel(level_)) {
        const LevelInfo& level = levelInfo(level_);
        const RankingReader read = rankingReader(*settings_);
        description = level.description;
        name = level.name;
        d.targetText = targetText(level_, display_.mode);
        d.level = level_;
        d.romaCleared = isModeCleared(read, level_, InputMode::Alphanumeric);
        d.kanaCleared = isModeCleared(read, level_, InputMode::Kana);
        d.romajiCleared = isModeCleared(read, level_, InputMode::Romaji);
        display_.countText = questionCount(level_, display_.mode);
        ranks = readBestTimes(read, drillId(level_, display_.mode));
    }

    QString title = description;
    if (isAlphanumeric())
        title += d.romaCleared ? QStringLiteral(" --- 英数入力 クリア済み ---")
                               : QStringLiteral(" --- 英数入力 ---");
    else if (isRomaji())
        title += d.romajiCleared ? QStringLiteral(" --- ローマ字入力 クリア済み ---")
                                 : QStringLiteral(" --- ローマ字入力 ---");
    else
        title += d.kanaCleared ? QStringLiteral(" --- カナ入力 クリア済み ---")
                               : QStringLiteral(" --- カナ入力 ---");
    // Alphanumeric input must be cleared, and either kana or romaji with it; those two alone do
    // not earn the stars.
    if (d.romaCleared && (d.kanaCleared || d.romajiCleared))
        title += QStringLiteral("　★★★　") + name + QStringLiteral("クリア　★★★");
    d.title = title;

    // A later place never shows while an earlier one is empty.
    bool earlierEmpty = false;
    // Ranks of 95, 0 and 120 show one time and then two empty places: the flag stays set once a 0
    // is met.
    for (int i = 0; i < 3; ++i) {
        earlierEmpty = earlierEmpty || ranks[std::size_t(i)] == 0;
        d.rankTexts[std::size_t(i)] =
            earlierEmpty ? TimeText::EmptyPlace : FormatRankTime(ranks[std::size_t(i)]);
    }
    markChanged();
}

void DrillSession::selectMode(InputMode mode) {
    const Input input(*this);
    // The mode goes in first, because the refresh below picks target, count, title and best times
    // by it.
    setInputModeDisplay(mode);
    resetToIdle();
    answerCount_ = 0;
    refreshLevelDisplay();
}

void DrillSession::nextLevel() {
    const Input input(*this);
    resetToIdle();
    answerCount_ = 0;
    LevelProgress progress;
    progress.rank = highestClearedLevel();
    // Filled by highestClearedLevel() just above, so the order of these two lines matters.
    progress.open = display_.level.open;
    level_ = nextLevelIndex(level_, progress);
    refreshLevelDisplay();
}

void DrillSession::restart() {
    const Input input(*this);
    resetToIdle();
    answerCount_ = 0;
    refreshLevelDisplay();
}

void DrillSession::refreshOpenLevels() {
    const Input input(*this);
    highestClearedLevel();
}

void DrillSession::saveDialogPage(int page) { settings_->saveDialogPage(page); }

void DrillSession::saveRomajiPreferences(const QStringList& spellings) {
    const Input input(*this);
    // Written only when changed, so a file where none were ever chosen stays as it was.
    if (spellings == settings_->romajiPreferences()) return;
    // Saved before it is used: if the write throws, romaji_ keeps the spellings it had.
    settings_->saveRomajiPreferences(spellings);
    // The word on screen keeps what was typed; its guide follows the new choice.
    romaji_.setPreferences(spellings);
}
