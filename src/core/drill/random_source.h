#pragma once
#include <cstdint>

// The program's one pseudo-random generator.
namespace ProgramRandom {
void seed(std::uint32_t value);
int below(int n);  // uniform in 0..n-1; 0 when n <= 0
}  // namespace ProgramRandom
