#include "ui/shell/key_event.h"

#include <QKeyEvent>

#include "core/keyboard/jis_keyboard.h"

namespace {

// Qt key of a synthetic event (no native code) to the key that types it on a JIS keyboard,
// so Shift+7 given as Qt::Key_Apostrophe still reads as key '7'.
std::uint16_t vkFromQtKey(int key, Qt::KeyboardModifiers mods) {
    using namespace Vk;
    if (mods & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return std::uint16_t(NumPad0 + (key - Qt::Key_0));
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
    // Letters, digits and signs: Qt names them by the character; the JIS key that types
    // it, shifted or not, is the key. A bare backslash may come from either the yen or the
    // ro key; the yen key, found first, is the one on every layout.
    if (key > Qt::Key_Space && key < 0x7F) {
        const auto upper = [](char16_t c) {
            return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
        };
        for (const JisKey& k : jisKeys()) {
            if (upper(k.alphanumeric) == key || k.alphanumericShifted == key) return k.vk;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return std::uint16_t(F1 + (key - Qt::Key_F1));
    switch (key) {
        case Qt::Key_Space: return Vk::Space;
        case Qt::Key_Shift: return Vk::Shift;
        case Qt::Key_Control: return Vk::Control;
        case Qt::Key_Alt:
        case Qt::Key_AltGr: return Vk::Menu;
        case Qt::Key_Return:
        case Qt::Key_Enter: return Vk::Return;
        case Qt::Key_Backspace: return Vk::Back;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return Vk::Tab;
        case Qt::Key_Escape: return Vk::Escape;
        case Qt::Key_Pause: return Pause;
        case Qt::Key_CapsLock:
        case Qt::Key_Eisu_toggle: return Capital;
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
        case Qt::Key_Hiragana_Katakana:
        case Qt::Key_Hiragana:
        case Qt::Key_Katakana: return KatakanaHiragana;
        case Qt::Key_Zenkaku_Hankaku:
        case Qt::Key_Zenkaku:
        case Qt::Key_Hankaku: return ZenkakuHankaku;
        case Qt::Key_Kana_Lock:
        case Qt::Key_Kana_Shift: return Kana;
        case Qt::Key_yen: return Yen;
        default: return 0;
    }
}

std::uint16_t nativeVk(const QKeyEvent& e) {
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

std::uint16_t vkFromXKeycode(std::uint32_t keycode) {
    using namespace Vk;
    if (const JisKey* key = jisKeyWithXKeycode(keycode)) return key->vk;
    // Keys the keyboard picture does not show.
    if (keycode >= 191 && keycode <= 202) return std::uint16_t(F13 + (keycode - 191));
    switch (keycode) {
        case 63: return Multiply;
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
        case 94: return Ro;  // the ISO key between left Shift and Z; same VK as ろ
        case 98:
        case 99: return KatakanaHiragana;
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
        default: return 0;
    }
}

KeyStroke translateKeyEvent(const QKeyEvent& e) { return KeyTranslator().translate(e); }

KeyStroke KeyTranslator::translate(const QKeyEvent& e) {
    KeyStroke k;
    k.vk = nativeVk(e);
    if (k.vk == 0) k.vk = vkFromQtKey(e.key(), e.modifiers());
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    k.key = jisKeyWithVk(k.vk);
#else
    k.key = jisKeyWithXKeycode(e.nativeScanCode());
    // A key of ours under another keycode (the ISO key as ろ), or a synthetic event.
    if (!k.key || k.key->vk != k.vk) k.key = jisKeyWithVk(k.vk);
#endif

    const Qt::KeyboardModifiers mods = e.modifiers();
    if (mods & Qt::ShiftModifier) k.shift |= ssShift;
    if (mods & Qt::AltModifier) k.shift |= ssAlt;
    if (mods & Qt::ControlModifier) k.shift |= ssCtrl;
    // Platforms differ on whether a modifier key's own event already counts it as held;
    // report it held on its press and released on its release.
    ShiftState own = 0;
    switch (k.vk) {
        case Vk::Shift: own = ssShift; break;
        case Vk::Control: own = ssCtrl; break;
        case Vk::Menu: own = ssAlt; break;
        default: break;
    }
    const bool release = e.type() == QEvent::KeyRelease;
    if (own) {
        if (release)
            k.shift &= ShiftState(~own);
        else
            k.shift |= own;
    }
    if (k.vk == Vk::Shift && k.key) {
        const bool right = k.key->hand == Hand::Right;
        (right ? rightShift_ : leftShift_) = !release;
    }
    // Shift let go where the window did not see it (another window had the focus).
    if (k.vk != Vk::Shift && !(mods & Qt::ShiftModifier)) leftShift_ = rightShift_ = false;
    if (k.shift & ssShift) {
        k.shiftSide = leftShift_ && rightShift_ ? ShiftSide::Both
                      : leftShift_              ? ShiftSide::Left
                      : rightShift_             ? ShiftSide::Right
                                                : ShiftSide::Unknown;
    }

    const QString text = e.text();
    // X11 gives Delete the character DEL; a Windows keyboard types nothing with it.
    if (!text.isEmpty() && text.at(0) != QChar(0x7F)) {
        k.ch = text.at(0);
        // The jp layouts give a yen sign on some systems; the program knows only 0x5C.
        if (k.ch == QChar(0x00A5)) k.ch = QChar(u'\\');
    }
    k.autoRepeat = e.isAutoRepeat();
    return k;
}
