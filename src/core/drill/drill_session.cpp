#include "core/drill/drill_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QTimer>
#include <utility>

#include "core/drill/question_file.h"
#include "core/drill/random_source.h"
#include "core/drill/time_text.h"
#include "core/keyboard/jis_keyboard.h"
#include "core/romaji/romaji_table.h"
#include "core/settings/ini_file.h"
#include "core/settings/pico_error.h"
#include "core/settings/platform.h"
#include "core/settings/settings_map.h"

// The states of a drill: Idle until Space comes up, Running while keys are judged,
// Finishing while the results are told. The miss mark lies across them: it is up
// while SeikaiTimer runs, and keys are ignored then whatever the phase.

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
    SeikaiTimer = makeTimer("SeikaiTimer", 500, &DrillSession::missMarkTick);
    EndTimer = makeTimer("EndTimer", TickMs, &DrillSession::resultTick);
    TypeTimer = makeTimer("TypeTimer", TickMs, &DrillSession::clockTick);
    HintTimer = makeTimer("HintTimer", HintDelayMs, &DrillSession::hintTick);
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
    if (SeikaiTimer->isActive()) return State::MissShown;
    return phase_ == Phase::Idle ? State::Idle : State::Running;
}

void DrillSession::setRunningForTesting(bool running) { phase_ = running ? Phase::Running : Phase::Idle; }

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

void DrillSession::FormShow() {
    const Input input(*this);
    switch (settings_->levelMode()) {
        case 2: level_ = 1; break;
        case 3: level_ = 2; break;
        case 4: level_ = 3; break;
        default: level_ = 0; break;
    }
    plainMode_ = settings_->keyModeRoma() ? InputMode::Alphanumeric : InputMode::Kana;
    display_.mode = settings_->keyModeRomaji() ? InputMode::Romaji : plainMode_;
    f_.ExeDir = QDir::toNativeSeparators(QFileInfo(Platform::programFilePath()).absolutePath());

    HideFingerHints();
    display_.missMark = false;
    display_.ring = false;
    display_.shiftRing = false;

    ResetToIdle();
    setInputModeDisplay(display_.mode);
    ProgramRandom::seed(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
    RefreshLevelDisplay();
    markChanged();
}

void DrillSession::FormClose() {
    const Input input(*this);
    const int level = level_ <= 3 ? level_ + 1 : 1;
    settings_->saveLevelMode(level);
    settings_->saveKeyModeRoma(plainMode_ == InputMode::Alphanumeric);
    // Files that never saw the romaji mode stay without its key.
    if (isRomaji() || settings_->keyModeRomaji()) settings_->saveKeyModeRomaji(isRomaji());
    f_.KeyLines.clear();
    f_.PendingKeys.clear();
    f_.KanaLines.clear();
    f_.PendingKana.clear();
}

void DrillSession::setInputModeDisplay(InputMode mode) {
    const Changed changed(*this);
    display_.mode = mode;
    if (mode != InputMode::Romaji) plainMode_ = mode;
}

// ---- question line

void DrillSession::ClearQuestionLine() {
    const Changed changed(*this);
    for (int n = 1; n <= 16; ++n)
        display_.line[std::size_t(n)] = {};
}

void DrillSession::ShowOnQuestionLine(const QString& text) {
    const Changed changed(*this);
    ClearQuestionLine();
    f_.PendingKeys.clear();
    f_.LinePos = 1;
    // One entry per character the learner sees; a surrogate pair stays whole.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            f_.PendingKeys << text.mid(i, 2);
            ++i;
        } else {
            f_.PendingKeys << QString(text.at(i));
        }
    }
    const int n = int(f_.PendingKeys.size());
    if (n == 0 || n > 16) return;
    const int s = 8 - (n - 1) / 2;
    for (int i = 0; i < n; ++i)
        display_.line[std::size_t(s + i)].text = f_.PendingKeys.at(i);
    f_.LinePos = s;
}

void DrillSession::MarkCurrentSlot() {
    const Changed changed(*this);
    if (f_.LinePos >= 1 && f_.LinePos <= 16) display_.line[std::size_t(f_.LinePos)].mark = SlotMark::Current;
}

void DrillSession::MarkSlotDone() {
    const Changed changed(*this);
    if (f_.LinePos >= 1 && f_.LinePos <= 16) display_.line[std::size_t(f_.LinePos)].mark = SlotMark::Done;
}

