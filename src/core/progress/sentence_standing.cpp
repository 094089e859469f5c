/*
 * Ranks sentence results by whole characters a minute; the check and the save both go through
 * rankedScore() and insertRankScore(), so they agree on what places.
 */
#include "core/progress/sentence_standing.h"

#include <cmath>

#include "core/drill/drill_measures.h"
#include "core/drill/ranking.h"
#include "core/settings/settings_map.h"

// Adding 1e-9 before flooring turns 299.9999999999 into 300, while 299.5 stays 299. Negative rates
// become 0.
int SentenceStanding::rankedScore(const DrillResult& result) {
    // As charactersPerMinuteText shows it: a hair under a whole number still counts as it.
    return int(std::floor(qMax(0.0, measuresOf(result).charactersPerMinute) + 1e-9));
}

std::array<int, 3> SentenceStanding::best(const QString& drill) const { return settings_.bestTimes(drill); }

bool SentenceStanding::wouldBeBest(const Drill& drill, const DrillResult& result) const {
    const std::array<int, 3> before = best(drill.id);
    std::array<int, 3> after = before;
    return insertRankScore(after, rankedScore(result)) && after[0] != before[0];
}

DrillRunner::Standing::Cleared SentenceStanding::keepResult(const Drill& drill, const DrillResult& result) {
    std::array<int, 3> scores = best(drill.id);
    // Writes only when the score earns a place.
    if (insertRankScore(scores, rankedScore(result))) settings_.saveBestTimes(drill.id, scores);
    return {};
}
