#include "core/drill/drill_runner.h"

#include <QTimer>
#include <utility>

#include "core/drill/layout_check.h"
#include "core/drill/time_text.h"
#include "core/keyboard/jis_keyboard.h"

namespace {
constexpr int TickMs = DrillClock::TickMs;
constexpr char16_t IdeographicSpace = 0x3000;
const QString StartPrompt = QStringLiteral("スペースキーで、練習スタート");
const QString CannotStart = QStringLiteral("練習がはじめられません。");
}  // namespace

DrillRunner::DrillRunner(Standing& standing, QObject* parent) : QObject(parent), standing_(standing) {
    auto makeTimer = [this](const char* name, int interval, void (DrillRunner::*tick)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        t->setTimerType(Qt::PreciseTimer);
        connect(t, &QTimer::timeout, this, tick);
        return t;
    };
    missMarkTimer_ = makeTimer("SeikaiTimer", MissMark::TickMs, &DrillRunner::missMarkTick);
    resultTimer_ = makeTimer("EndTimer", TickMs, &DrillRunner::resultTick);
    clockTimer_ = makeTimer("TypeTimer", TickMs, &DrillRunner::clockTick);
    hintTimer_ = makeTimer("HintTimer", HintDelayMs, &DrillRunner::hintTick);
    display_.time = TimeText::ClockZero;
    setKeyClockForTesting({});
}

DrillRunner::~DrillRunner() = default;

void DrillRunner::setKeyClockForTesting(std::function<qint64()> clock) {
    monotonic_.start();
    keyClock_ = clock ? std::move(clock) : [this] { return monotonic_.elapsed(); };
    keyMark_ = -1;
}

DrillRunner::State DrillRunner::state() const {
    if (phase_ == Phase::Finishing) return State::Finishing;
    if (missMark_.up()) return State::MissShown;
    return phase_ == Phase::Idle ? State::Idle : State::Running;
}

DrillDisplay& DrillRunner::changeDisplay() {
    markChanged();
    return display_;
}

void DrillRunner::markChanged() {
    dirty_ = true;
    if (depth_ > 0) return;
    dirty_ = false;
    emit changed();
}

void DrillRunner::tell(const QString& text) {
    besideABox([&] { emit message(text); });
}

void DrillRunner::besideABox(const std::function<void()>& show) {
    // A box shows over the display as it is: drawn first. The box runs an event loop
    // of its own, where each tick is an input that draws itself.
    const int depth = std::exchange(depth_, 0);
    if (std::exchange(dirty_, false)) emit changed();
    show();
    depth_ = depth;
}

// ---- inputs

void DrillRunner::windowShown() {
    const Input input(*this);
    hideFingerHints();
    display_.missMark = false;
    display_.ring = false;
    display_.shiftRing = false;
    resetToIdle();
}

void DrillRunner::setIdleDrill(Drill drill) {
    const Input input(*this);
    idleDrill_ = std::move(drill);
    if (idle()) display_.countText = idleDrill_.countText;
    markChanged();
}

void DrillRunner::backToIdle() {
    const Input input(*this);
    resetToIdle();
}

void DrillRunner::startNow(Drill drill) {
    const Input input(*this);
    if (!idle()) return;
    startDrill(drill);
}

void DrillRunner::setJudgeOptions(const JudgeOptions& options) { judgeOptions_ = options; }

void DrillRunner::setPreferredSpellings(const QStringList& spellings) {
    judgeOptions_.preferredSpellings = spellings;
    // The word on screen keeps what was typed; its guide follows the new choice.
    if (judge_) judge_->setPreferredSpellings(spellings);
}

