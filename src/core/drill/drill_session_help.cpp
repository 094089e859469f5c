#include "core/drill/drill_session.h"

#include <QTimer>

#include "core/keyboard/jis_keyboard.h"

// ---- the learner's record: the key asked as the question line shows it, and the key
// pressed as its legend reads; noted before the judging moves the line on.

void DrillSession::noteKey(bool right) {
    if (isRomaji()) {
        // The key the guide asks for; right keys are noted as typed (romajiKey).
        const QChar expected = romaji_.expectedKey();
        if (!right && !expected.isNull()) record_.noteMiss(QString(expected.toUpper()), pressedSeen_);
        return;
    }
    const int slot = singleKeys() ? 8 : f_.LinePos;
    if (slot < 1 || slot > 16) return;
    const QString shown = display_.line[std::size_t(slot)].text;
    if (shown.isEmpty()) return;
    const QString asked = isRoma() ? shown.toUpper() : shown;
    if (right)
        record_.noteRight(asked, keyWait());
    else
        record_.noteMiss(asked, pressedSeen_);
}

void DrillSession::notePress(QChar c) {
    // In kana mode the kana on the key pressed, as the keyboard table has it: the
    // layout's character of a shifted key varies, and ろ and ー share theirs.
    if (display_.mode == InputMode::Kana && lastDownVk_ != 0) {
        for (const JisKey& k : jisKeys()) {
            if (k.vk != lastDownVk_ || !k.kanaPlain) continue;
            const bool shift = lastDownShift_ & ssShift;
            pressedSeen_ = QString(QChar(shift && k.kanaShifted ? k.kanaShifted : k.kanaPlain));
            return;
        }
    }
    // A key the table does not know: as the character it typed.
    pressedSeen_ =
        keyAsSeen(display_.mode, c, display_.mode == InputMode::Kana && (lastDownShift_ & ssShift));
}

qint64 DrillSession::keyWait() {
    const qint64 now = keyClock_();
    const qint64 waited = keyMark_ < 0 ? -1 : now - keyMark_;
    keyMark_ = now;
    return waited;
}

void DrillSession::recordDrill(bool ranked) {
    record_.weak = weak_;
    record_.level = weak_ ? 0 : level_;
    record_.mode = display_.mode;
    record_.seconds = f_.Clock.seconds();
    record_.misses = f_.MissCount;
    record_.ranked = ranked;
    if (!record_.when.isValid()) record_.when = QDateTime::currentDateTime();
    emit drillFinished(record_);
}

// ---- help that comes by itself

// Called as each question appears.
void DrillSession::armHint() {
    keyMark_ = keyClock_();
    if (phase_ == Phase::Running) HintTimer->start();
}

void DrillSession::hintTick() {
    const Input input(*this);
    HintTimer->stop();
    // As Space shows it: no miss, and the clock goes on.
    if (phase_ != Phase::Running || f_.TargetKey.isEmpty()) return;
    const Changed changed(*this);
    ShowFingerHint();
    display_.ring = true;
    if (display_.mode != InputMode::Alphanumeric && f_.ShiftNeeded) display_.shiftRing = true;
}

// The key's position against what the layout made of it, on keys whose character
// every JIS layout agrees on: unshifted, and letters either way.
void DrillSession::checkLayout(KeyStroke& key) {
    if (key.shift & (ssCtrl | ssAlt)) return;
    const JisKey* row = nullptr;
    for (const JisKey& k : jisKeys())
        if (k.vk == key.vk && k.roma) row = &k;
    if (!row || key.vk == Vk::Space) return;
    const bool shift = key.shift & ssShift;
    const char16_t jis = row->types(InputMode::Alphanumeric, shift);
    if (!jis) return;
    const bool letter = QChar(jis).isLetter();
    if (!judgeByPosition_ && !key.ch.isNull() && (!shift || letter)) {
        const bool same = letter ? QChar(jis).toUpper() == key.ch.toUpper() : QChar(jis) == key.ch;
        if (!same) {
            judgeByPosition_ = true;
            tell(QStringLiteral(
                "キーボードの配列が日本語(JIS)になっていません。"
                "設定で「日本語」キーボードを選んでください"
                "（たとえば「設定」→「キーボード」の入力ソースに「日本語」を加えて、上にうつします）。\n"
                "それまでは、キーの位置で判定します。"));
        }
    }
    if (judgeByPosition_) key.ch = letter && !shift ? QChar(jis).toLower() : QChar(jis);
}
