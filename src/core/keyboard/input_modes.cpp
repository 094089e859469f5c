/*
 * Holds one fixed row per mode and finds it by mode or by record name. Both lookups return a
 * reference into the same static table, valid for the rest of the run, and fall back to the first
 * row.
 */
#include "core/keyboard/input_modes.h"

#include <array>

namespace {
const std::array<InputModeInfo, 3>& table() {
    // Row order matters: the drill catalogue matches its question counts to it by position.
    static const std::array<InputModeInfo, 3> modes{{
        {InputMode::Alphanumeric, QStringLiteral("英数"), QStringLiteral("Roma"), QStringLiteral("Abc"),
         QStringLiteral("abc"), InputMode::Alphanumeric, 1},
        {InputMode::Kana, QStringLiteral("カナ"), QStringLiteral("Kana"), QStringLiteral("Kana"),
         QStringLiteral("kana"), InputMode::Kana, 2},
        {InputMode::Romaji, QStringLiteral("ローマ字"), QStringLiteral("Romaji"), QStringLiteral("Romaji"),
         QStringLiteral("kana"), InputMode::Alphanumeric, 3},
    }};
    return modes;
}
}  // namespace

std::span<const InputModeInfo> inputModes() { return table(); }

const InputModeInfo& modeInfo(InputMode mode) {
    for (const InputModeInfo& m : table())
        if (m.mode == mode) return m;
    return table()[0];
}

const InputModeInfo& modeWithRecordName(QStringView name) {
    for (const InputModeInfo& m : table())
        if (m.recordName == name) return m;
    return table()[0];
}
