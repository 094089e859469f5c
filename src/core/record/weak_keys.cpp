/*
 * Rates each key from the tallies of a mode's recent drills, then moves the focus on by one drill.
 * trends() adds up weighted sums per key, finds the median pace of the well-sampled keys and
 * measures the keys against it. next() relies on the judged flags and the weakest-first order of
 * that list. Nothing is kept between calls, so the caller passes in the old focus and the drills,
 * newest first.
 */
#include "core/record/weak_keys.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

struct Sums {
    int samples = 0;
    int timed = 0;
    double asked = 0, missed = 0, timedW = 0, ms = 0;
};

}  // namespace

QList<KeyTrend> WeakKeys::trends(const QList<QList<KeyTally>>& drills) {
    QHash<QString, Sums> sums;
    double weight = 1.0;
    for (qsizetype age = 0; age < std::min<qsizetype>(drills.size(), Window); ++age) {
        for (const KeyTally& t : drills[age]) {
            Sums& s = sums[t.key];
            s.samples += t.asked;
            s.timed += t.timed;
            s.asked += weight * t.asked;
            s.missed += weight * t.missed;
            s.timedW += weight * t.timed;
            s.ms += weight * double(t.totalMs);
        }
        // Weights run 1, 0.7, 0.49 and so on. The plain counts in samples and timed stay
        // unweighted, as the minimums are compared with real presses.
        weight *= Decay;
    }

    QList<KeyTrend> list;
    list.reserve(sums.size());
    QList<double> means;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        const Sums& s = it.value();
        KeyTrend t;
        t.key = it.key();
        t.samples = s.samples;
        t.timedSamples = s.timed;
        // asked holds right presses only, so misses are added to get all presses: 18 right and 2
        // wrong give 0.1.
        t.missRate = s.asked + s.missed > 0 ? s.missed / (s.asked + s.missed) : 0.0;
        t.meanMs = s.timedW > 0 ? s.ms / s.timedW : 0.0;
        t.judged = s.samples >= MinSamples;
        if (t.judged && s.timed >= MinTimed) means.append(t.meanMs);
        list.append(t);
    }

    // The learner's own pace, not a fixed speed: a beginner's slowest keys stand out
    // as much as an expert's.
    double typical = 0.0;
    if (!means.isEmpty()) {
        std::sort(means.begin(), means.end());
        const qsizetype n = means.size();
        typical = n % 2 ? means[n / 2] : (means[n / 2 - 1] + means[n / 2]) / 2;
    }
    for (KeyTrend& t : list) {
        if (typical > 0 && t.timedSamples >= MinTimed) t.slowness = t.meanMs / typical;
        // Being fast never makes up for misses, hence the floor at 0. A miss rate of 0.05 and a
        // slowness of 1.25 give 0.5 + 0.5, just weak.
        t.weakness = t.missRate / MissScale + std::max(0.0, t.slowness - 1.0) / SlowScale;
    }
    // The hash hands out keys in no fixed order; comparing keys on a tie makes the result
    // repeatable.
    std::sort(list.begin(), list.end(), [](const KeyTrend& a, const KeyTrend& b) {
        return a.weakness != b.weakness ? a.weakness > b.weakness : a.key < b.key;
    });
    return list;
}

WeakKeys::Step WeakKeys::next(const QList<FocusEntry>& focus, const QList<KeyTrend>& trends) {
    QHash<QString, const KeyTrend*> byKey;
    for (const KeyTrend& t : trends)
        byKey.insert(t.key, &t);

    Step step;
    for (const FocusEntry& e : focus) {
        FocusEntry kept = e;
        const KeyTrend* t = byKey.value(e.key);
        if (t && t->judged) kept.goodStreak = t->weakness < Threshold ? e.goodStreak + 1 : 0;
        if (kept.goodStreak >= GoodDrillsToLeave)
            step.left.append(e.key);
        else
            step.focus.append(kept);
    }
    const auto inFocus = [&](const QString& key) {
        return std::any_of(focus.cbegin(), focus.cend(), [&](const FocusEntry& e) { return e.key == key; });
    };
    for (const KeyTrend& t : trends) {  // weakest first
        if (step.focus.size() >= FocusSize) break;
        if (t.judged && t.weakness >= Threshold && !inFocus(t.key)) step.focus.append(FocusEntry{t.key, 0});
    }
    return step;
}

int WeakKeys::drillsNeeded(const QList<QList<KeyTally>>& drills) {
    const qsizetype n = std::min<qsizetype>(drills.size(), Window);
    QHash<QString, int> asked;
    int most = 0;
    for (qsizetype i = 0; i < n; ++i)
        for (const KeyTally& t : drills[i])
            most = std::max(most, asked[t.key] += t.asked);
    if (most >= MinSamples) return 0;
    // With nothing to go by, a drill that asks every key once.
    if (most == 0) return MinSamples;
    // Assumes the most asked key goes on at its average rate: 3 presses in 2 drills leave 5 to go,
    // 5 * 2 / 3 = 3.3, so 4 drills.
    return int(std::ceil(double(MinSamples - most) * double(n) / most));
}
