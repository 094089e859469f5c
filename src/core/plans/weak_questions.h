#pragma once
#include <QStringList>

#include "core/drill/question_source.h"
#include "core/keyboard/input_mode.h"

// にがて練習's questions, aimed at the focus keys: single keys of the mode, or in romaji
// kana words (from a question file, filled up with words built around the focus kana).
class WeakQuestions : public QuestionSource {
public:
    // `focus`: the keys as the record names them (romaji: letters).
    WeakQuestions(InputMode mode, QStringList focus);
    bool prepare(Refusal& refusal) override;
    int count() const override { return int(questions_.size()); }
    Question question(int index) override;

private:
    InputMode mode_;
    QStringList focus_;
    QStringList questions_;
};
