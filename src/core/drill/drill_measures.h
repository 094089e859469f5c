#pragma once
#include <QString>

struct DrillResult;

// What people compare a drill by, besides its time and misses.
struct DrillMeasures {
    // Right keys a second; 0 when the drill took no time.
    double keysPerSecond = 0;
    // Right keys among all keys pressed, 0..1; 0 when no key was pressed.
    double accuracy = 0;
    // Characters of the shown text a minute; 0 when the drill took no time or counted none.
    double charactersPerMinute = 0;
    // What accuracy is made of, for its text.
    int rightKeys = 0;
    int misses = 0;
    // The drill counted characters (sentences): characters a minute are shown too.
    int characters = 0;
    // The time they were measured over, in seconds (measuredSeconds).
    double seconds = 0;

    bool operator==(const DrillMeasures&) const = default;
};

// The drill's time in seconds as the measures take it: its milliseconds, or its whole
// seconds for a result that has none (an older record).
double measuredSeconds(const DrillResult& result);
DrillMeasures measuresOf(const DrillResult& result);

// The texts shown: 「3.2 打鍵/秒」 (one decimal, rounded), 「正確率 96%」 (rounded down,
// as the pass and rank bars judge it, so never 100% with a miss; 「正確率 --%」 with no
// key), 「45 文字/分」 (whole characters reached, never rounded up to a target not met).
QString keysPerSecondText(const DrillMeasures& m);
QString accuracyText(const DrillMeasures& m);
QString charactersPerMinuteText(const DrillMeasures& m);
// The figures the texts show, for a table: 「3.2」; the percentage, -1 with no key
// pressed; the whole characters a minute.
QString keysPerSecondFigure(const DrillMeasures& m);
int accuracyPercent(const DrillMeasures& m);
// The same from the keys: right ones and misses.
int accuracyPercent(int rightKeys, int misses);
int wholeCharactersPerMinute(const DrillMeasures& m);
// All of them as the end of a drill shows them: 「3.2 打鍵/秒　正確率 96%」, after
// 「45 文字/分」 on a line of its own for a drill that counted characters.
QString measuresText(const DrillMeasures& m);
// The same for a screen reader, without the signs: 「1秒に 3.2 打鍵、正確率 96 パーセント」.
QString spokenMeasures(const DrillMeasures& m);
