#include "core/drill/drill_session.h"

#include <QFile>
#include <QTime>
#include <QTimer>
#include <utility>

#include "core/plans/question_file.h"
#include "core/drill/random_source.h"
#include "core/drill/time_text.h"
#include "core/keyboard/jis_keyboard.h"
#include "core/romaji/romaji_table.h"
#include "core/settings/ini_file.h"
#include "core/settings/pico_error.h"
#include "core/settings/settings_map.h"

namespace {

constexpr int TickMs = 1000;
constexpr char16_t IdeographicSpace = 0x3000;
const QString StartPrompt = QStringLiteral("スペースキーで、練習スタート");
const QString CannotStart = QStringLiteral("練習がはじめられません。");

QChar asciiUpper(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - u'a' + u'A')) : c;
}

// Letters match in either case; nothing else is folded.
bool sameKey(QChar typed, const QString& target) {
    return target.size() == 1 && asciiUpper(typed) == asciiUpper(target.at(0));
}

}  // namespace

DrillSession::DrillSession(SettingsMap& settings, QObject* parent) : QObject(parent), settings_(&settings) {
    auto makeTimer = [this](const char* name, int interval, void (DrillSession::*tick)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        t->setTimerType(Qt::PreciseTimer);
        connect(t, &QTimer::timeout, this, tick);
        return t;
    };
    missMarkTimer_ = makeTimer("SeikaiTimer", MissMark::TickMs, &DrillSession::missMarkTick);
    resultTimer_ = makeTimer("EndTimer", TickMs, &DrillSession::resultTick);
    clockTimer_ = makeTimer("TypeTimer", TickMs, &DrillSession::clockTick);
    hintTimer_ = makeTimer("HintTimer", HintDelayMs, &DrillSession::hintTick);
    display_.time = TimeText::ClockZero;
    setKeyClockForTesting({});
}

void DrillSession::setKeyClockForTesting(std::function<qint64()> clock) {
    monotonic_.start();
    keyClock_ = clock ? std::move(clock) : [this] { return monotonic_.elapsed(); };
    keyMark_ = -1;
}

DrillSession::~DrillSession() = default;

DrillSession::State DrillSession::state() const {
    if (phase_ == Phase::Finishing) return State::Finishing;
    if (missMark_.up()) return State::MissShown;
    return phase_ == Phase::Idle ? State::Idle : State::Running;
}

void DrillSession::tell(const QString& text) {
    besideABox([&] { emit message(text); });
}

void DrillSession::besideABox(const std::function<void()>& show) {
    // A box shows over the display as it is: drawn first. The box runs an event loop
    // of its own, where each tick is an input that draws itself.
    const int depth = std::exchange(depth_, 0);
    if (std::exchange(dirty_, false)) emit changed();
    show();
    depth_ = depth;
}

void DrillSession::markChanged() {
    dirty_ = true;
    if (depth_ > 0) return;
    dirty_ = false;
    emit changed();
}

// ---- lifecycle

