#pragma once
#include <cmath>
#include <cstddef>
#include <numbers>

// How much of a stretch of samples is one frequency: the Goertzel power at `hz` against
// the stretch's whole energy, about 1 for a pure tone at `hz`, near 0 where it is absent.
template <typename Sample>
double toneShare(const Sample* x, std::size_t n, double hz, double rate) {
    if (n == 0) return 0.0;
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0, energy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = double(x[i]);
        energy += v * v;
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    if (energy <= 0.0) return 0.0;
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2.0 * power / (double(n) * energy);
}

// The root mean square of a stretch, in sample units.
template <typename Sample>
double rms(const Sample* x, std::size_t n) {
    if (n == 0) return 0.0;
    double energy = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        energy += double(x[i]) * double(x[i]);
    return std::sqrt(energy / double(n));
}
