#pragma once
#include <array>

#include "core/drill/drill_runner.h"

class SettingsMap;

// The best three of each sentence drill by characters a minute, the most first, kept in
// [Ranking] under the drill's id as other drills keep their times (<id>_1 .. _3, 0 an
// empty place). No lamp and no level hangs on them.
class SentenceStanding : public DrillRunner::Standing {
public:
    explicit SentenceStanding(SettingsMap& settings) : settings_(settings) {}

    // Characters a minute as they are ranked: whole ones reached, as shown.
    static int rankedScore(const DrillResult& result);
    std::array<int, 3> best(const QString& drill) const;

    bool wouldBeBest(const Drill& drill, const DrillResult& result) const override;
    Cleared keepResult(const Drill& drill, const DrillResult& result) override;  // throws PicoError
    // A sentence drill is never ranked by its time.
    bool wouldBeBest(const Drill&, int) const override { return false; }
    Cleared keepTime(const Drill&, int) override { return {}; }

private:
    SettingsMap& settings_;
};
