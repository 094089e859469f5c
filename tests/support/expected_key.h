#pragma once
// The key the drill asks for, read off what it shows as a learner reads the screen:
// the question in its slot (the marked one of a word, slot 8 of a single key), or the
// next letter of the romaji guide; then the key and the Shift from the keyboard table.
#include <QString>

#include "core/progress/drill_session.h"
#include "core/keyboard/jis_keyboard.h"

namespace drill {

// The question line while the drill waits for Space.
inline const QString StartPrompt = QStringLiteral("スペースキーで、練習スタート");

struct ExpectedKey {
    const JisKey* key = nullptr;  // null: nothing asked, or nothing the table types
    bool shift = false;
    QChar ch;  // what a jp layout types with it (an ASCII sign or letter)
};

// The slot of the question now asked; 0 for none.
inline int askedSlot(const DrillDisplay& d) {
    for (int n = 1; n <= 16; ++n)
        if (d.line[std::size_t(n)].mark == SlotMark::Current) return n;
    return d.line[8].text.isEmpty() ? 0 : 8;
}

inline ExpectedKey expectedKey(const DrillDisplay& d) {
    ExpectedKey e;
    QChar asked;
    if (d.mode == InputMode::Romaji) {
        if (d.guideRest.isEmpty()) return e;
        asked = d.guideRest.at(0);
    } else {
        const int slot = askedSlot(d);
        if (slot == 0 || d.line[std::size_t(slot)].text.size() != 1) return e;
        asked = d.line[std::size_t(slot)].text.at(0);
    }
    if (d.mode == InputMode::Kana) {
        const KanaStroke k = kanaStroke(asked);
        e.key = k.key;
        e.shift = k.shift;
    } else {
        e.key = jisKeyForDrillKey(asked, InputMode::Alphanumeric);
        if (!e.key) {
            for (const JisKey& k : jisKeys())
                if (k.alphanumericShifted == asked.unicode()) {
                    e.key = &k;
                    e.shift = true;
                }
        }
    }
    if (e.key) e.ch = QChar(e.key->types(InputMode::Alphanumeric, e.shift));
    return e;
}

}  // namespace drill