void DrillSession::ResetToIdle() {
    phase_ = Phase::Idle;
    ShowOnQuestionLine(StartPrompt);
    f_.MissCount = 0;
    display_.misses = 0;
    display_.answered = 0;
    display_.time = TimeText::ClockZero;
    ResetClock();
    f_.HeldStroke = {};
    display_.commandsEnabled = true;
    display_.helpEnabled = true;
    display_.note.clear();
    display_.guideTyped.clear();
    display_.guideRest.clear();
    HintTimer->stop();
    if (weak_) {
        weak_ = false;
        weakQuestions_.clear();
        display_.countText = questionCount(level_, display_.mode);
    }
    markChanged();
}

void DrillSession::HideFingerHints() {
    const Changed changed(*this);
    display_.spot.finger = Finger::None;
    display_.shiftSpot.finger = Finger::None;
}

void DrillSession::ResetClock() {
    const Changed changed(*this);
    f_.Clock.reset();
    TypeTimer->stop();
}

// ---- keys

void DrillSession::keyPressed(KeyStroke key) {
    const Input input(*this);
    HintTimer->stop();
    checkLayout(key);
    keyDown(key.vk, key.shift);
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
    keyUp(key.vk, key.shift);
    markChanged();
}

void DrillSession::keyDown(std::uint16_t key, ShiftState shift) {
    f_.HeldStroke = {};
    lastDownVk_ = key;
    lastDownShift_ = shift;
    // F1 help, F2 the record, F3 the weak keys' drill: each opens a window of its own,
    // whose buttons are inputs of their own.
    if (WaitingForStart() && shift == 0 && key >= Vk::F1 && key <= Vk::F1 + 2) {
        const int f = key - Vk::F1 + 1;
        besideABox([&] {
            if (f == 1) emit infoAsked();
            if (f == 2) emit recordAsked();
            if (f == 3) emit weakAsked();
        });
        return;
    }
    if (display_.mode != InputMode::Kana) return;
    if (shift & (ssShift | ssAlt | ssCtrl)) {
        f_.HeldStroke.vk = key;
        f_.HeldStroke.shift = shift;
    }
}

void DrillSession::keyUp(std::uint16_t key, ShiftState) {
    display_.ring = false;
    display_.shiftRing = false;
    HideFingerHints();
    if (WaitingForStart() && key == Vk::Space) startDrill();
}

void DrillSession::startDrill() {
    ResetClock();
    phase_ = Phase::Running;
    f_.AnswerCount = 0;
    record_ = DrillResult{};
    display_.helpEnabled = false;
    startClock();
    emit started();

    if (weak_) {
        if (startWeakQuestions()) return;
        CancelDrillStart();
        tell(CannotStart);
        return;
    }
    if (level_ <= 1) {
        if (isRoma())
            NextAbcCharacter();
        else if (isRomaji())
            NextRomajiCharacter();
        else
            NextKanaCharacter();
        return;
    }
    if (level_ > 3) return;

    display_.countText = questionCount(level_, display_.mode);
    if (!LoadQuestionFile(isRoma() ? QStringLiteral("abc") : QStringLiteral("kana"))) {
        tell(CannotStart);
        return;
    }
    PickNextWord();
    if (!f_.PendingKeys.isEmpty()) {
        AdvanceToNextKey();
        return;
    }
    // Nothing to type: back to idle rather than leave a clock running over an empty line.
    CancelDrillStart();
    tell(CannotStart);
}

void DrillSession::judgeCharacter(QChar c) {
    if (WaitingForStart() || EndTimer->isActive() || SeikaiTimer->isActive()) return;

    if (c == QLatin1Char(' ') || c == QChar(IdeographicSpace)) {
        ShowFingerHint();
        display_.ring = true;
        if (display_.mode != InputMode::Alphanumeric && f_.ShiftNeeded) display_.shiftRing = true;
        return;
    }
    notePress(c);

    if (isRomaji()) {
        romajiKey(c);
        return;
    }

    // In kana mode a modifier is only right on a small kana.
    if (!f_.ShiftNeeded && f_.HeldStroke.vk != 0) {
        f_.HeldStroke = {};
        countMiss();
        return;
    }

    if (display_.mode == InputMode::Kana && f_.ShiftNeeded) {
        // The character Shift produces depends on the layout; the key and the held
        // modifiers do not.
        const bool right = heldIsShiftedTargetKey();
        f_.HeldStroke = {};
        if (right)
            wordStep();
        else
            countMiss();
        return;
    }

    const bool right = sameKey(c, f_.TargetKey) && onTargetKanaKey();
    if (singleKeys()) {
        if (!right) {
            countMiss();
            return;
        }
        display_.answered = f_.AnswerCount;
        noteKey(true);
        if (weak_)
            NextWeakKey();
        else if (display_.mode == InputMode::Kana)
            NextKanaCharacter();
        else
            NextAbcCharacter();
    } else if (weak_ || level_ <= 3) {
        if (right)
            wordStep();
        else
            countMiss();
    }
}

