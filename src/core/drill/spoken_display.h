#pragma once
#include <QString>

#include "core/drill/drill_display.h"

// The display in words, for a screen reader: what the pictures and the sixteen
// one-character slots show to the eye.
struct SpokenDisplay {
    // The question line as one text: 「問題：さくら　いま：く」 for a word, the key
    // alone for a key, the message as it reads otherwise (おしまい, タイム　…).
    QString line;
    // The key asked and the fingers, while the hint shows: 「左手の人差し指で F」,
    // 「左手の小指で Shift を押しながら、右手の人差し指で ゃ」; else empty.
    QString hint;
    // The last drill's measures while they show: 「1秒に 3.2 打鍵、正確率 96 パーセント」.
    QString measures;
    bool operator==(const SpokenDisplay&) const = default;
};

SpokenDisplay speak(const DrillDisplay& display);

// A mode's lamp as its state reads: 「英数でクリア済み」, 「英数はまだクリアしていません」.
QString spokenLamp(InputMode mode, bool cleared);
