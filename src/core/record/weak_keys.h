#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "core/drill/drill_result.h"

// A key's recent figures in one mode. Each of the mode's last drills counts with the
// weight Decay^age (the newest drill age 0), so the figures follow the learner's recent
// drills and forget old habits within a dozen drills.
struct KeyTrend {
    QString key;
    int samples = 0;        // right presses of the key in the drills looked at, unweighted
    int timedSamples = 0;   // those with a time
    double missRate = 0.0;  // weighted: wrong presses among all presses made for the key
    double meanMs = 0.0;    // weighted mean time of a right press; 0 without timed presses
    double slowness = 0.0;  // meanMs over the learner's typical key time; 0 when unknown
    double weakness = 0.0;  // WeakKeys::Threshold and above: weak
    bool judged = false;    // enough samples to be judged at all
};

// A key of the focus and how many drills in a row it has been good.
struct FocusEntry {
    QString key;
    int goodStreak = 0;
    friend bool operator==(const FocusEntry&, const FocusEntry&) = default;
};

// Which keys of a mode are weak, and which of them the learner practises (the focus).
// Pure rule; RecordStore keeps the focus and applies the rule as each drill is added.
//
// weakness = missRate / MissScale + max(0, slowness - 1) / SlowScale
// A key is judged once it was asked MinSamples times in the drills looked at; its
// slowness counts once it has MinTimed timed presses, against the median of the mean
// times of such keys in the mode. A key at Threshold or above is weak.
class WeakKeys {
public:
    static constexpr int Window = 15;          // the mode's last drills looked at
    static constexpr double Decay = 0.7;       // each older drill weighs this much less (0.3 to the new one)
    static constexpr int MinSamples = 8;       // right presses before a key is judged
    static constexpr int MinTimed = 4;         // timed presses before its speed counts
    static constexpr double MissScale = 0.10;  // a miss rate of 10 % alone makes a key weak
    static constexpr double SlowScale = 0.5;   // so does 1.5 times the typical time alone
    static constexpr double Threshold = 1.0;
    static constexpr int FocusSize = 4;
    static constexpr int GoodDrillsToLeave = 2;  // drills in a row a focus key must be good

    // `drills`: the key tallies of a mode's drills, newest first; only the first Window
    // are looked at. Weakest first, then by key.
    static QList<KeyTrend> trends(const QList<QList<KeyTally>>& drills);

    // The focus after the newest drill of `trends`. A focus key that was judged gains a
    // good drill or loses its streak; it leaves after GoodDrillsToLeave good drills in
    // a row. Free places go to the weakest judged weak keys. A key not judged in this
    // drill keeps its place and streak.
    struct Step {
        QList<FocusEntry> focus;  // kept keys in their order, then newcomers, weakest first
        QStringList left;
    };
    static Step next(const QList<FocusEntry>& focus, const QList<KeyTrend>& trends);

    // How many more drills like those so far before any key can be judged; 0 once one
    // can (the focus may still be empty then: no key is weak).
    static int drillsNeeded(const QList<QList<KeyTally>>& drills);
};
