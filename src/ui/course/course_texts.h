#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/course/lesson_verdict.h"

struct DrillRow;

// What the course's windows say, decided without a widget.

// What the learner is offered at the end of a lesson, the first being the default.
enum class LessonNext { Again, NextLesson, LevelDrill };

struct LessonEndFacts {
    LessonVerdict verdict;
    QString modeName;   // 英数, カナ, ローマ字
    QString title;      // of the lesson just played
    QString nextTitle;  // of the one after it; empty after the last
    bool pauseDue = false;
};

struct LessonEndText {
    bool passed = false;
    QString verdict;            // 「合格」, or what stands in its place
    QStringList lines;          // accuracy, pace, the keys that went wrong, what to do next
    QList<LessonNext> offered;  // the buttons besides 閉じる, the default first
};

LessonEndText lessonEndText(const LessonEndFacts& facts);

// How long and how often the learner practised, from the record's drills (any kind).
struct PracticeFigures {
    int secondsToday = 0;
    int daysThisWeek = 0;  // days with a drill among the last seven, today included
};
PracticeFigures practiceFigures(const QList<DrillRow>& drills, const QDateTime& now);
// 「12分」, 「1時間5分」; under a minute 「1分より少し」 once something was played, 「0分」 before.
QString minutesText(int seconds);

// One sitting of lessons, for the pause the course suggests: the seconds of lessons since
// the learner last rested (a gap of BreakMs between lessons is a rest).
class CourseSitting {
public:
    static constexpr int PauseAfterSeconds = 15 * 60;
    static constexpr qint64 BreakMs = 10 * 60 * 1000;

    // A lesson of `seconds` ended at `nowMs` (milliseconds of any clock that never goes back).
    void lessonEnded(int seconds, qint64 nowMs);
    bool pauseDue(qint64 nowMs) const;
    int seconds() const { return seconds_; }

private:
    int seconds_ = 0;
    qint64 lastEndMs_ = -1;
};

// Said where the pause is due.
QString pauseText();
