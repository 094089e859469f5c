#pragma once
#include <QList>
#include <QStringList>
#include <functional>

#include "core/course/lesson_file.h"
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

    static constexpr int IntroRepeats = 3;  // each new key (romaji: fewer when many kana open)
    static constexpr int MixedCount = 40;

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

namespace lessonkana {
// The kana a romaji lesson may ask once `keys` are open (letters and the named kana):
// single kana, pairs and small kana with a spelling of such letters only, and words of
// っ or ー around them once those are named.
QStringList askable(const QStringList& keys);
}  // namespace lessonkana
