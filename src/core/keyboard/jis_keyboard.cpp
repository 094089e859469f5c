/*
 * Describes the physical JIS keyboard as one constant table and answers lookups by name, native
 * keycode, virtual-key code, drill character or kana. Small constexpr builders fill the rows, so
 * the geometry, legends, typed characters and fingering of a key stay together. Lookups scan the
 * table from the front and hand out pointers into it, which stay valid for the whole run. Some
 * keys share a code or a character, so the order of the rows decides which one is found.
 */
#include "core/keyboard/jis_keyboard.h"

#include <array>

#include "core/keyboard/vkeys.h"

namespace {

constexpr Hand L = Hand::Left;
constexpr Hand R = Hand::Right;
constexpr Hand NoHand = Hand::None;
constexpr Finger Little = Finger::Little;
constexpr Finger Ring = Finger::Ring;
constexpr Finger Middle = Finger::Middle;
constexpr Finger Index = Finger::Index;
constexpr Finger NoFinger = Finger::None;

struct RowSpan {
    int top;
    int bottom;  // inclusive
};
// The hint rings are laid by fixed offsets, so every key sits exactly on this grid.
constexpr RowSpan Rows[] = {{1, 17}, {30, 52}, {57, 79}, {84, 106}, {111, 133}, {138, 160}};

// A missing legend becomes 0, the value that means the key types nothing.
constexpr char16_t first(const char16_t* s) { return s ? s[0] : u'\0'; }

// A cap that shows its name and types nothing.
constexpr JisKey label(const char16_t* name, const char16_t* text, int row, int x, int width,
                       std::uint8_t xKeycode, std::uint16_t vk, Hand hand = NoHand, Finger finger = NoFinger,
                       int ring = -1) {
    // The four typed characters are 0, so a label stays out of character searches as long as those
    // refuse 0. Without a ring argument ringLeft is -1 and no hint is laid, even where a finger is
    // given, as for Tab.
    return {name,
            CapFace::Label,
            std::uint8_t(row),
            std::int16_t(x),
            std::int16_t(width),
            text,
            nullptr,
            nullptr,
            nullptr,
            0,
            0,
            0,
            0,
            hand,
            finger,
            std::int16_t(ring),
            xKeycode,
            vk};
}

// A character key of the main block (22 wide) whose legends are what it types.
constexpr JisKey sign(const char16_t* abc, const char16_t* abcShift, const char16_t* kana,
                      const char16_t* kanaShift, int row, int x, Hand hand, Finger finger, int ring,
                      std::uint8_t xKeycode, std::uint16_t vk) {
    // The first character of each legend is also what the key types: for the 3 key in kana mode
    // that is あ, and ぁ with Shift. The unshifted legend serves as the key's name too.
    return {abc,
            CapFace::Char,
            std::uint8_t(row),
            std::int16_t(x),
            22,
            abc,
            abcShift,
            kana,
            kanaShift,
            first(abc),
            first(abcShift),
            first(kana),
            first(kanaShift),
            hand,
            finger,
            std::int16_t(ring),
            xKeycode,
            vk};
}

// A letter key: the upper-case legend, the lower-case letter unshifted.
constexpr JisKey letter(const char16_t* upper, const char16_t* kana, const char16_t* kanaShift, int row,
                        int x, Hand hand, Finger finger, int ring, std::uint8_t xKeycode) {
    // For Q the unshifted character is 'Q' - 'A' + 'a', which is q. The upper-case letter doubles
    // as the virtual-key code, since Windows numbers the letter keys by their ASCII capitals.
    return {upper,
            CapFace::Letter,
            std::uint8_t(row),
            std::int16_t(x),
            22,
            upper,
            nullptr,
            kana,
            kanaShift,
            char16_t(upper[0] - u'A' + u'a'),
            upper[0],
            first(kana),
            first(kanaShift),
            hand,
            finger,
            std::int16_t(ring),
            xKeycode,
            upper[0]};
}

constexpr JisKey picture(const char16_t* name, CapFace face, int row, int x, int width, std::uint8_t xKeycode,
                         std::uint16_t vk) {
    return {name,
            face,
            std::uint8_t(row),
            std::int16_t(x),
            std::int16_t(width),
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            0,
            0,
            0,
            0,
            NoHand,
            NoFinger,
            -1,
            xKeycode,
            vk};
}

// The yen key shows ¥ but the program knows the character as 0x5C, as Windows does.
constexpr JisKey yenKey() {
    JisKey k = sign(u"¥", u"|", u"ー", nullptr, 1, 381, R, Little, 376, 132, Vk::Yen);
    // sign() took the typed character from the ¥ legend. Replacing it lets a search for a
    // backslash find this key, while the legend and the name stay ¥.
    k.alphanumeric = u'\\';
    return k;
}

// Placed at row 2, but its cap reaches down into row 3, so x and width describe the whole L. The
// face must be Enter for cap() to add that second row.
constexpr JisKey enterKey() {
    JisKey k = label(u"Enter", u"Enter", 2, 395, 37, 36, Vk::Return, R, Little);
    k.face = CapFace::Enter;
    return k;
}

using namespace Vk;

// Row order carries meaning. The yen key must precede the ro key for the backslash lookups, and
// the left Shift, Ctrl and Alt must precede the right ones, which share their virtual-key codes.
// The x and ring values are separate pixel positions on the pictures, so moving a ringed key means
// changing both.
constexpr std::array Keys = {
    label(u"Esc", u"Esc", 0, 4, 22, 9, Escape),
    label(u"F1", u"F1", 0, 56, 22, 67, F1),
    label(u"F2", u"F2", 0, 85, 22, 68, F1 + 1),
    label(u"F3", u"F3", 0, 114, 22, 69, F1 + 2),
    label(u"F4", u"F4", 0, 143, 22, 70, F1 + 3),
    label(u"F5", u"F5", 0, 190, 22, 71, F1 + 4),
    label(u"F6", u"F6", 0, 219, 22, 72, F1 + 5),
    label(u"F7", u"F7", 0, 248, 22, 73, F1 + 6),
    label(u"F8", u"F8", 0, 277, 22, 74, F1 + 7),
    label(u"F9", u"F9", 0, 323, 22, 75, F1 + 8),
    label(u"F10", u"F10", 0, 352, 22, 76, F1 + 9),
    label(u"F11", u"F11", 0, 381, 22, 95, F1 + 10),
    label(u"F12", u"F12", 0, 410, 22, 96, F1 + 11),

    label(u"半角/全角", u"半角\n全角", 1, 4, 22, 49, ZenkakuHankaku, L, Little),
    sign(u"1", u"!", u"ぬ", nullptr, 1, 33, L, Little, 27, 10, '1'),
    sign(u"2", u"\"", u"ふ", nullptr, 1, 62, L, Ring, 56, 11, '2'),
    sign(u"3", u"#", u"あ", u"ぁ", 1, 91, L, Middle, 86, 12, '3'),
    sign(u"4", u"$", u"う", u"ぅ", 1, 120, L, Index, 115, 13, '4'),
    sign(u"5", u"%", u"え", u"ぇ", 1, 149, L, Index, 144, 14, '5'),
    sign(u"6", u"&", u"お", u"ぉ", 1, 178, R, Index, 174, 15, '6'),
    sign(u"7", u"'", u"や", u"ゃ", 1, 207, R, Index, 202, 16, '7'),
    sign(u"8", u"(", u"ゆ", u"ゅ", 1, 236, R, Middle, 231, 17, '8'),
    sign(u"9", u")", u"よ", u"ょ", 1, 265, R, Ring, 260, 18, '9'),
    sign(u"0", nullptr, u"わ", u"を", 1, 294, R, Little, 290, 19, '0'),
    sign(u"-", u"=", u"ほ", nullptr, 1, 323, R, Little, 317, 20, Minus),
    sign(u"^", u"~", u"へ", nullptr, 1, 352, R, Little, 346, 21, Caret),
    yenKey(),
    label(u"BackSpace", u"Back\nSpace", 1, 410, 22, 22, Back, R, Little),

    label(u"Tab", u"Tab", 2, 4, 36, 23, Vk::Tab, L, Little),
    letter(u"Q", u"た", nullptr, 2, 47, L, Little, 41, 24),
    letter(u"W", u"て", nullptr, 2, 76, L, Ring, 70, 25),
    letter(u"E", u"い", u"ぃ", 2, 105, L, Middle, 100, 26),
    letter(u"R", u"す", nullptr, 2, 134, L, Index, 129, 27),
    letter(u"T", u"か", nullptr, 2, 163, L, Index, 157, 28),
    letter(u"Y", u"ん", nullptr, 2, 192, R, Index, 186, 29),
    letter(u"U", u"な", nullptr, 2, 221, R, Index, 215, 30),
    letter(u"I", u"に", nullptr, 2, 250, R, Middle, 244, 31),
    letter(u"O", u"ら", nullptr, 2, 279, R, Ring, 274, 32),
    letter(u"P", u"せ", nullptr, 2, 308, R, Little, 302, 33),
    sign(u"@", u"`", u"゛", nullptr, 2, 337, R, Little, 332, 34, At),
    sign(u"[", u"{", u"゜", u"「", 2, 366, R, Little, 360, 35, BracketL),

    label(u"英数", u"英数", 3, 4, 46, 66, Capital, L, Little),
    letter(u"A", u"ち", nullptr, 3, 57, L, Little, 52, 38),
    letter(u"S", u"と", nullptr, 3, 86, L, Ring, 80, 39),
    letter(u"D", u"し", nullptr, 3, 115, L, Middle, 109, 40),
    letter(u"F", u"は", nullptr, 3, 144, L, Index, 138, 41),
    letter(u"G", u"き", nullptr, 3, 173, L, Index, 167, 42),
    letter(u"H", u"く", nullptr, 3, 202, R, Index, 196, 43),
    letter(u"J", u"ま", nullptr, 3, 231, R, Index, 225, 44),
    letter(u"K", u"の", nullptr, 3, 260, R, Middle, 255, 45),
    letter(u"L", u"り", nullptr, 3, 289, R, Ring, 283, 46),
    sign(u";", u"+", u"れ", nullptr, 3, 318, R, Little, 312, 47, Semicolon),
    sign(u":", u"*", u"け", nullptr, 3, 347, R, Little, 342, 48, Colon),
    sign(u"]", u"}", u"む", u"」", 3, 376, R, Little, 370, 51, BracketR),

    // The Shift rings: the left one 2.5 px right of centre, as it always lay.
    label(u"Shift", u"Shift", 4, 4, 55, 50, Vk::Shift, L, Little, 18),
    letter(u"Z", u"つ", u"っ", 4, 66, L, Little, 60, 52),
    letter(u"X", u"さ", nullptr, 4, 95, L, Ring, 89, 53),
    letter(u"C", u"そ", nullptr, 4, 124, L, Middle, 118, 54),
    letter(u"V", u"ひ", nullptr, 4, 153, L, Index, 148, 55),
    letter(u"B", u"こ", nullptr, 4, 182, L, Index, 176, 56),
    letter(u"N", u"み", nullptr, 4, 211, R, Index, 205, 57),
    letter(u"M", u"も", nullptr, 4, 240, R, Index, 234, 58),
    sign(u",", u"<", u"ね", u"、", 4, 269, R, Middle, 263, 59, Comma),
    sign(u".", u">", u"る", u"。", 4, 298, R, Ring, 292, 60, Period),
    sign(u"/", u"?", u"め", u"・", 4, 327, R, Little, 320, 61, Slash),
    sign(u"\\", u"_", u"ろ", nullptr, 4, 356, R, Little, 350, 97, Ro),
    label(u"ShiftR", u"Shift", 4, 385, 47, 62, Vk::Shift, R, Little, 393),

    label(u"Ctrl", u"Ctrl", 5, 4, 28, 37, Control),
    picture(u"Win", CapFace::Win, 5, 39, 28, 133, LWin),
    label(u"Alt", u"Alt", 5, 74, 28, 64, Vk::Menu),
    label(u"無変換", u"無変換", 5, 109, 28, 102, NonConvert),
    picture(u"Space", CapFace::Blank, 5, 144, 78, 65, Vk::Space),
    label(u"変換", u"変換", 5, 229, 28, 100, Convert),
    label(u"カタカナ/ひらがな", u"カタカナ\nひらがな", 5, 264, 28, 101, KatakanaHiragana),
    label(u"AltR", u"Alt", 5, 299, 28, 108, Vk::Menu),
    picture(u"WinR", CapFace::Win, 5, 334, 28, 134, RWin),
    picture(u"Menu", CapFace::Menu, 5, 369, 28, 135, Apps),
    label(u"CtrlR", u"Ctrl", 5, 404, 28, 105, Control),

    enterKey(),
};

bool sameName(const char16_t* name, QStringView wanted) { return QStringView(name) == wanted; }

char16_t asciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c; }

}  // namespace

