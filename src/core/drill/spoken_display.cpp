#include "core/drill/spoken_display.h"

#include "core/keyboard/input_modes.h"

namespace {

bool isAsciiLetter(const QString& s) {
    return s.size() == 1 && s.at(0).unicode() < 0x80 && s.at(0).isLetter();
}

// The key as its cap is labelled: a letter by its capital.
QString keyName(const QString& s) { return isAsciiLetter(s) ? s.toUpper() : s; }

QString fingerWords(const HintSpot& spot) {
    QString hand;
    switch (spot.hand) {
        case Hand::Left: hand = QStringLiteral("左手の"); break;
        case Hand::Right: hand = QStringLiteral("右手の"); break;
        case Hand::None: return {};
    }
    switch (spot.finger) {
        case Finger::Thumb: return hand + QStringLiteral("親指で ");
        case Finger::Index: return hand + QStringLiteral("人差し指で ");
        case Finger::Middle: return hand + QStringLiteral("中指で ");
        case Finger::Ring: return hand + QStringLiteral("薬指で ");
        case Finger::Little: return hand + QStringLiteral("小指で ");
        case Finger::None: break;
    }
    return {};
}

}  // namespace

SpokenDisplay speak(const DrillDisplay& d) {
    SpokenDisplay spoken;
    QString whole;
    QString current;
    int filled = 0;
    for (std::size_t n = 1; n <= 16; ++n) {
        const QuestionSlot& slot = d.line[n];
        if (slot.text.isEmpty()) continue;
        whole += slot.text;
        ++filled;
        if (slot.mark == SlotMark::Current && current.isEmpty()) current = slot.text;
    }
    // A key asked alone is never marked: the one slot filled is the key.
    const bool oneKey = current.isEmpty() && filled == 1;
    const bool romaji = d.mode == InputMode::Romaji && !d.guideRest.isEmpty();
    // The line's case is not the key's: the ordered drill shows "A" for the a key, and
    // the hint says when Shift is held.
    spoken.line =
        current.isEmpty() ? whole : QStringLiteral("問題：") + whole + QStringLiteral("　いま：") + current;
    // In romaji the kana is not the key: the guide's next letter is.
    if (romaji && (!current.isEmpty() || oneKey))
        spoken.line += QStringLiteral("　つぎのキー：") + keyName(d.guideRest.left(1));

    if (d.measures)
        spoken.measures =
            (d.measuresBefore ? QStringLiteral("前回は ") : QString()) + spokenMeasures(*d.measures);

    if (!d.ring) return spoken;
    QString key = romaji ? d.guideRest.left(1) : (current.isEmpty() && oneKey ? whole : current);
    if (key.isEmpty()) return spoken;
    key = fingerWords(d.spot) + keyName(key);
    if (d.shiftRing) {
        spoken.hint = fingerWords(d.shiftSpot) + QStringLiteral("Shift を押しながら、") + key;
    } else {
        spoken.hint = key;
    }
    return spoken;
}

QString spokenLamp(InputMode mode, bool cleared) {
    const QString& name = modeInfo(mode).name;
    return cleared ? name + QStringLiteral("でクリア済み")
                   : name + QStringLiteral("はまだクリアしていません");
}
