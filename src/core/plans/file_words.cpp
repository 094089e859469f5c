#include "core/plans/file_words.h"

#include <utility>

#include "core/drill/random_source.h"
#include "core/plans/question_file.h"
#include "core/settings/platform.h"

ChosenQuestionFile chooseQuestionFile(const QString& kind) {
    ChosenQuestionFile chosen;
    const QStringList candidates = findQuestionFiles(kind, Platform::questionFolders());
    if (candidates.isEmpty()) {
        chosen.problem = QStringLiteral("問題ファイルが見つかりません。");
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
    return chosen;
}

FileWords::FileWords(QString kind, int count) : kind_(std::move(kind)), count_(count) {}

bool FileWords::prepare(Refusal& refusal) {
    const ChosenQuestionFile chosen = chooseQuestionFile(kind_);
    if (!chosen.problem.isEmpty()) {
        refusal.told = chosen.problem;
        return false;
    }
    words_ = kind_ == QLatin1String("abc") ? chosen.keyLines : chosen.kanaLines;
    return !words_.isEmpty() && count_ > 0;
}

Question FileWords::question(int) {
    const QString& word = words_.at(ProgramRandom::below(int(words_.size())));
    return {word, word};
}
