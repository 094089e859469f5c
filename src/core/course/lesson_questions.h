#pragma once
#include <QList>
#include <QStringList>
#include <functional>

#include "core/course/lesson_file.h"
#include "core/course/lesson_kana.h"
#include "core/drill/question_source.h"
#include "core/keyboard/input_mode.h"

// The questions of one lesson: first each new key alone a few times with its finger
// shown at once, then MixedCount questions, about half new keys and the rest keys opened
// before (a review: all opened keys alike). In romaji the questions are kana made only
// of the letters opened so far, each typed with any accepted spelling; the new kana are
// those the lesson's keys open.
class LessonQuestions : public QuestionSource {
public:
    using RandomBelow = std::function<int(int n)>;  // uniform in 0..n-1

    static constexpr int MixedCount = 40;
    // How often each new key is asked alone first: 3 times for one or two, twice for up
    // to six, once for more (a romaji lesson may open a dozen kana).
    static int introRepeats(int freshCount);

    // `index` from 0 into `lessons`; `below` defaults to ProgramRandom::below.
    LessonQuestions(InputMode mode, QList<Lesson> lessons, int index, RandomBelow below = {});
    bool prepare(Refusal& refusal) override;
    int count() const override { return int(questions_.size()); }
    Question question(int index) override;

    // The new items (keys, or kana in romaji) and those opened before, once prepared.
    const QStringList& fresh() const { return fresh_; }
    const QStringList& earlier() const { return earlier_; }

private:
    InputMode mode_;
    QList<Lesson> lessons_;
    int index_;
    RandomBelow below_;
    QStringList fresh_;
    QStringList earlier_;
    QList<Question> questions_;
};
