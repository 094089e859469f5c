#pragma once
#include <QList>
#include <functional>

#include "core/drill/question_source.h"
#include "core/keyboard/input_mode.h"
#include "core/plans/sentence_file.h"

// The sentences of a drill, from the sentence files the program reads (bunsho*.txt),
// in a random order with none twice until all have been asked. A drill of a number of
// sentences takes the short ones (a line of at most ShortSentenceChars); a drill of a
// fixed time takes every one, as many as the time allows.
class SentenceQuestions : public QuestionSource {
public:
    static constexpr int ShortSentenceChars = 40;
    // Enough for any time: a learner of 800 characters a minute types some 200
    // sentences in five minutes.
    static constexpr int TimedCount = 9999;
    using Reader = std::function<QList<Sentence>(SentenceMode mode, QString& problem)>;

    // `count` sentences, or with 0 as many as a timed drill needs.
    SentenceQuestions(InputMode mode, int count, Reader read = {});
    bool prepare(Refusal& refusal) override;
    int count() const override { return count_ > 0 ? count_ : TimedCount; }
    Question question(int index) override;

    // Every usable sentence of the files found, and the first file's problem when there
    // is none.
    static QList<Sentence> readInstalled(SentenceMode mode, QString& problem);

private:
    InputMode mode_;
    int count_;
    Reader read_;
    QList<Sentence> sentences_;
    QList<int> order_;  // what is left of the current round, drawn from its end
};
