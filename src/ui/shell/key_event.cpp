#include "ui/shell/key_event.h"

#include <QKeyEvent>

namespace {

// Windows virtual-key codes that have no letter or digit of their own.
namespace WinVk {
constexpr std::uint16_t Pause = 0x13, Capital = 0x14, Kana = 0x15, Convert = 0x1C,
                        NonConvert = 0x1D, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24,
                        Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Snapshot = 0x2C,
                        Insert = 0x2D, Delete = 0x2E, LWin = 0x5B, RWin = 0x5C, Apps = 0x5D,
                        NumPad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D,
                        Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, F13 = 0x7C, NumLock = 0x90,
                        Scroll = 0x91,
                        // The JIS main block, named by the sign each key carries there.
                        Colon = 0xBA,       // VK_OEM_1
                        Semicolon = 0xBB,   // VK_OEM_PLUS
                        Comma = 0xBC,       // VK_OEM_COMMA
                        Minus = 0xBD,       // VK_OEM_MINUS
                        Period = 0xBE,      // VK_OEM_PERIOD
                        Slash = 0xBF,       // VK_OEM_2
                        At = 0xC0,          // VK_OEM_3
                        BracketL = 0xDB,    // VK_OEM_4
                        Yen = 0xDC,         // VK_OEM_5
                        BracketR = 0xDD,    // VK_OEM_6
                        Caret = 0xDE,       // VK_OEM_7
                        Ro = 0xE2,          // VK_OEM_102
                        KatakanaHiragana = 0xF2, ZenkakuHankaku = 0xF3;
}  // namespace WinVk

constexpr std::uint16_t kLetters[3][10] = {
    {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P'},   // X keycodes 24..33
    {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 0},     // 38..46
    {'Z', 'X', 'C', 'V', 'B', 'N', 'M', 0, 0, 0},         // 52..58
};

// Qt key of a synthetic event (no native code) to the key that types it on a JIS keyboard,
// so Shift+7 given as Qt::Key_Apostrophe still reads as key '7'.
std::uint16_t vkFromQtKey(int key, Qt::KeyboardModifiers mods)
{
    using namespace WinVk;
    if (mods & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return std::uint16_t(NumPad0 + (key - Qt::Key_0));
        switch (key) {
        case Qt::Key_Asterisk: return Multiply;
        case Qt::Key_Plus: return Add;
        case Qt::Key_Minus: return Subtract;
        case Qt::Key_Period: return Decimal;
        case Qt::Key_Slash: return Divide;
        case Qt::Key_Enter: return Vk::Return;
        default: break;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return std::uint16_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return std::uint16_t(F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Space: return Vk::Space;
    case Qt::Key_Shift: return Vk::Shift;
    case Qt::Key_Control: return Vk::Control;
    case Qt::Key_Alt: case Qt::Key_AltGr: return Vk::Menu;
    case Qt::Key_Return: case Qt::Key_Enter: return Vk::Return;
    case Qt::Key_Backspace: return Vk::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return Vk::Tab;
    case Qt::Key_Escape: return Vk::Escape;
    case Qt::Key_Pause: return Pause;
    case Qt::Key_CapsLock: case Qt::Key_Eisu_toggle: return Capital;
    case Qt::Key_PageUp: return Prior;
    case Qt::Key_PageDown: return Next;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Print: return Snapshot;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_NumLock: return NumLock;
    case Qt::Key_ScrollLock: return Scroll;
    case Qt::Key_Menu: return Apps;
    case Qt::Key_Henkan: return Convert;
    case Qt::Key_Muhenkan: return NonConvert;
    case Qt::Key_Hiragana_Katakana: case Qt::Key_Hiragana: case Qt::Key_Katakana:
        return KatakanaHiragana;
    case Qt::Key_Zenkaku_Hankaku: case Qt::Key_Zenkaku: case Qt::Key_Hankaku:
        return ZenkakuHankaku;
    case Qt::Key_Kana_Lock: case Qt::Key_Kana_Shift: return Kana;
    // Signs of the JIS layout, unshifted and shifted.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_QuoteDbl: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_Ampersand: return '6';
    case Qt::Key_Apostrophe: return '7';
    case Qt::Key_ParenLeft: return '8';
    case Qt::Key_ParenRight: return '9';
    case Qt::Key_Minus: case Qt::Key_Equal: return Minus;
    case Qt::Key_AsciiCircum: case Qt::Key_AsciiTilde: return Caret;
    case Qt::Key_yen: case Qt::Key_Bar: return Yen;
    case Qt::Key_At: case Qt::Key_QuoteLeft: return At;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return BracketL;
    case Qt::Key_Semicolon: case Qt::Key_Plus: return Semicolon;
    case Qt::Key_Colon: case Qt::Key_Asterisk: return Colon;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return BracketR;
    case Qt::Key_Comma: case Qt::Key_Less: return Comma;
    case Qt::Key_Period: case Qt::Key_Greater: return Period;
    case Qt::Key_Slash: case Qt::Key_Question: return Slash;
    // A bare backslash may come from either key; the yen key is the one on every layout.
    case Qt::Key_Backslash: return Yen;
    case Qt::Key_Underscore: return Ro;
    default: return 0;
    }
}

std::uint16_t nativeVk(const QKeyEvent& e)
{
#if defined(Q_OS_WIN)
    return std::uint16_t(e.nativeVirtualKey());
#elif defined(Q_OS_MACOS)
    Q_UNUSED(e);
    return 0;
#else
    return vkFromXKeycode(e.nativeScanCode());
#endif
}

}  // namespace

std::uint16_t vkFromXKeycode(std::uint32_t keycode)
{
    using namespace WinVk;
    if (keycode >= 10 && keycode <= 18)
        return std::uint16_t('1' + (keycode - 10));
    if (keycode >= 24 && keycode <= 33)
        return kLetters[0][keycode - 24];
    if (keycode >= 38 && keycode <= 46)
        return kLetters[1][keycode - 38];
    if (keycode >= 52 && keycode <= 58)
        return kLetters[2][keycode - 52];
    if (keycode >= 67 && keycode <= 76)
        return std::uint16_t(F1 + (keycode - 67));
    if (keycode >= 191 && keycode <= 202)
        return std::uint16_t(F13 + (keycode - 191));
    switch (keycode) {
    case 9: return Vk::Escape;
    case 19: return '0';
    case 20: return Minus;
    case 21: return Caret;
    case 22: return Vk::Back;
    case 23: return Vk::Tab;
    case 34: return At;
    case 35: return BracketL;
    case 36: return Vk::Return;
    case 37: case 105: return Vk::Control;
    case 47: return Semicolon;
    case 48: return Colon;
    case 49: return ZenkakuHankaku;
    case 50: case 62: return Vk::Shift;
    case 51: return BracketR;
    case 59: return Comma;
    case 60: return Period;
    case 61: return Slash;
    case 63: return Multiply;
    case 64: case 108: return Vk::Menu;
    case 65: return Vk::Space;
    case 66: return Capital;
    case 77: return NumLock;
    case 78: return Scroll;
    case 79: return NumPad0 + 7;
    case 80: return NumPad0 + 8;
    case 81: return NumPad0 + 9;
    case 82: return Subtract;
    case 83: return NumPad0 + 4;
    case 84: return NumPad0 + 5;
    case 85: return NumPad0 + 6;
    case 86: return Add;
    case 87: return NumPad0 + 1;
    case 88: return NumPad0 + 2;
    case 89: return NumPad0 + 3;
    case 90: return NumPad0;
    case 91: return Decimal;
    case 93: return ZenkakuHankaku;
    case 94: return Ro;   // the ISO key between left Shift and Z; same VK as ろ
    case 95: return F1 + 10;
    case 96: return F1 + 11;
    case 97: return Ro;
    case 98: case 99: case 101: return KatakanaHiragana;
    case 100: return Convert;
    case 102: return NonConvert;
    case 104: return Vk::Return;
    case 106: return Divide;
    case 107: return Snapshot;
    case 110: return Home;
    case 111: return Up;
    case 112: return Prior;
    case 113: return Left;
    case 114: return Right;
    case 115: return End;
    case 116: return Down;
    case 117: return Next;
    case 118: return Insert;
    case 119: return Delete;
    case 127: return Pause;
    case 132: return Yen;
    case 133: return LWin;
    case 134: return RWin;
    case 135: return Apps;
    default: return 0;
    }
}

KeyStroke translateKeyEvent(const QKeyEvent& e)
{
    KeyStroke k;
    k.vk = nativeVk(e);
    if (k.vk == 0)
        k.vk = vkFromQtKey(e.key(), e.modifiers());

    const Qt::KeyboardModifiers mods = e.modifiers();
    if (mods & Qt::ShiftModifier)
        k.shift |= ssShift;
    if (mods & Qt::AltModifier)
        k.shift |= ssAlt;
    if (mods & Qt::ControlModifier)
        k.shift |= ssCtrl;
    // Platforms differ on whether a modifier key's own event already counts it as held;
    // report it held on its press and released on its release.
    TShiftState own = 0;
    switch (k.vk) {
    case Vk::Shift: own = ssShift; break;
    case Vk::Control: own = ssCtrl; break;
    case Vk::Menu: own = ssAlt; break;
    default: break;
    }
    if (own) {
        if (e.type() == QEvent::KeyRelease)
            k.shift &= TShiftState(~own);
        else
            k.shift |= own;
    }

    const QString text = e.text();
    // X11 gives Delete the character DEL; a Windows keyboard types nothing with it.
    if (!text.isEmpty() && text.at(0) != QChar(0x7F)) {
        k.ch = text.at(0);
        // The jp layouts give a yen sign on some systems; the program knows only 0x5C.
        if (k.ch == QChar(0x00A5))
            k.ch = QChar(u'\\');
    }
    k.autoRepeat = e.isAutoRepeat();
    return k;
}
