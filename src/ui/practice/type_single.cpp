/*
 * Each call prepares one question: it wipes the last one, hands over to FinishDrill when the full
 * number has been asked, and otherwise picks a table entry, in table order at level 0 and at
 * random at level 1. The key to type is left in TargetKey, which stays empty when no question is
 * set.
 */
#include "ui/practice/type_unit.h"

#include <QLabel>

#include "core/keyboard/key_tables.h"
#include "core/drill/random_source.h"

// The single-key drills of the two lower levels: one question in slot 8 at a time.

void TTypeForm::NextAbcCharacter()
{
    TargetKey.clear();
    ShiftNeeded = false;
    ClearQuestionLine();
    WaitingForStart = false;
    KazuLabel->setText(QStringLiteral("/46"));

    if (AnswerCount >= AbcQuestionCount) {
        FinishDrill();
        return;
    }

    int index = 0;
    switch (LevelIndex) {
    case 0:
        index = AnswerCount;  // "/" (the 47th entry) is only ever asked at random
        break;
    case 1:
        index = ProgramRandom::below(static_cast<int>(AbcKeyTable().size()));
        break;
    default:
        return;
    }
    TargetKey = AbcKeyTable()[static_cast<std::size_t>(index)];
    // Counted when the question is asked, so the first one at level 0 uses index 0.
    ++AnswerCount;
    WL[8]->setText(TargetKey);
}

void TTypeForm::NextKanaCharacter()
{
    TargetKey.clear();
    ShiftNeeded = false;
    ClearQuestionLine();
    WaitingForStart = false;
    KazuLabel->setText(QStringLiteral("/45"));

    if (AnswerCount >= KanaQuestionCount) {
        FinishDrill();
        return;
    }

    int index = 0;
    switch (LevelIndex) {
    case 0:
        index = AnswerCount;
        break;
    case 1:
        index = ProgramRandom::below(static_cast<int>(KanaKeyTable().size()));
        break;
    default:
        return;
    }
    // The learner sees pair.kana while TargetKey holds pair.key, the key that carries it.
    const KanaKey& pair = KanaKeyTable()[static_cast<std::size_t>(index)];
    TargetKey = pair.key;
    ++AnswerCount;
    WL[8]->setText(pair.kana);
}
