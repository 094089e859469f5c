/*
 * Draws integers from one shared engine with a fixed starting seed, so without seed() each run
 * repeats the same sequence.
 */
#include "core/drill/random_source.h"

#include <random>

namespace {
std::mt19937& engine() {
    static std::mt19937 e(5489u);
    return e;
}
}  // namespace

void ProgramRandom::seed(std::uint32_t value) { engine().seed(value); }

int ProgramRandom::below(int n) {
    if (n <= 0) return 0;
    std::uniform_int_distribution<int> d(0, n - 1);
    return d(engine());
}
