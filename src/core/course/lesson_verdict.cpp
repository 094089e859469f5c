/*
 * Sets the pace a lesson asks and judges a finished one against it. The DrillResult overload sorts
 * the missed keys, takes the measures and hands both to the other overload, which decides.
 */
#include "core/course/lesson_verdict.h"

#include <algorithm>
#include <cmath>

#include "core/drill/drill_measures.h"
#include "core/drill/drill_result.h"

int lessonverdict::paceFor(int index, int count) {
    // Also keeps count - 1 from being zero in the division below.
    if (count <= 1 || index <= 0) return FirstPace;
    if (index >= count - 1) return LastPace;
    const double rise = double(LastPace - FirstPace) * index / (count - 1);
    // The rise is cut down to a multiple of 5: index 4 of 10 gives 8.9, so 5, and a pace of 25.
    return FirstPace + int(rise / 5) * 5;
}

LessonVerdict judgeLesson(int rightKeys, int misses, qint64 elapsedMs, int paceNeeded,
                          const QStringList& wrongKeys) {
    LessonVerdict v;
    v.paceNeeded = paceNeeded;
    v.wrongKeys = wrongKeys;
    const int pressed = std::max(0, rightKeys) + std::max(0, misses);
    v.accuracy = pressed > 0 ? double(std::max(0, rightKeys)) / pressed : 0.0;
    v.accuracyPercent = std::max(0, accuracyPercent(rightKeys, misses));
    // Without elapsed time the pace is 0, which fails against any positive paceNeeded.
    v.keysPerMinute = elapsedMs > 0 ? std::max(0, rightKeys) * 60000.0 / double(elapsedMs) : 0.0;
    // Judged on the exact figures; the whole percent shown is rounded down, so it reaches
    // 95 exactly when they do.
    v.accurateEnough = pressed > 0 && v.accuracy >= lessonverdict::PassAccuracy;
    v.fastEnough = v.keysPerMinute >= paceNeeded;
    v.passed = v.accurateEnough && v.fastEnough;
    return v;
}

LessonVerdict judgeLesson(const DrillResult& result, int paceNeeded) {
    QList<const KeyTally*> missed;
    for (const KeyTally& k : result.keys)
        if (k.missed > 0) missed.append(&k);
    // Stable, so keys missed equally often stay in the order first asked.
    std::stable_sort(missed.begin(), missed.end(),
                     [](const KeyTally* a, const KeyTally* b) { return a->missed > b->missed; });
    QStringList wrong;
    for (const KeyTally* k : missed)
        wrong.append(k->key);
    const DrillMeasures m = measuresOf(result);
    // Rounded, since seconds * 1000 can land a hair under the whole millisecond.
    return judgeLesson(m.rightKeys, m.misses, qint64(std::llround(m.seconds * 1000)), paceNeeded, wrong);
}