void DrillSession::windowShown() {
    const Input input(*this);
    switch (settings_->levelMode()) {
        case 2: level_ = 1; break;
        case 3: level_ = 2; break;
        case 4: level_ = 3; break;
        default: level_ = 0; break;
    }
    plainMode_ = settings_->keyModeRoma() ? InputMode::Alphanumeric : InputMode::Kana;
    display_.mode = settings_->keyModeRomaji() ? InputMode::Romaji : plainMode_;
    hideFingerHints();
    display_.missMark = false;
    display_.ring = false;
    display_.shiftRing = false;

    resetToIdle();
    setInputModeDisplay(display_.mode);
    ProgramRandom::seed(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
    refreshLevelDisplay();
    markChanged();
}

void DrillSession::windowClosing() {
    const Input input(*this);
    const int level = level_ <= 3 ? level_ + 1 : 1;
    settings_->saveLevelMode(level);
    settings_->saveKeyModeRoma(plainMode_ == InputMode::Alphanumeric);
    // Files that never saw the romaji mode stay without its key.
    if (isRomaji() || settings_->keyModeRomaji()) settings_->saveKeyModeRomaji(isRomaji());
    keyLines_.clear();
    pendingKeys_.clear();
    kanaLines_.clear();
    pendingKana_.clear();
}

void DrillSession::setInputModeDisplay(InputMode mode) {
    const Changed changed(*this);
    display_.mode = mode;
    if (mode != InputMode::Romaji) plainMode_ = mode;
}

// ---- question line

void DrillSession::clearQuestionLine() {
    const Changed changed(*this);
    for (int n = 1; n <= 16; ++n)
        display_.line[std::size_t(n)] = {};
}

void DrillSession::showOnQuestionLine(const QString& text) {
    const Changed changed(*this);
    clearQuestionLine();
    pendingKeys_.clear();
    linePos_ = 1;
    // One entry per character the learner sees; a surrogate pair stays whole.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            pendingKeys_ << text.mid(i, 2);
            ++i;
        } else {
            pendingKeys_ << QString(text.at(i));
        }
    }
    const int n = int(pendingKeys_.size());
    if (n == 0 || n > 16) return;
    const int s = 8 - (n - 1) / 2;
    for (int i = 0; i < n; ++i)
        display_.line[std::size_t(s + i)].text = pendingKeys_.at(i);
    linePos_ = s;
}

void DrillSession::markCurrentSlot() {
    const Changed changed(*this);
    if (linePos_ >= 1 && linePos_ <= 16) display_.line[std::size_t(linePos_)].mark = SlotMark::Current;
}

void DrillSession::markSlotDone() {
    const Changed changed(*this);
    if (linePos_ >= 1 && linePos_ <= 16) display_.line[std::size_t(linePos_)].mark = SlotMark::Done;
}

void DrillSession::resetToIdle() {
    phase_ = Phase::Idle;
    showOnQuestionLine(StartPrompt);
    missCount_ = 0;
    display_.misses = 0;
    display_.answered = 0;
    display_.time = TimeText::ClockZero;
    resetClock();
    heldStroke_ = {};
    display_.commandsEnabled = true;
    display_.helpEnabled = true;
    display_.note.clear();
    display_.guideTyped.clear();
    display_.guideRest.clear();
    hintTimer_->stop();
    // Back at idle the results are over: their timer left running would keep every
    // key of the next drill ignored.
    resultTimer_->stop();
    if (weak_) {
        weak_ = false;
        weakQuestions_.clear();
        display_.countText = questionCount(level_, display_.mode);
    }
    markChanged();
}

void DrillSession::hideFingerHints() {
    const Changed changed(*this);
    display_.spot.finger = Finger::None;
    display_.shiftSpot.finger = Finger::None;
}

void DrillSession::resetClock() {
    const Changed changed(*this);
    clock_.reset();
    clockTimer_->stop();
}

// ---- keys

void DrillSession::keyPressed(KeyStroke key) {
    const Input input(*this);
    // A stroke made without a native keycode names its key by code only.
    if (!key.key) key.key = jisKeyWithVk(key.vk);
    hintTimer_->stop();
    checkLayout(key);
    keyDown(key);
    // Tab and Esc carry no question's character, and with Alt a key types nothing:
    // none of them answers or misses anything.
    const bool typesNothing = key.vk == Vk::Tab || key.vk == Vk::Escape || (key.shift & ssAlt);
    if (!key.ch.isNull() && !typesNothing) judgeCharacter(key.ch);
    markChanged();
}

void DrillSession::keyReleased(const KeyStroke& key) {
    const Input input(*this);
    // A held key repeats its press only: the release of a repeat is no release.
    if (key.autoRepeat) return;
    keyUp(key);
    markChanged();
}