// A QRect built from two points includes both corners, hence the -1. Q, at x 47 and 22 wide,
// covers 47 to 68 across and 57 to 79 down; Enter covers 395 to 431 and 57 to 106.
QRect JisKey::cap() const {
    if (face == CapFace::Enter)  // wide at the upper letter row, down beside the home row
        return QRect(QPoint(x, Rows[row].top), QPoint(x + width - 1, Rows[row + 1].bottom));
    return QRect(QPoint(x, Rows[row].top), QPoint(x + width - 1, Rows[row].bottom));
}

// Starts 4 pixels above the cap: F in row 3 gives top 84 - 4 = 80 and left 138. Call it only when
// hasRing() holds, or left is -1.
QPoint JisKey::ring() const { return {ringLeft, Rows[row].top - 4}; }

// Romaji takes the alphanumeric characters, since it is spelt on those legends. A result of 0
// means no character, as for the 0 key with Shift outside kana mode.
char16_t JisKey::types(InputMode mode, bool shift) const {
    if (mode != InputMode::Kana) return shift ? alphanumericShifted : alphanumeric;
    return shift ? kanaShifted : kanaPlain;
}

std::span<const JisKey> jisKeys() { return Keys; }

const JisKey* jisKeyNamed(QStringView name) {
    for (const JisKey& k : Keys) {
        if (sameName(k.name, name)) return &k;
    }
    return nullptr;
}

