#pragma once
#include <QChar>
#include <QPoint>
#include <QRect>
#include <QStringView>
#include <cstdint>
#include <span>

#include "core/keyboard/input_mode.h"

// Everything the program knows about the JIS keyboard, one row per physical key.

enum class Hand : std::uint8_t { None, Left, Right };
// Numbered as the finger pictures and the window's finger labels are.
enum class Finger : std::uint8_t { None, Thumb, Index, Middle, Ring, Little };

// How a cap is painted on the keyboard pictures.
enum class CapFace : std::uint8_t {
    Char,    // big legend lower left, shifted one small at the upper right
    Letter,  // one big legend in the middle
    Label,   // small name, lines split at '\n'
    Win,     // little four-pane window sign
    Menu,    // little menu sign
    Blank,
    Enter,  // the L-shaped key; its rectangle is the L's bounding box
};

struct JisKey {
    const char16_t* name;  // as Pictures::keyRect knows it
    CapFace face;
    std::uint8_t row;  // 0 function keys .. 5 space-bar row
    std::int16_t x;    // left edge of the cap on the pictures
    std::int16_t width;
    // Legends: the alphanumeric one (or the label), its shifted sign, the kana and the
    // shifted kana; null where the cap shows none.
    const char16_t* abc;
    const char16_t* abcShift;
    const char16_t* kana;
    const char16_t* kanaShift;
    // What a stroke types in each mode, without and with Shift; 0 for nothing.
    char16_t alphanumeric;
    char16_t alphanumericShifted;
    char16_t kanaPlain;
    char16_t kanaShifted;
    Hand hand;
    Finger finger;
    std::int16_t ringLeft;  // the hint ring's left edge on the pictures; -1 never ringed
    std::uint8_t xKeycode;  // evdev + 8
    std::uint16_t vk;       // Windows numbering, as vkeys.h

    QRect cap() const;  // bounding rectangle on both keyboard pictures
    bool hasRing() const { return ringLeft >= 0; }
    QPoint ring() const;  // top-left corner of the hint ring on the pictures
    char16_t types(InputMode mode, bool shift) const;
};

// In picture order, row by row, Enter last.
std::span<const JisKey> jisKeys();

const JisKey* jisKeyNamed(QStringView name);
const JisKey* jisKeyWithXKeycode(std::uint32_t keycode);
// By virtual-key code, for strokes without a native keycode: the left Shift for Shift.
const JisKey* jisKeyWithVk(std::uint16_t vk);

// The key a drill names by its unshifted character ("A" or "a", "1", "\\"). Both the yen
// key and the ro key type a backslash: an alphanumeric drill means the yen key, a kana
// drill the ro key, where ろ is.
const JisKey* jisKeyForDrillKey(QChar key, InputMode mode);

// Which key, and whether with Shift, types this kana in kana mode. Katakana count as
// their hiragana; ー ・ 、 。 「 」 and the small kana are on the layout too.
struct KanaStroke {
    const JisKey* key = nullptr;
    bool shift = false;
};
KanaStroke kanaStroke(QChar kana);

// Shift is pressed by the hand that does not strike the key: the Shift key on the
// other side, with that hand's little finger.
const JisKey& shiftKeyFor(const JisKey& struck);
