/*
 * Sentences from the installed files, or from a reader passed in, become the questions of one
 * drill. A successful prepare() must come before question(): it fills the list that question()
 * draws from, and an empty list would leave nothing to take. The order is a list of indexes used
 * up from its end and shuffled anew when it runs out.
 */
#include "core/plans/sentence_questions.h"

#include <utility>

#include "core/drill/random_source.h"
#include "core/plans/sentence_question.h"
#include "core/settings/platform.h"

SentenceQuestions::SentenceQuestions(InputMode mode, int count, Reader read)
    : mode_(mode), count_(count), read_(read ? std::move(read) : Reader(&SentenceQuestions::readInstalled)) {}

QList<Sentence> SentenceQuestions::readInstalled(SentenceMode mode, QString& problem) {
    QList<Sentence> all;
    const QStringList files = findSentenceFiles(Platform::questionFolders());
    if (files.isEmpty()) {
        problem = QStringLiteral("文章のファイル（bunsho1.txt など）が見つかりません。");
        return all;
    }
    for (const QString& path : files) {
        const SentenceFile file = loadSentenceFile(path, mode);
        // Only the first problem is kept; later files are still read, so one bad file does not
        // hide the others' sentences.
        if (!file.usable() && problem.isEmpty())
            problem = QStringLiteral("文章のファイルが正常ではありません。\n%1。").arg(file.problem);
        all += file.sentences;
    }
    return all;
}

bool SentenceQuestions::prepare(Refusal& refusal) {
    if (mode_ == InputMode::Alphanumeric) return false;
    QString problem;
    const QList<Sentence> read =
        read_(mode_ == InputMode::Kana ? SentenceMode::Kana : SentenceMode::Romaji, problem);
    sentences_.clear();
    // Length is that of the text as written, not of its reading; 40 passes, 41 does not.
    for (const Sentence& s : read)
        if (count_ == 0 || s.text.size() <= ShortSentenceChars) sentences_.append(s);
    // A file of long ones only still gives a drill rather than none.
    if (sentences_.isEmpty()) sentences_ = read;
    if (sentences_.isEmpty()) {
        refusal.told =
            problem.isEmpty() ? QStringLiteral("文章のファイルに、練習できる文がありません。") : problem;
        return false;
    }
    order_.clear();
    return true;
}

// The index is ignored, so asking twice for the same one gives two different draws. A new round
// may open with the sentence that closed the last.
Question SentenceQuestions::question(int) {
    if (order_.isEmpty()) {
        for (int i = 0; i < sentences_.size(); ++i)
            order_.append(i);
        for (qsizetype i = order_.size() - 1; i > 0; --i)
            std::swap(order_[i], order_[ProgramRandom::below(int(i + 1))]);
    }
    const Sentence& s = sentences_.at(order_.takeLast());
    return sentenceQuestion(s.text, s.reading, mode_);
}
