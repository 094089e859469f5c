// Makes a known tone and measures recorded sound, for the sound test:
//   picoram_tone_meter --wav HZ MS FILE.wav     a sine at HZ for MS ms (44.1 kHz, mono)
//   picoram_tone_meter FILE.raw HZ...           per HZ: "HZ SHARE RMS ONSET_MS" over the
//                                               recording (s16le, 44.1 kHz, mono)
// SHARE is the largest share of HZ in any 40 ms window loud enough to count, RMS that
// window's loudness and ONSET_MS where the first window with HZ as its main part begins
// (-1: never).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "tone_power.h"

namespace {
constexpr int Rate = 44100;
constexpr std::size_t Window = Rate / 25;  // 40 ms
constexpr std::size_t Hop = Window / 4;
constexpr double Loud = 200.0;  // RMS: well above a silent sink's zeros
constexpr double Main = 0.4;

void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}

int writeWav(double hz, int ms, const char* path) {
    const std::size_t n = std::size_t(Rate) * std::size_t(ms) / 1000;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, std::uint32_t(36 + n * 2));
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, Rate);
    put32(out, Rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, std::uint32_t(n * 2));
    for (std::size_t i = 0; i < n; ++i)
        put16(out, std::uint16_t(std::int16_t(
                       std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * hz * double(i) / Rate)))));
    return out ? 0 : 1;
}

int measure(const char* path, int count, char** freqs) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> x(bytes.size() / 2);
    std::memcpy(x.data(), bytes.data(), x.size() * 2);
    for (int f = 0; f < count; ++f) {
        const double hz = std::atof(freqs[f]);
        double best = 0.0, bestRms = 0.0, onset = -1.0;
        for (std::size_t at = 0; at + Window <= x.size(); at += Hop) {
            const double loud = rms(x.data() + at, Window);
            if (loud < Loud) continue;
            const double share = toneShare(x.data() + at, Window, hz, Rate);
            if (share > best) {
                best = share;
                bestRms = loud;
            }
            if (share >= Main && onset < 0) onset = double(at) * 1000.0 / Rate;
        }
        std::printf("%g %.3f %.0f %.0f\n", hz, best, bestRms, onset);
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--wav") == 0)
        return writeWav(std::atof(argv[2]), std::atoi(argv[3]), argv[4]);
    if (argc >= 3) return measure(argv[1], argc - 2, argv + 2);
    std::fprintf(stderr, "usage: picoram_tone_meter --wav HZ MS FILE | FILE.raw HZ...\n");
    return 2;
}
