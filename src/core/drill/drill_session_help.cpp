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
    const int slot = singleKeys() ? 8 : linePos_;
    if (slot < 1 || slot > 16) return;
    const QString shown = display_.line[std::size_t(slot)].text;
    if (shown.isEmpty()) return;
    const QString asked = isAlphanumeric() ? shown.toUpper() : shown;
    if (right)
        record_.noteRight(asked, keyWait());
    else
        record_.noteMiss(asked, pressedSeen_);
}

void DrillSession::notePress(QChar c) {
    // What the key types on a JIS keyboard, from the keyboard table: the layout's
    // character of a shifted key varies, and ろ and ー share theirs. Kana mode names a
    // key by its kana, the small one where Shift makes one; the others by the legend.
    QChar seen;
    if (display_.mode == InputMode::Kana) {
        seen = lastDown_.typedIn(InputMode::Kana);
        if (seen.isNull() && lastDown_.key && lastDown_.key->kanaPlain)
            seen = QChar(lastDown_.key->kanaPlain);
    } else {
        seen = lastDown_.typedIn(display_.mode).toUpper();
    }
    // A key the table does not know: as the character it typed.
    if (seen.isNull()) seen = display_.mode == InputMode::Kana ? c : c.toUpper();
    pressedSeen_ = seen.isNull() ? QString() : QString(seen);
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
    record_.seconds = clock_.seconds();
    record_.misses = missCount_;
    record_.ranked = ranked;
    if (!record_.when.isValid()) record_.when = QDateTime::currentDateTime();
    emit drillFinished(record_);
}

// ---- help that comes by itself

// Called as each question appears.
void DrillSession::armHint() {
    keyMark_ = keyClock_();
    if (phase_ == Phase::Running) hintTimer_->start();
}

void DrillSession::hintTick() {
    const Input input(*this);
    hintTimer_->stop();
    // As Space shows it: no miss, and the clock goes on.
    if (phase_ != Phase::Running || targetKey_.isEmpty()) return;
    const Changed changed(*this);
    showFingerHint();
    display_.ring = true;
    if (display_.mode != InputMode::Alphanumeric && shiftNeeded_) display_.shiftRing = true;
}

// The key's position against what the layout made of it, on keys whose character
// every JIS layout agrees on: unshifted, and letters either way.
void DrillSession::checkLayout(KeyStroke& key) {
    if (key.shift & (ssCtrl | ssAlt)) return;
    const JisKey* row = key.key;
    if (!row || !row->roma || key.vk == Vk::Space) return;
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
