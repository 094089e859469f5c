/*
 * Finds where the hint ring goes and which finger strikes by looking a character up in the
 * keyboard table. An unknown key, or one without a ring, becomes an empty spot, so callers need no
 * null check. The Shift to hold follows from the hand of the struck key.
 */
#include "core/keyboard/hint_table.h"

namespace {

HintSpot spotOf(const JisKey* key) {
    if (!key || !key->hasRing()) return {};
    const QPoint at = key->ring();
    return {at.y(), at.x(), key->hand, key->finger};
}

const JisKey* drillKey(const QString& targetKey, InputMode mode) {
    return targetKey.size() == 1 ? jisKeyForDrillKey(targetKey.at(0), mode) : nullptr;
}

}  // namespace

HintSpot hintSpotFor(const QString& targetKey, InputMode mode) { return spotOf(drillKey(targetKey, mode)); }

HintSpot shiftHintFor(const QString& targetKey, InputMode mode) {
    const JisKey* key = drillKey(targetKey, mode);
    return key ? spotOf(&shiftKeyFor(*key)) : HintSpot{};
}

KanaHint kanaHintFor(QChar kana) {
    const KanaStroke stroke = kanaStroke(kana);
    if (!stroke.key) return {};
    return {spotOf(stroke.key), stroke.shift ? spotOf(&shiftKeyFor(*stroke.key)) : HintSpot{}};
}

KanaHint alphanumericHintFor(QChar c) {
    const char16_t u = c.unicode();
    // The 0 key has no shifted sign, so its row holds 0 there and a null character would match it
    // in the second search.
    if (u == 0) return {};
    const auto lower = [](char16_t x) { return x >= u'A' && x <= u'Z' ? char16_t(x - u'A' + u'a') : x; };
    for (const JisKey& k : jisKeys())
        if (k.alphanumeric && lower(k.alphanumeric) == lower(u) && k.hasRing()) return {spotOf(&k), {}};
    for (const JisKey& k : jisKeys())
        if (k.alphanumericShifted == u && k.hasRing()) return {spotOf(&k), spotOf(&shiftKeyFor(k))};
    return {};
}
