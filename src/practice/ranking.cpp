#include "practice/ranking.h"
// TODO
bool insertRankTime(std::array<int, 3>&, int) { return false; }