void DrillSession::keyDown(const KeyStroke& stroke) {
    heldStroke_ = {};
    lastDown_ = stroke;
    const std::uint16_t key = stroke.vk;
    const ShiftState shift = stroke.shift;
    // F1 help, F2 the record, F3 the weak keys' drill: each opens a window of its own,
    // whose buttons are inputs of their own.
    if (waitingForStart() && shift == 0 && key >= Vk::F1 && key <= Vk::F1 + 2) {
        const int f = key - Vk::F1 + 1;
        besideABox([&] {
            if (f == 1) emit infoAsked();
            if (f == 2) emit recordAsked();
            if (f == 3) emit weakAsked();
        });
        return;
    }
    if (display_.mode != InputMode::Kana) return;
    if (shift & (ssShift | ssAlt | ssCtrl)) heldStroke_ = stroke;
}

void DrillSession::keyUp(const KeyStroke& key) {
    display_.ring = false;
    display_.shiftRing = false;
    hideFingerHints();
    if (waitingForStart() && key.vk == Vk::Space) startDrill();
}

void DrillSession::startDrill() {
    resetClock();
    phase_ = Phase::Running;
    answerCount_ = 0;
    record_ = DrillResult{};
    display_.helpEnabled = false;
    startClock();
    emit started();

    if (weak_) {
        if (startWeakQuestions()) return;
        cancelDrillStart();
        tell(CannotStart);
        return;
    }
    if (level_ <= 1) {
        if (isAlphanumeric())
            nextAlphanumericKey();
        else if (isRomaji())
            nextRomajiKana();
        else
            nextKanaKey();
        return;
    }
    if (level_ > 3) return;

    display_.countText = questionCount(level_, display_.mode);
    if (!loadWords(isAlphanumeric() ? QStringLiteral("abc") : QStringLiteral("kana"))) {
        tell(CannotStart);
        return;
    }
    pickNextWord();
    if (!pendingKeys_.isEmpty()) {
        advanceToNextKey();
        return;
    }
    // Nothing to type: back to idle rather than leave a clock running over an empty line.
    cancelDrillStart();
    tell(CannotStart);
}

void DrillSession::judgeCharacter(QChar c) {
    if (phase_ != Phase::Running || missMark_.up()) return;

    if (c == QLatin1Char(' ') || c == QChar(IdeographicSpace)) {
        showFingerHint();
        display_.ring = true;
        if (display_.mode != InputMode::Alphanumeric && shiftNeeded_) display_.shiftRing = true;
        return;
    }
    notePress(c);

    if (isRomaji()) {
        romajiKey(c);
        return;
    }

    // In kana mode a modifier is only right on a small kana.
    if (!shiftNeeded_ && heldStroke_.vk != 0) {
        heldStroke_ = {};
        countMiss();
        return;
    }

    if (display_.mode == InputMode::Kana && shiftNeeded_) {
        // The character Shift produces depends on the layout; the key and the held
        // modifiers do not.
        const bool right = heldIsShiftedTargetKey();
        heldStroke_ = {};
        if (right)
            wordStep();
        else
            countMiss();
        return;
    }

    const bool right = sameKey(c, targetKey_) && onTargetKanaKey();
    if (singleKeys()) {
        if (!right) {
            countMiss();
            return;
        }
        display_.answered = answerCount_;
        noteKey(true);
        if (weak_)
            nextWeakKey();
        else if (display_.mode == InputMode::Kana)
            nextKanaKey();
        else
            nextAlphanumericKey();
    } else if (weak_ || level_ <= 3) {
        if (right)
            wordStep();
        else
            countMiss();
    }
}

void DrillSession::wordStep() {
    noteKey(true);
    markSlotDone();
    ++linePos_;
    if (!pendingKeys_.isEmpty()) {
        advanceToNextKey();
        return;
    }
    wordDone();
}

void DrillSession::wordDone() {
    ++answerCount_;
    display_.answered = answerCount_;
    if (answerCount_ == wordsInDrill()) {
        finishDrill();
        return;
    }
    pickNextWord();
    advanceToNextKey();
}

void DrillSession::advanceToNextKey() {
    const Changed changed(*this);
    if (isRomaji()) {
        showRomajiProgress();
        return;
    }
    if (display_.mode == InputMode::Kana) {
        if (pendingKeys_.isEmpty() || pendingKana_.isEmpty()) return;
        targetKey_ = pendingKeys_.takeFirst();
        targetKana_ = pendingKana_.takeFirst();
        shiftNeeded_ = needsShift(targetKana_);
    } else {
        if (pendingKeys_.isEmpty()) return;
        targetKey_ = pendingKeys_.takeFirst();
        targetKana_.clear();
        shiftNeeded_ = false;
    }
    markCurrentSlot();
}

