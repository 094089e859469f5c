#include "core/course/lesson_questions.h"

#include <utility>

#include "core/drill/random_source.h"
#include "core/plans/weak_drill.h"

LessonQuestions::LessonQuestions(InputMode mode, QList<Lesson> lessons, int index, RandomBelow below)
    : mode_(mode), lessons_(std::move(lessons)), index_(index), below_(std::move(below)) {
    if (!below_) below_ = [](int n) { return ProgramRandom::below(n); };
}

int LessonQuestions::introRepeats(int freshCount) {
    if (freshCount <= 2) return 3;
    if (freshCount <= 6) return 2;
    return 1;
}

bool LessonQuestions::prepare(Refusal& refusal) {
    questions_.clear();
    if (index_ < 0 || index_ >= lessons_.size()) {
        refusal.told = QStringLiteral("このレッスンはありません。");
        return false;
    }
    const QStringList before = keysOpenedThrough(lessons_, index_ - 1);
    const QStringList now = before + lessons_.at(index_).newKeys;
    QStringList plain;
    if (mode_ == InputMode::Romaji) {
        earlier_ = lessonkana::askable(before);
        fresh_.clear();
        for (const QString& item : lessonkana::askable(now))
            if (!earlier_.contains(item)) fresh_.append(item);
        plain = lessonkana::plainUnits(earlier_ + fresh_);
    } else {
        earlier_ = before;
        fresh_ = lessons_.at(index_).newKeys;
    }
    if (fresh_.isEmpty() && earlier_.isEmpty()) {
        refusal.told = QStringLiteral("このレッスンには打つキーがありません。");
        return false;
    }

    const auto make = [&](const QString& item, bool hint) {
        Question q;
        q.shown = mode_ == InputMode::Romaji ? lessonkana::wordFor(item, plain, below_) : item;
        q.typed = q.shown;
        q.keyAlone = mode_ != InputMode::Romaji;
        q.hintAtOnce = hint;
        return q;
    };
    const int repeats = introRepeats(int(fresh_.size()));
    for (const QString& item : fresh_)
        for (int i = 0; i < repeats; ++i)
            questions_.append(make(item, true));
    // Half new keys, each about as often, and the rest those opened before; a review
    // (no new key) draws every one of them alike.
    const QStringList mixed = weakdrill::keyQuestions(fresh_, fresh_ + earlier_, below_, MixedCount);
    for (const QString& item : mixed)
        questions_.append(make(item, false));
    return !questions_.isEmpty();
}

Question LessonQuestions::question(int index) { return questions_.value(index); }
