#include "core/drill/ranking.h"

bool insertRankTime(std::array<int, 3>& best, int t) {
    int& b1 = best[0];
    int& b2 = best[1];
    int& b3 = best[2];
    // Every comparison is strict: a tie sinks below the stored time only when a
    // greater time follows it, and a tie with the last time before an empty place
    // is not recorded.
    if (b1 == 0) {
        b1 = t;
    } else if (b2 == 0 && t > b1) {
        b2 = t;
    } else if (b3 == 0 && t > b1 && t > b2) {
        b3 = t;
    } else if (t < b1) {
        b3 = b2;
        b2 = b1;
        b1 = t;
    } else if (t < b2) {
        b3 = b2;
        b2 = t;
    } else if (t < b3) {
        b3 = t;
    } else {
        return false;
    }
    return true;
}

bool insertRankScore(std::array<int, 3>& best, int s) {
    if (s <= 0) return false;
    for (std::size_t i = 0; i < best.size(); ++i) {
        if (best[i] != 0 && s <= best[i]) continue;
        for (std::size_t j = best.size() - 1; j > i; --j)
            best[j] = best[j - 1];
        best[i] = s;
        return true;
    }
    return false;
}
