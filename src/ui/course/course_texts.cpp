/*
 * Turns a lesson's verdict, the recorded drills and the running sitting into the words and figures
 * the course's windows show. The end of a lesson has three forms: not passed, passed with nothing
 * after it, and passed with another lesson to come. CourseSitting keeps its count between calls,
 * so lessonEnded has to run before pauseDue if the lesson just played is to count.
 */
#include "ui/course/course_texts.h"

#include <QSet>
#include <cmath>

#include "core/record/record_store.h"

namespace {
// The bar itself, read without a binary fraction's hair making 95 a 94.
QString wholePercent(double share) { return QString::number(int(std::floor(share * 100.0 + 1e-9))); }
}  // namespace

LessonEndText lessonEndText(const LessonEndFacts& facts) {
    const LessonVerdict& v = facts.verdict;
    LessonEndText t;
    t.passed = v.passed;
    t.verdict = v.passed ? QStringLiteral("合格") : QStringLiteral("まだ合格ではありません");
    t.lines << QStringLiteral("正しく打てたキー　%1 ％（合格は %2 ％から）")
                   .arg(v.accuracyPercent)
                   .arg(wholePercent(lessonverdict::PassAccuracy));
    t.lines << QStringLiteral("速さ　１分に %1 キー（合格は %2 キーから）")
                   .arg(int(std::floor(v.keysPerMinute)))
                   .arg(v.paceNeeded);
    if (!v.passed) {
        if (!v.wrongKeys.isEmpty())
            t.lines << QStringLiteral("まちがえたキー　%1").arg(v.wrongKeys.join(QStringLiteral("　")));
        if (!v.accurateEnough)
            t.lines << QStringLiteral(
                "あわてなくてだいじょうぶ。キーを見ないで、ゆっくり正しく打ちましょう。");
        else
            t.lines << QStringLiteral("正しく打てています。つぎは少しだけ速く打ってみましょう。");
        t.lines << QStringLiteral("「もういちど」で、このレッスンをもう一度練習します。");
        t.offered = {LessonNext::Again};
    } else if (facts.nextTitle.isEmpty()) {
        t.lines
            << QStringLiteral("%1のコースをぜんぶ合格しました。おめでとうございます！").arg(facts.modeName);
        t.lines << QStringLiteral("つぎは%1の「ド素人」の練習です。").arg(facts.modeName);
        t.offered = {LessonNext::LevelDrill, LessonNext::Again};
    } else {
        t.lines << QStringLiteral("つぎのレッスンは「%1」です。").arg(facts.nextTitle);
        t.offered = {LessonNext::NextLesson, LessonNext::Again};
    }
    if (facts.pauseDue) t.lines << pauseText();
    return t;
}

PracticeFigures practiceFigures(const QList<DrillRow>& drills, const QDateTime& now) {
    PracticeFigures f;
    const QDate today = now.date();
    // Six days back and today make seven: on the 10th the window runs from the 4th to the 10th.
    const QDate weekStart = today.addDays(-6);
    QSet<QDate> days;
    for (const DrillRow& d : drills) {
        // The drill's time is turned to local time but `now` is taken as it stands, so callers
        // must pass `now` in local time.
        const QDate day = d.when.toLocalTime().date();
        if (day == today) f.secondsToday += d.seconds;
        if (day >= weekStart && day <= today) days.insert(day);
    }
    f.daysThisWeek = int(days.size());
    return f;
}

QString minutesText(int seconds) {
    if (seconds <= 0) return QStringLiteral("0分");
    if (seconds < 60) return QStringLiteral("1分より少し");
    const int minutes = seconds / 60;
    if (minutes < 60) return QStringLiteral("%1分").arg(minutes);
    return QStringLiteral("%1時間%2分").arg(minutes / 60).arg(minutes % 60);
}

void CourseSitting::lessonEnded(int seconds, qint64 nowMs) {
    // The rest runs from the last end to this lesson's start, worked back from its length. After
    // an end at 0, a 60 s lesson ending at 660000 ms began at 600000, which is just a rest, so the
    // count restarts at 60.
    const qint64 startMs = nowMs - qint64(seconds) * 1000;
    if (lastEndMs_ >= 0 && startMs - lastEndMs_ >= BreakMs) seconds_ = 0;
    seconds_ += seconds;
    lastEndMs_ = nowMs;
}

bool CourseSitting::pauseDue(qint64 nowMs) const {
    // A lastEndMs_ of -1 means no lesson has ended yet. Once BreakMs has passed since the last end
    // the learner has rested, so nothing is suggested.
    return seconds_ >= PauseAfterSeconds && lastEndMs_ >= 0 && nowMs - lastEndMs_ < BreakMs;
}

QString pauseText() {
    return QStringLiteral(
        "15分ほど練習しました。ここで少し休みましょう。毎日少しずつ練習すると、早く上手になります。");
}
