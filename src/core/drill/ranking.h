#pragma once
#include <array>

// A drill with more misses than this is not ranked.
inline constexpr int RankedMissLimit = 5;
inline bool rankedWith(int misses) { return misses <= RankedMissLimit; }

// Enters time t into three best times (best first, 0 = empty place) by the strict
// comparisons of the ranking. Returns false when t does not enter (nothing to write).
bool insertRankTime(std::array<int, 3>& best, int t);

// Enters score s into three best scores where more is better (best first, 0 = empty
// place); a tie stays below the score it ties with, and 0 or less never enters.
// Returns false when s does not enter.
bool insertRankScore(std::array<int, 3>& best, int s);