void DrillRunner::keyPressed(KeyStroke key) {
    const Input input(*this);
    // A stroke made without a native keycode names its key by code only.
    if (!key.key) key.key = jisKeyWithVk(key.vk);
    hintTimer_->stop();
    checkLayout(key);
    // F1 help, F2 the record, F3 the weak keys' drill: each opens a window of its own,
    // whose buttons are inputs of their own.
    if (idle() && key.shift == 0 && key.vk >= Vk::F1 && key.vk <= Vk::F1 + 2) {
        const auto request = Request(key.vk - Vk::F1);
        besideABox([&] { emit asked(request); });
        markChanged();
        return;
    }
    // Tab and Esc carry no question's character, and with Alt a key types nothing:
    // none of them answers or misses anything.
    const bool typesNothing = key.vk == Vk::Tab || key.vk == Vk::Escape || (key.shift & ssAlt);
    if (!key.ch.isNull() && !typesNothing) judge(key);
    markChanged();
}

void DrillRunner::keyReleased(const KeyStroke& key) {
    const Input input(*this);
    // A held key repeats its press only: the release of a repeat is no release.
    if (key.autoRepeat) return;
    display_.ring = false;
    display_.shiftRing = false;
    hideFingerHints();
    if (idle() && key.vk == Vk::Space) startDrill(idleDrill_);
    markChanged();
}

void DrillRunner::checkLayout(KeyStroke& key) {
    if (!judgeByPosition_ && LayoutCheck::differs(key)) {
        judgeByPosition_ = true;
        tell(QStringLiteral(
            "キーボードの配列が日本語(JIS)になっていません。"
            "設定で「日本語」キーボードを選んでください"
            "（たとえば「設定」→「キーボード」の入力ソースに「日本語」を加えて、上にうつします）。\n"
            "それまでは、キーの位置で判定します。"));
    }
    if (judgeByPosition_) key.ch = LayoutCheck::byPosition(key);
}

// ---- judging

void DrillRunner::judge(const KeyStroke& stroke) {
    if (phase_ != Phase::Running || missMark_.up() || !judge_) return;
    const QChar c = stroke.ch;
    if (c == QLatin1Char(' ') || c == QChar(IdeographicSpace)) {
        showHint();
        return;
    }
    // Named before the judge moves on.
    const QString pressed = judge_->pressedName(stroke);
    const KeyJudge::Verdict verdict = judge_->judge(stroke);
    if (!verdict.right) {
        countMiss(verdict.key, pressed);
        return;
    }
    if (!verdict.key.isEmpty()) record_.noteRight(verdict.key, keyWait());
    showProgress();
    if (!verdict.questionDone) return;
    ++answered_;
    display_.answered = answered_;
    if (answered_ >= questions_)
        finishDrill();
    else
        ask(answered_);
}

void DrillRunner::countMiss(const QString& asked, const QString& pressed) {
    if (!asked.isEmpty()) record_.noteMiss(asked, pressed);
    ++misses_;
    display_.misses = misses_;
    display_.missMark = true;
    missMark_.show(*missMarkTimer_);
    markChanged();
}

void DrillRunner::missMarkTick() {
    const Input input(*this);
    if (!missMark_.tick(*missMarkTimer_)) return;
    display_.missMark = false;
    markChanged();
}

void DrillRunner::showHint() {
    const KanaHint hint = judge_->hint();
    display_.spot = hint.key;
    display_.shiftSpot = hint.shift;
    display_.ring = true;
    if (judge_->shiftNeeded()) display_.shiftRing = true;
    markChanged();
}

// ---- the hint that comes by itself

// Called as each question appears.
void DrillRunner::armHint() {
    keyMark_ = keyClock_();
    if (phase_ == Phase::Running) hintTimer_->start();
}

void DrillRunner::hintTick() {
    const Input input(*this);
    hintTimer_->stop();
    // As Space shows it: no miss, and the clock goes on.
    if (phase_ != Phase::Running || !judge_ || judge_->expectedKey().isEmpty()) return;
    showHint();
}

qint64 DrillRunner::keyWait() {
    const qint64 now = keyClock_();
    const qint64 waited = keyMark_ < 0 ? -1 : now - keyMark_;
    keyMark_ = now;
    return waited;
}

// ---- questions