void DrillSession::wordStep() {
    noteKey(true);
    MarkSlotDone();
    ++f_.LinePos;
    if (!f_.PendingKeys.isEmpty()) {
        AdvanceToNextKey();
        return;
    }
    wordDone();
}

void DrillSession::wordDone() {
    ++f_.AnswerCount;
    display_.answered = f_.AnswerCount;
    if (f_.AnswerCount == wordsInDrill()) {
        FinishDrill();
        return;
    }
    PickNextWord();
    AdvanceToNextKey();
}

void DrillSession::AdvanceToNextKey() {
    const Changed changed(*this);
    if (isRomaji()) {
        showRomajiProgress();
        return;
    }
    if (display_.mode == InputMode::Kana) {
        if (f_.PendingKeys.isEmpty() || f_.PendingKana.isEmpty()) return;
        f_.TargetKey = f_.PendingKeys.takeFirst();
        targetKana_ = f_.PendingKana.takeFirst();
        f_.ShiftNeeded = needsShift(targetKana_);
    } else {
        if (f_.PendingKeys.isEmpty()) return;
        f_.TargetKey = f_.PendingKeys.takeFirst();
        targetKana_.clear();
        f_.ShiftNeeded = false;
    }
    MarkCurrentSlot();
}

// The yen key (ー) and the ro key (ろ) both type a backslash: in kana mode only the key
// that carries the kana asked is right.
bool DrillSession::onTargetKanaKey() const {
    if (display_.mode != InputMode::Kana || targetKana_.size() != 1) return true;
    const KanaStroke stroke = kanaStroke(targetKana_.at(0));
    if (!stroke.key || stroke.key->roma != u'\\') return true;
    return lastDownVk_ == stroke.key->vk;
}

// The expected key is down with Shift alone: named by its key code, as the key names
// of signs ("¼" for the comma key) are not the characters the drill names keys by.
bool DrillSession::heldIsShiftedTargetKey() const {
    if (f_.TargetKey.size() != 1 || f_.HeldStroke.shift != ssShift) return false;
    const JisKey* key = jisKeyForDrillKey(f_.TargetKey.at(0), InputMode::Kana);
    return key && key->vk == f_.HeldStroke.vk;
}

void DrillSession::countMiss() {
    const Changed changed(*this);
    noteKey(false);
    missMarkTicks_ = 0;
    ++f_.MissCount;
    display_.misses = f_.MissCount;
    display_.missMark = true;
    SeikaiTimer->start();
}

void DrillSession::missMarkTick() {
    const Input input(*this);
    SeikaiTimer->stop();
    if (++missMarkTicks_ == MissMarkTicks) {
        missMarkTicks_ = 0;
        display_.missMark = false;
        markChanged();
        return;
    }
    SeikaiTimer->start();
}

void DrillSession::ShowFingerHint() {
    const Changed changed(*this);
    if (isRomaji()) {
        const KanaHint hint = romaHintFor(romaji_.expectedKey());
        display_.spot = hint.key;
        display_.shiftSpot = hint.shift;
        return;
    }
    display_.spot = hintSpotFor(f_.TargetKey, display_.mode);
    display_.shiftSpot = {};
    // A kana knows its own key where its key character is shared (ー and ろ).
    if (display_.mode == InputMode::Kana && targetKana_.size() == 1) {
        const KanaHint hint = kanaHintFor(targetKana_.at(0));
        if (hint.key.finger != Finger::None) display_.spot = hint.key;
    }
    if (display_.mode == InputMode::Kana && f_.ShiftNeeded)
        display_.shiftSpot = shiftHintFor(f_.TargetKey, display_.mode);
}

// ---- romaji mode: the question is a kana word, judged by the spellings it may take

void DrillSession::startRomajiWord(const QString& kana) {
    romajiSlot_ = f_.LinePos;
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
    f_.LinePos = romajiSlot_ + done;
    display_.guideTyped = romaji_.typed();
    display_.guideRest = romaji_.guide();
    const QChar next = romaji_.expectedKey();
    f_.TargetKey = next.isNull() ? QString() : QString(next.toUpper());
    f_.ShiftNeeded = !next.isNull() && romaHintFor(next).shift.finger != Finger::None;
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
        display_.answered = f_.AnswerCount;
        NextRomajiCharacter();
    } else {
        wordDone();
    }
}
