#include "core/drill/drill_measures.h"

#include <cmath>

#include "core/drill/drill_result.h"

double measuredSeconds(const DrillResult& r) {
    if (r.elapsedMs > 0) return double(r.elapsedMs) / 1000.0;
    return r.seconds > 0 ? double(r.seconds) : 0.0;
}

DrillMeasures measuresOf(const DrillResult& r) {
    DrillMeasures m;
    m.rightKeys = qMax(0, r.rightKeys);
    m.misses = qMax(0, r.misses);
    m.characters = qMax(0, r.characters);
    const double seconds = measuredSeconds(r);
    m.seconds = seconds;
    if (seconds > 0) {
        m.keysPerSecond = m.rightKeys / seconds;
        m.charactersPerMinute = m.characters * 60.0 / seconds;
    }
    const int pressed = m.rightKeys + m.misses;
    if (pressed > 0) m.accuracy = double(m.rightKeys) / pressed;
    return m;
}

int accuracyPercent(int rightKeys, int misses) {
    const qint64 right = qMax(0, rightKeys);
    const qint64 pressed = right + qMax(0, misses);
    if (pressed <= 0) return -1;
    // Rounded down, in whole numbers: 94.9 % read as 95 would pass a bar it missed, and a
    // miss never reads 100 %.
    return int(right * 100 / pressed);
}

int accuracyPercent(const DrillMeasures& m) { return accuracyPercent(m.rightKeys, m.misses); }

// Tenths rounded half up, the way a learner rounds: 46 keys in 40 seconds are 1.2, though
// 1.15 is a hair under it in binary.
QString keysPerSecondFigure(const DrillMeasures& m) {
    return QString::number(std::floor(qMax(0.0, m.keysPerSecond) * 10.0 + 0.5 + 1e-9) / 10.0, 'f', 1);
}

// A target of 40 a minute is met at 40, not at 39.6; a hair under a whole number from
// the division still counts as it.
int wholeCharactersPerMinute(const DrillMeasures& m) {
    return int(std::floor(qMax(0.0, m.charactersPerMinute) + 1e-9));
}

QString keysPerSecondText(const DrillMeasures& m) {
    return keysPerSecondFigure(m) + QStringLiteral(" 打鍵/秒");
}

QString accuracyText(const DrillMeasures& m) {
    const int percent = accuracyPercent(m);
    return QStringLiteral("正確率 ") + (percent < 0 ? QStringLiteral("--") : QString::number(percent)) +
           QStringLiteral("%");
}

QString charactersPerMinuteText(const DrillMeasures& m) {
    return QString::number(wholeCharactersPerMinute(m)) + QStringLiteral(" 文字/分");
}

QString measuresText(const DrillMeasures& m) {
    const QString keys = keysPerSecondText(m) + QStringLiteral("　") + accuracyText(m);
    return m.characters > 0 ? charactersPerMinuteText(m) + QLatin1Char('\n') + keys : keys;
}

QString spokenMeasures(const DrillMeasures& m) {
    const int percent = accuracyPercent(m);
    QString spoken =
        QStringLiteral("1秒に ") + keysPerSecondFigure(m) + QStringLiteral(" 打鍵、正確率 ") +
        (percent < 0 ? QStringLiteral("なし") : QString::number(percent) + QStringLiteral(" パーセント"));
    if (m.characters > 0)
        spoken = QStringLiteral("1分に ") + QString::number(wholeCharactersPerMinute(m)) +
                 QStringLiteral(" 文字、") + spoken;
    return spoken;
}