// The yen key (ー) and the ro key (ろ) both type a backslash: in kana mode only the key
// that carries the kana asked is right.
bool DrillSession::onTargetKanaKey() const {
    if (display_.mode != InputMode::Kana || targetKana_.size() != 1) return true;
    const KanaStroke stroke = kanaStroke(targetKana_.at(0));
    if (!stroke.key || stroke.key->roma != u'\\') return true;
    return lastDown_.key == stroke.key;
}

// The expected key is down with Shift alone, whatever the layout made of it.
bool DrillSession::heldIsShiftedTargetKey() const {
    if (targetKey_.size() != 1 || heldStroke_.shift != ssShift || !heldStroke_.key) return false;
    return jisKeyForDrillKey(targetKey_.at(0), InputMode::Kana) == heldStroke_.key;
}

void DrillSession::countMiss() {
    const Changed changed(*this);
    noteKey(false);
    ++missCount_;
    display_.misses = missCount_;
    display_.missMark = true;
    missMark_.show(*missMarkTimer_);
}

void DrillSession::missMarkTick() {
    const Input input(*this);
    if (!missMark_.tick(*missMarkTimer_)) return;
    display_.missMark = false;
    markChanged();
}

void DrillSession::showFingerHint() {
    const Changed changed(*this);
    if (isRomaji()) {
        const KanaHint hint = romaHintFor(romaji_.expectedKey());
        display_.spot = hint.key;
        display_.shiftSpot = hint.shift;
        return;
    }
    display_.spot = hintSpotFor(targetKey_, display_.mode);
    display_.shiftSpot = {};
    // A kana knows its own key where its key character is shared (ー and ろ).
    if (display_.mode == InputMode::Kana && targetKana_.size() == 1) {
        const KanaHint hint = kanaHintFor(targetKana_.at(0));
        if (hint.key.finger != Finger::None) display_.spot = hint.key;
    }
    if (display_.mode == InputMode::Kana && shiftNeeded_)
        display_.shiftSpot = shiftHintFor(targetKey_, display_.mode);
}

// ---- romaji mode: the question is a kana word, judged by the spellings it may take

void DrillSession::startRomajiWord(const QString& kana) {
    romajiSlot_ = linePos_;
    romaji_ = RomajiWord(kana, settings_->romajiPreferences());
    showRomajiProgress();
}

void DrillSession::showRomajiProgress() {
    const Changed changed(*this);
    const int done = int(romaji_.kanaDone());
    const int length = int(romaji_.word().size());
    for (int i = 0; i < length; ++i) {
        const int slot = romajiSlot_ + i;
        if (slot < 1 || slot > 16) continue;
        display_.line[std::size_t(slot)].mark = i < done    ? SlotMark::Done
                                                : i == done ? SlotMark::Current
                                                            : SlotMark::Plain;
    }
    linePos_ = romajiSlot_ + done;
    display_.guideTyped = romaji_.typed();
    display_.guideRest = romaji_.guide();
    const QChar next = romaji_.expectedKey();
    targetKey_ = next.isNull() ? QString() : QString(next.toUpper());
    shiftNeeded_ = !next.isNull() && romaHintFor(next).shift.finger != Finger::None;
}

void DrillSession::romajiKey(QChar c) {
    const QChar key = RomajiTable::foldKey(c);
    if (key.isNull() || romaji_.finished()) {
        countMiss();
        return;
    }
    if (!romaji_.feed(key)) {
        countMiss();
        return;
    }
    // Right on the learner's own path: the key they typed is the key that was asked.
    record_.noteRight(QString(key.toUpper()), keyWait());
    showRomajiProgress();
    if (!romaji_.finished()) return;
    if (singleKeys()) {
        display_.answered = answerCount_;
        nextRomajiKana();
    } else {
        wordDone();
    }
}