void DrillRunner::startDrill(const Drill& drill) {
    drill_ = drill;
    resetClock();
    phase_ = Phase::Running;
    answered_ = 0;
    record_ = drill_.newResult();
    display_.helpEnabled = false;
    clock_.start(*clockTimer_);
    markChanged();
    emit started();

    display_.note = drill_.note;
    source_ = drill_.makeSource ? drill_.makeSource() : nullptr;
    judge_ = drill_.makeJudge ? drill_.makeJudge(judgeOptions_) : nullptr;
    QuestionSource::Refusal refusal;
    if (!source_ || !judge_ || !source_->prepare(refusal)) {
        if (!refusal.told.isEmpty()) tell(refusal.told);
        cancelDrillStart();
        if (refusal.cannotStart) tell(CannotStart);
        return;
    }
    questions_ = source_->count();
    display_.countText = QStringLiteral("/") + QString::number(questions_);
    if (questions_ <= 0) {
        cancelDrillStart();
        tell(CannotStart);
        return;
    }
    ask(0);
}

void DrillRunner::cancelDrillStart() {
    hideFingerHints();
    answered_ = 0;
    clockTimer_->stop();
    resetToIdle();
}

void DrillRunner::ask(int index) {
    question_ = source_->question(index);
    if (question_.keyAlone) {
        // Alone in the middle, as it is, never marked.
        clearQuestionLine();
        display_.line[8].text = question_.shown;
    } else {
        showOnQuestionLine(question_.shown);
    }
    armHint();
    judge_->begin(question_);
    showProgress();
}

void DrillRunner::showProgress() {
    display_.guideTyped = judge_->guideTyped();
    display_.guideRest = judge_->guideRest();
    markChanged();
    if (question_.keyAlone) return;
    const int done = judge_->done();
    const int length = int(question_.shown.size());
    for (int i = 0; i < length; ++i) {
        const int slot = firstSlot_ + i;
        if (slot < 1 || slot > 16) continue;
        display_.line[std::size_t(slot)].mark = i < done    ? SlotMark::Done
                                                : i == done ? SlotMark::Current
                                                            : SlotMark::Plain;
    }
}

void DrillRunner::clearQuestionLine() {
    for (int n = 1; n <= 16; ++n)
        display_.line[std::size_t(n)] = {};
    markChanged();
}

void DrillRunner::showOnQuestionLine(const QString& text) {
    clearQuestionLine();
    firstSlot_ = 1;
    // One slot per character the learner sees; a surrogate pair stays whole.
    QStringList shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            shown << text.mid(i, 2);
            ++i;
        } else {
            shown << QString(text.at(i));
        }
    }
    const int n = int(shown.size());
    if (n == 0 || n > 16) return;
    const int s = 8 - (n - 1) / 2;
    for (int i = 0; i < n; ++i)
        display_.line[std::size_t(s + i)].text = shown.at(i);
    firstSlot_ = s;
}

void DrillRunner::resetToIdle() {
    phase_ = Phase::Idle;
    showOnQuestionLine(StartPrompt);
    misses_ = 0;
    display_.misses = 0;
    display_.answered = 0;
    display_.time = TimeText::ClockZero;
    resetClock();
    display_.commandsEnabled = true;
    display_.helpEnabled = true;
    display_.note.clear();
    display_.guideTyped.clear();
    display_.guideRest.clear();
    hintTimer_->stop();
    // Back at idle the results are over: their timer left running would keep every
    // key of the next drill ignored.
    resultTimer_->stop();
    if (!idleDrill_.countText.isEmpty()) display_.countText = idleDrill_.countText;
    markChanged();
}

void DrillRunner::hideFingerHints() {
    display_.spot.finger = Finger::None;
    display_.shiftSpot.finger = Finger::None;
    markChanged();
}

void DrillRunner::resetClock() {
    clock_.reset();
    clockTimer_->stop();
    markChanged();
}

void DrillRunner::clockTick() {
    const Input input(*this);
    clockTimer_->stop();
    clock_.tick(*clockTimer_);
    display_.time = clock_.text();
    markChanged();
}
