#pragma once
#include <QStringList>

struct DrillResult;

// Whether a lesson is passed: accuracy first, then a pace a beginner reaches.
namespace lessonverdict {
constexpr double PassAccuracy = 0.95;  // right keys among all keys pressed
constexpr int FirstPace = 20;          // keys a minute asked on the first lesson
constexpr int LastPace = 40;           // on the last one

// The pace lesson `index` (from 0) of `count` asks: from FirstPace rising evenly to
// LastPace, in steps of 5 keys a minute.
int paceFor(int index, int count);
}  // namespace lessonverdict

struct LessonVerdict {
    bool passed = false;
    double accuracy = 0;       // 0..1
    int accuracyPercent = 0;   // as shown: rounded down, so 94.9 % never reads 95
    double keysPerMinute = 0;  // right keys a minute
    int paceNeeded = 0;        // keys a minute asked
    bool accurateEnough = false;
    bool fastEnough = false;
    QStringList wrongKeys;  // as given, most missed first
};

// `rightKeys` right presses and `misses` wrong ones in `elapsedMs`; `wrongKeys` the keys
// that went wrong, most missed first.
LessonVerdict judgeLesson(int rightKeys, int misses, qint64 elapsedMs, int paceNeeded,
                          const QStringList& wrongKeys = {});

// The same for a finished lesson, from its measures (right keys, misses and its time to
// the millisecond: drill_measures.h) and its tallies (the keys missed, most missed
// first, then as first asked).
LessonVerdict judgeLesson(const DrillResult& result, int paceNeeded);
