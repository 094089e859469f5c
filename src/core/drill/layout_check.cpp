/*
 * Compares a stroke's character with the one its key has in the JIS table. Both differs and
 * byPosition go through checked, whose null means the key is not compared.
 */
#include "core/drill/layout_check.h"

#include "core/keyboard/jis_keyboard.h"

namespace {
// The key's JIS character, where the check looks at it; null elsewhere.
QChar checked(const KeyStroke& stroke) {
    if (stroke.shift & (ssCtrl | ssAlt)) return {};
    const JisKey* row = stroke.key;
    if (!row || !row->alphanumeric || stroke.vk == Vk::Space) return {};
    const char16_t jis = row->types(InputMode::Alphanumeric, stroke.shifted());
    return jis ? QChar(jis) : QChar();
}
}  // namespace

namespace LayoutCheck {

bool differs(const KeyStroke& stroke) {
    const QChar jis = checked(stroke);
    if (jis.isNull() || stroke.ch.isNull()) return false;
    const bool letter = jis.isLetter();
    // Of the shifted characters, only letters are compared.
    if (stroke.shifted() && !letter) return false;
    // Case is ignored, so "a" against "A" is no difference.
    return letter ? jis.toUpper() != stroke.ch.toUpper() : jis != stroke.ch;
}

QChar byPosition(const KeyStroke& stroke) {
    const QChar jis = checked(stroke);
    if (jis.isNull()) return stroke.ch;
    // A letter takes its case from Shift alone, whatever case the stroke's character had.
    return jis.isLetter() && !stroke.shifted() ? jis.toLower() : jis;
}

QString notice() {
    return QStringLiteral(
        "キーボードの配列が日本語(JIS)になっていません。"
        "設定で「日本語」キーボードを選んでください"
        "（たとえば「設定」→「キーボード」の入力ソースに「日本語」を加えて、上にうつします）。\n"
        "それまでは、キーの位置で判定します。");
}

}  // namespace LayoutCheck
