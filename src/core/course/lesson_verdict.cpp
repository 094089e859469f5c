#include "core/course/lesson_verdict.h"

#include <algorithm>

int lessonverdict::paceFor(int index, int count) {
    if (count <= 1 || index <= 0) return FirstPace;
    if (index >= count - 1) return LastPace;
    const double rise = double(LastPace - FirstPace) * index / (count - 1);
    return FirstPace + int(rise / 5) * 5;
}

LessonVerdict judgeLesson(int rightKeys, int misses, qint64 elapsedMs, int paceNeeded,
                          const QStringList& wrongKeys) {
    LessonVerdict v;
    v.paceNeeded = paceNeeded;
    v.wrongKeys = wrongKeys;
    const int pressed = std::max(0, rightKeys) + std::max(0, misses);
    v.accuracy = pressed > 0 ? double(std::max(0, rightKeys)) / pressed : 0.0;
    v.keysPerMinute = elapsedMs > 0 ? std::max(0, rightKeys) * 60000.0 / double(elapsedMs) : 0.0;
    // Compared as shown (a whole percent, whole keys a minute would mislead by a hair), so
    // 94.99 % never reads "95 %" next to 不合格: judge on the exact figures.
    v.accurateEnough = pressed > 0 && v.accuracy >= lessonverdict::PassAccuracy;
    v.fastEnough = v.keysPerMinute >= paceNeeded;
    v.passed = v.accurateEnough && v.fastEnough;
    return v;
}