const JisKey* jisKeyWithXKeycode(std::uint32_t keycode) {
    for (const JisKey& k : Keys) {
        if (k.xKeycode == keycode) return &k;
    }
    return nullptr;
}

const JisKey* jisKeyWithVk(std::uint16_t vk) {
    if (vk == 0) return nullptr;
    // The first row wins where two keys share a code, so Ctrl and Alt also give their left key.
    for (const JisKey& k : Keys) {
        if (k.vk == vk) return &k;
    }
    return nullptr;
}

const JisKey* jisKeyForDrillKey(QChar key, InputMode mode) {
    // ASCII folding only: Unicode folding would also take the long s for "S" and the Kelvin sign for "K".
    const char16_t wanted = asciiUpper(key.unicode());
    // Labels hold 0 as their character, so a null key would otherwise match Esc.
    if (wanted == u'\0') return nullptr;
    const JisKey* found = nullptr;
    for (const JisKey& k : Keys) {
        if (asciiUpper(k.alphanumeric) != wanted) continue;
        if (mode != InputMode::Kana) return &k;
        found = &k;  // the last of the two backslash keys is the ro key
    }
    return found;
}

KanaStroke kanaStroke(QChar kana) {
    char16_t c = kana.unicode();
    // Katakana lie 0x60 above their hiragana: カ U+30AB becomes か U+304B. The range stops at ヶ, so
    // ・ and ー above it stay as they are and match their own keys.
    if (c >= u'ァ' && c <= u'ヶ') c = char16_t(c - (u'ァ' - u'ぁ'));
    if (c == u'\0') return {};
    // Plain kana are tried first, then shifted ones: や gives the 7 key alone, ゃ the same key with
    // Shift. A voiced kana such as が is on no single key and gives a null key, which callers must
    // check.
    for (const JisKey& k : Keys) {
        if (k.kanaPlain == c) return {&k, false};
    }
    for (const JisKey& k : Keys) {
        if (k.kanaShifted == c) return {&k, true};
    }
    return {};
}

const JisKey& shiftKeyFor(const JisKey& struck) {
    // Looked up once and dereferenced unchecked, so the table must keep the names Shift and
    // ShiftR. A key with no hand, such as Space, gets the left Shift.
    static const JisKey& left = *jisKeyNamed(u"Shift");
    static const JisKey& right = *jisKeyNamed(u"ShiftR");
    return struck.hand == Hand::Left ? right : left;
}
