#pragma once
#include <QString>
#include <QStringView>
#include <span>

#include "core/keyboard/input_mode.h"

// One row per input mode: every name a mode goes by, the legends it is typed on and
// its lamp. Titles, the record, the record window and the file check read them here.
struct InputModeInfo {
    InputMode mode;
    QString name;        // "英数", "カナ", "ローマ字"
    QString recordName;  // the record's `mode` column: "Roma", "Kana", "Romaji"
    QString drillWord;   // in the drill ids: OneAbc, OneKana, OneRomaji
    // The question files its word drills read: "abc" or "kana" (romaji types kana).
    QString questionFiles;
    // The legends its keys are typed on: romaji is spelt on the alphanumeric ones.
    InputMode legends;
    int lamp;  // LED1..LED3

    QString inputName() const { return name + QStringLiteral("入力"); }    // "英数入力"
    QString typedName() const { return name + QStringLiteral("で入力"); }  // "英数で入力"
};

// In the order the window offers them.
std::span<const InputModeInfo> inputModes();
const InputModeInfo& modeInfo(InputMode mode);
// By the record's name; a name the table does not hold reads as the alphanumeric mode,
// as the record always has.
const InputModeInfo& modeWithRecordName(QStringView name);
