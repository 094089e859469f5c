#pragma once
#include <QString>

// Texts of times, one home for each.
namespace TimeText {
inline QString twoDigits(int v) {
    return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v);
}
// The drill clock: "01分05秒".
inline QString clock(int minutes, int seconds) {
    return twoDigits(minutes) + QStringLiteral("分") + twoDigits(seconds) + QStringLiteral("秒");
}
inline const QString ClockZero = QStringLiteral("00分00秒");
// A best-time place that holds no time.
inline const QString EmptyPlace = QStringLiteral("--分 --秒");
}  // namespace TimeText
