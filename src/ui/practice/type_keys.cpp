/*
 * Turns key events into drill progress. FormKeyDown has to run before FormKeyPress, because it
 * leaves the key and its modifiers in ShiftedKeyText, which FormKeyPress consumes when it judges a
 * character against TargetKey. Inside a word a right key goes to wordStep, which moves on to the
 * next key, the next word or the end of the drill. A wrong key goes to CountMiss, which starts
 * SeikaiTimer. Characters are ignored while the window waits for a start, while the miss mark is
 * timed and while EndTimer runs.
 */
#include "ui/practice/type_unit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/shell/message_boxes.h"
#include "core/drill/question_file.h"

// The input path: the drill start on Space, judging each character, the miss mark.

namespace {

constexpr char16_t IdeographicSpace = 0x3000;
constexpr int SihanWords = 30;
constexpr int MeijinWords = 60;

QChar asciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    // For 'c' this is 99 - 97 + 65 = 67, which is 'C'; kana and digits pass through unchanged.
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - u'a' + u'A')) : c;
}

// Letters match in either case; nothing else is folded.
bool sameKey(QChar typed, const QString& target)
{
    // An empty or longer target matches no key, and the size test also keeps at(0) in range.
    return target.size() == 1 && asciiUpper(typed) == asciiUpper(target.at(0));
}

}  // namespace

void TTypeForm::FormKeyDown(std::uint16_t key, TShiftState shift)
{
    // Cleared on each key down, so a modifier left from an earlier key cannot count against this
    // one. Outside kana mode it stays empty, which lets a letter typed with Shift pass the
    // modifier check in FormKeyPress.
    ShiftedKeyText.clear();
    if (WaitingForStart && VirtualKeyName(key) == QLatin1String("vk_F2") && shift == 0) {
        OpenRecord();
        return;
    }
    if (InputMode != TInputMode::Kana)
        return;
    const QString held = ShiftStateText(shift);
    if (!held.isEmpty())
        ShiftedKeyText = VirtualKeyName(key).toLower() + held;
}

void TTypeForm::FormKeyUp(std::uint16_t key, TShiftState)
{
    MaruImage->hide();
    MaruImage2->hide();
    HideFingerHints();
    // The drill starts on release. The press of the same Space arrives while WaitingForStart is
    // still set, so FormKeyPress drops it instead of showing a hint.
    if (WaitingForStart && VirtualKeyName(key) == QLatin1String("vk_Space"))
        startDrill();
}

void TTypeForm::startDrill()
{
    ResetClock();
    WaitingForStart = false;
    AnswerCount = 0;
    DrillRecord = DrillResult{};
    HelpBtn->setEnabled(false);
    startClock();
    MainPanel->setFocus();

    if (LevelIndex <= 1) {
        if (isRoma())
            NextAbcCharacter();
        else
            NextKanaCharacter();
        return;
    }
    if (LevelIndex > 3)
        return;

    KazuLabel->setText(LevelIndex == 2 ? QStringLiteral("/30") : QStringLiteral("/60"));
    if (!LoadQuestionFile(isRoma() ? QStringLiteral("abc") : QStringLiteral("kana"))) {
        boxes().information(this, QStringLiteral("練習がはじめられません。"));
        return;
    }
    PickNextWord();
    if (!PendingKeys.isEmpty()) {
        AdvanceToNextKey();
        return;
    }
    // Nothing to type: back to idle rather than leave a clock running over an empty line.
    CancelDrillStart();
    boxes().information(this, QStringLiteral("練習がはじめられません。"));
}

void TTypeForm::FormKeyPress(QChar c)
{
    if (WaitingForStart || EndTimer->isActive() || SeikaiTimer->isActive())
        return;

    if (c == QLatin1Char(' ') || c == QChar(IdeographicSpace)) {
        // Space asks for the hint and returns before the press is noted or judged, so it costs no
        // miss. Releasing a key hides the hint again in FormKeyUp.
        ShowFingerHint();
        MaruImage->show();
        if (InputMode == TInputMode::Kana && ShiftNeeded)
            MaruImage2->show();
        return;
    }
    notePress(c);

    // In kana mode a modifier is only right on a small kana.
    if (!ShiftNeeded && !ShiftedKeyText.isEmpty()) {
        ShiftedKeyText.clear();
        CountMiss();
        return;
    }

    if (InputMode == TInputMode::Kana && ShiftNeeded) {
        // The character Shift produces depends on the layout; the key and the held
        // modifiers do not.
        if (ShiftedKeyText.isEmpty()) {
            CountMiss();
        } else if (ShiftedKeyText != TargetKey + QLatin1String(" ssShift")) {
            // The held combination is used up by one judgement, right or wrong.
            ShiftedKeyText.clear();
            CountMiss();
        } else {
            ShiftedKeyText.clear();
            wordStep();
        }
        return;
    }

    const bool right = sameKey(c, TargetKey);
    if (LevelIndex <= 1) {
        if (!right) {
            CountMiss();
            return;
        }
        MondaiKazuLabel->setText(QString::number(AnswerCount));
        noteKey(true);
        if (InputMode == TInputMode::Kana)
            NextKanaCharacter();
        else
            NextAbcCharacter();
    } else if (LevelIndex <= 3) {
        if (right)
            wordStep();
        else
            CountMiss();
    }
}

void TTypeForm::wordStep()
{
    noteKey(true);
    MarkSlotDone();
    ++LinePos;
    if (!PendingKeys.isEmpty()) {
        AdvanceToNextKey();
        return;
    }

    ++AnswerCount;
    // The label is written before FinishDrill sets AnswerCount back to 0, so it keeps the final
    // count, 30 at level index 2.
    MondaiKazuLabel->setText(QString::number(AnswerCount));
    if ((LevelIndex == 2 && AnswerCount == SihanWords) || (LevelIndex == 3 && AnswerCount == MeijinWords)) {
        FinishDrill();
        return;
    }
    PickNextWord();
    AdvanceToNextKey();
}

void TTypeForm::AdvanceToNextKey()
{
    if (InputMode == TInputMode::Kana) {
        if (PendingKeys.isEmpty() || PendingKana.isEmpty())
            return;
        TargetKey = PendingKeys.takeFirst();
        // Keys and kana are taken in pairs; taking one without the other would give later keys the
        // wrong Shift rule.
        ShiftNeeded = isSmallKana(PendingKana.takeFirst());
    } else {
        if (PendingKeys.isEmpty())
            return;
        TargetKey = PendingKeys.takeFirst();
        ShiftNeeded = false;
    }
    MarkCurrentSlot();
}

void TTypeForm::CountMiss()
{
    noteKey(false);
    // TickCount is shared with the result sequence, so the miss mark starts its own count from
    // zero.
    TickCount = 0;
    MissLabel->setText(QString::number(MissCount() + 1));
    MatigaeLabel->show();
    SeikaiTimer->start();
}

void TTypeForm::SeikaiTimerTimer()
{
    SeikaiTimer->stop();
    ++TickCount;
    // The first tick restarts the timer; the second hides the mark and leaves the timer stopped,
    // so typing is accepted again.
    if (TickCount == 2) {
        TickCount = 0;
        MatigaeLabel->hide();
        return;
    }
    SeikaiTimer->start();
}
