#include "core/drill/drill_session.h"

#include <QDir>
#include <QTimer>

#include "core/drill/question_file.h"
#include "core/drill/random_source.h"
#include "core/keyboard/key_tables.h"
#include "core/settings/platform.h"

namespace {
QStringList characters(const QString& text) {
    QStringList out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(QString(c));
    return out;
}
}  // namespace

// ---- single-key drills: one question in slot 8 at a time

int DrillSession::nextSingleKey(TInputMode mode, int questions, int tableSize) {
    targetKana_.clear();
    f_.TargetKey.clear();
    f_.ShiftNeeded = false;
    ClearQuestionLine();
    phase_ = Phase::Running;
    display_.countText = questionCount(0, mode);

    if (f_.AnswerCount >= questions) {
        FinishDrill();
        return -1;
    }
    switch (LevelIndex) {
        case 0: return f_.AnswerCount;  // in order; the alphanumeric "/" (47th) only ever at random
        case 1: return ProgramRandom::below(tableSize);
        default: return -1;
    }
}

void DrillSession::NextAbcCharacter() {
    const Changed changed(*this);
    const int index =
        nextSingleKey(TInputMode::Roma, AbcQuestionCount, static_cast<int>(AbcKeyTable().size()));
    if (index < 0) return;
    f_.TargetKey = AbcKeyTable()[static_cast<std::size_t>(index)];
    ++f_.AnswerCount;
    display_.line[8].text = f_.TargetKey;
    armHint();
}

void DrillSession::NextKanaCharacter() {
    const Changed changed(*this);
    const int index =
        nextSingleKey(TInputMode::Kana, KanaQuestionCount, static_cast<int>(KanaKeyTable().size()));
    if (index < 0) return;
    const KanaKey& pair = KanaKeyTable()[static_cast<std::size_t>(index)];
    f_.TargetKey = pair.key;
    targetKana_ = pair.kana;
    ++f_.AnswerCount;
    display_.line[8].text = pair.kana;
    armHint();
}

void DrillSession::NextRomajiCharacter() {
    const Changed changed(*this);
    const QStringList& table = LevelIndex == 0 ? RomajiBasicKana() : RomajiAllKana();
    const int index = nextSingleKey(TInputMode::Romaji, RomajiQuestionCount, static_cast<int>(table.size()));
    if (index < 0) return;
    ++f_.AnswerCount;
    ShowOnQuestionLine(table.at(index));
    startRomajiWord(table.at(index));
    armHint();
}

// ---- word drills: one question file per drill, a random word each time

bool DrillSession::LoadQuestionFile(const QString& modeWord) {
    const QStringList candidates = findQuestionFiles(modeWord, Platform::questionFolders());
    if (candidates.isEmpty()) {
        tell(QStringLiteral("問題ファイルが見つかりません。"));
        CancelDrillStart();
        return false;
    }

    const QString chosen = candidates.at(ProgramRandom::below(static_cast<int>(candidates.size())));
    f_.KeyLines.clear();
    f_.KanaLines.clear();

    // The file is named with the first reason it cannot be used: the learner can
    // mend it, or ask someone to.
    const QuestionFileCheck loaded = loadQuestionFile(chosen, modeWord);
    if (!loaded.usable()) {
        tell(QStringLiteral("問題ファイルが正常ではありません。\n%1。").arg(loaded.problem));
        CancelDrillStart();
        return false;
    }
    const QuestionList& questions = loaded.questions;
    f_.KeyLines = questions.keyLines;
    f_.KanaLines = questions.kanaLines;
    return true;
}

void DrillSession::PickNextWord() {
    const Changed changed(*this);
    const bool roma = isRoma();
    if (f_.KeyLines.isEmpty() || (!roma && f_.KanaLines.size() != f_.KeyLines.size())) {
        // Leave nothing behind that could be taken for the keys of a word.
        f_.PendingKeys.clear();
        f_.PendingKana.clear();
        tell(QStringLiteral("練習が続けられません。"));
        return;
    }

    const int k = ProgramRandom::below(static_cast<int>(f_.KeyLines.size()));
    ShowOnQuestionLine(roma ? f_.KeyLines.at(k) : f_.KanaLines.at(k));
    armHint();
    f_.PendingKeys = characters(f_.KeyLines.at(k));
    if (isRomaji()) {
        f_.PendingKana.clear();
        startRomajiWord(f_.KanaLines.at(k));
    } else if (!roma) {
        f_.PendingKana = characters(f_.KanaLines.at(k));
    }
}

void DrillSession::CancelDrillStart() {
    const Changed changed(*this);
    HideFingerHints();
    f_.AnswerCount = 0;
    f_.TickCount = 0;
    TypeTimer->stop();
    ResetToIdle();
}
