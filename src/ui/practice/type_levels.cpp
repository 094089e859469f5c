// The level display and the buttons that change level and mode.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/settings/ini_gt.h"
#include "ui/widgets/led.h"
#include "ui/practice/type_unit.h"

namespace {
const QColor PanelWhite(255, 255, 255);
const QColor PanelYellow(255, 255, 0);
const QString EmptyPlace = QStringLiteral("--分 --秒");

void paintPanel(QFrame* panel, const QColor& colour) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    // Without this the widget does not fill itself with the palette's Window colour.
    panel->setAutoFillBackground(true);
}
}  // namespace

// Besides returning the rank, this enables or disables the level labels, and some callers want
// only that. Labels count from 1 and progress.open from 0.
int TTypeForm::HighestClearedLevel() {
    const LevelProgress progress = evaluateProgress(*IniGT);
    for (int i = 1; i <= LevelCount; ++i) LevelLabel[i]->setEnabled(progress.open[i - 1]);
    return progress.rank;
}

void TTypeForm::RefreshLevelDisplay() {
    MainPanel->setFocus();
    for (int i = 1; i <= LevelCount; ++i) paintPanel(LevelPanel[i], PanelWhite);
    HighestClearedLevel();
    // Both lamps go out first, so a LevelIndex that is not valid leaves them dark, and the title
    // below then shows no clear.
    LED1->setLit(false);
    LED2->setLit(false);

    QString description;
    QString name;
    std::array<int, 3> ranks{0, 0, 0};
    if (isValidLevel(LevelIndex)) {
        const LevelInfo& level = levelInfo(LevelIndex);
        const RankingReader read = rankingReader(*IniGT);
        description = level.description;
        name = level.name;
        MokuhyouLabel->setText(level.targetText);
        // Level indexes start at 0 and panels at 1: index 2 paints LevelPanel[3].
        paintPanel(LevelPanel[LevelIndex + 1], PanelYellow);
        // The lamps must be set before the title is built, which reads them back. EndTimerTimer
        // also compares them before and after this method to find a mode that has just been
        // cleared.
        LED1->setLit(isModeCleared(read, LevelIndex, TInputMode::Roma));
        LED2->setLit(isModeCleared(read, LevelIndex, TInputMode::Kana));
        KazuLabel->setText(questionCount(LevelIndex, InputMode));
        ranks = readBestTimes(read, drillId(LevelIndex, InputMode));
    }

    QString title = description;
    if (isRoma())
        title += LED1->Lit() ? QStringLiteral(" --- 英数入力 クリア済み ---")
                             : QStringLiteral(" --- 英数入力 ---");
    else
        title += LED2->Lit() ? QStringLiteral(" --- カナ入力 クリア済み ---")
                             : QStringLiteral(" --- カナ入力 ---");
    if (LED1->Lit() && LED2->Lit())
        title += QStringLiteral("　★★★　") + name + QStringLiteral("クリア　★★★");
    setWindowTitle(title);

    // A later place never shows while an earlier one is empty.
    bool earlierEmpty = false;
    for (int i = 0; i < 3; ++i) {
        // Once set, the flag stays set: times of 75, 0 and 90 seconds show the first place and
        // then two empty ones.
        earlierEmpty = earlierEmpty || ranks[i] == 0;
        RankLabel[i + 1]->setText(earlierEmpty ? EmptyPlace : FormatRankTime(ranks[i]));
    }
}

void TTypeForm::RomaBtnClick() {
    // The mode comes before the refresh, because the question count and best times are looked up
    // by InputMode.
    setInputModeDisplay(TInputMode::Roma);
    ResetToIdle();
    AnswerCount = 0;
    RefreshLevelDisplay();
    MainPanel->setFocus();
}

void TTypeForm::KanaBtnClick() {
    setInputModeDisplay(TInputMode::Kana);
    ResetToIdle();
    AnswerCount = 0;
    RefreshLevelDisplay();
    MainPanel->setFocus();
}

// The ".." buttons are outside the speed buttons' group, so they set both states.
void TTypeForm::RomaBtnPClick() {
    RomaBtn->setChecked(true);
    KanaBtn->setChecked(false);
    // setChecked does not emit clicked, so the handler is called directly.
    RomaBtnClick();
}

void TTypeForm::KanaBtnPClick() {
    KanaBtn->setChecked(true);
    RomaBtn->setChecked(false);
    KanaBtnClick();
}

void TTypeForm::KirikaeBtnClick() {
    ResetToIdle();
    AnswerCount = 0;
    MainPanel->setFocus();
    LevelProgress progress;
    // This call has to come before the loop, which reads back the enabled state it gives the
    // labels.
    progress.rank = HighestClearedLevel();
    // isEnabledTo leaves out the window's own state, so a disabled window does not make open
    // levels look closed.
    for (int i = 1; i <= LevelCount; ++i) progress.open[i - 1] = LevelLabel[i]->isEnabledTo(this);
    LevelIndex = std::uint8_t(nextLevelIndex(LevelIndex, progress));
    RefreshLevelDisplay();
    MainPanel->setFocus();
}

// Keeps the level and mode, and redraws the display from the stored times.
void TTypeForm::RestartBtnClick() {
    ResetToIdle();
    AnswerCount = 0;
    RefreshLevelDisplay();
    MainPanel->setFocus();
}
