/*
 * Draws one question file at random for a mode and hands its lines out as a drill's questions.
 * FileWords::prepare calls chooseQuestionFile, which gives back either lines or a problem text for
 * the learner, and keeps the list that suits the mode. question indexes that list without a check,
 * so it needs a prepare that returned true.
 */
#include "core/plans/file_words.h"

#include "core/drill/random_source.h"
#include "core/keyboard/input_modes.h"
#include "core/plans/question_file.h"
#include "core/romaji/romaji_table.h"
#include "core/settings/platform.h"

bool hasRomajiKeys(QStringView kanaLine) { return !RomajiTable::read(kanaLine).kana.empty(); }

ChosenQuestionFile chooseQuestionFile(InputMode mode) {
    ChosenQuestionFile chosen;
    const QString kind = modeInfo(mode).questionFiles;
    const QStringList candidates = findQuestionFiles(kind, Platform::questionFolders());
    if (candidates.isEmpty()) {
        chosen.problem = QStringLiteral("問題ファイルが見つかりません。");
        chosen.missing = true;
        return chosen;
    }
    const QString path = candidates.at(ProgramRandom::below(int(candidates.size())));
    // The file is named with the first reason it cannot be used: the learner can
    // mend it, or ask someone to.
    const QuestionFileCheck loaded = loadQuestionFile(path, kind);
    if (!loaded.usable()) {
        chosen.problem = QStringLiteral("問題ファイルが正常ではありません。\n%1。").arg(loaded.problem);
        return chosen;
    }
    chosen.keyLines = loaded.questions.keyLines;
    chosen.kanaLines = loaded.questions.kanaLines;
    if (mode != InputMode::Romaji) return chosen;
    // A line with nothing to type would leave every key a miss.
    for (qsizetype i = chosen.kanaLines.size() - 1; i >= 0; --i) {
        // Going from the end keeps the indexes still to be visited valid after a removal. Both
        // lists lose the same index, so they stay parallel.
        if (hasRomajiKeys(chosen.kanaLines.at(i))) continue;
        chosen.kanaLines.removeAt(i);
        chosen.keyLines.removeAt(i);
    }
    if (chosen.kanaLines.isEmpty())
        chosen.problem =
            QStringLiteral("問題ファイルがローマ字の練習に使えません。\n%1：ローマ字で打てる行がありません。")
                .arg(loaded.fileName);
    return chosen;
}

FileWords::FileWords(InputMode mode, int count) : mode_(mode), count_(count) {}

bool FileWords::prepare(Refusal& refusal) {
    const ChosenQuestionFile chosen = chooseQuestionFile(mode_);
    if (!chosen.problem.isEmpty()) {
        refusal.told = chosen.problem;
        return false;
    }
    words_ = mode_ == InputMode::Alphanumeric ? chosen.keyLines : chosen.kanaLines;
    // An empty list or a count of 0 refuses without setting refusal.told.
    return !words_.isEmpty() && count_ > 0;
}

// The index is ignored and each draw is independent, so a word can come up more than once in a
// drill.
Question FileWords::question(int) {
    const QString& word = words_.at(ProgramRandom::below(int(words_.size())));
    return {word, word};
}
