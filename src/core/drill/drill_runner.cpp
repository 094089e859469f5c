#include "core/drill/drill_runner.h"

#include <QTimer>
#include <utility>

#include "core/drill/drill_measures.h"
#include "core/drill/layout_check.h"
#include "core/drill/question_line.h"
#include "core/drill/ranking.h"
#include "core/drill/time_text.h"
#include "core/keyboard/jis_keyboard.h"
#include "core/settings/pico_error.h"

namespace {
constexpr int TickMs = DrillClock::TickMs;
constexpr char16_t IdeographicSpace = 0x3000;
const QString StartPrompt = QStringLiteral("スペースキーで、練習スタート");
const QString CannotStart = QStringLiteral("練習がはじめられません。");

// Ctrl with the + key (Shift and ; on a JIS keyboard, so ; alone as well), = or the
// keypad's +: 1; with - or the keypad's -: -1; else 0.
int sizeStep(const KeyStroke& key) {
    if (!(key.shift & ssCtrl) || (key.shift & ssAlt)) return 0;
    if (key.vk == Vk::Add || key.vk == Vk::Semicolon || key.ch == u'+' || key.ch == u'=') return 1;
    if (key.vk == Vk::Minus) return key.shifted() ? 1 : -1;  // Shift and - is = there
    if (key.vk == Vk::Subtract || key.ch == u'-') return -1;
    return 0;
}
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
}

DrillRunner::~DrillRunner() = default;

void DrillRunner::setKeyClockForTesting(std::function<qint64()> clock) {
    keyWait_.setClock(std::move(clock));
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
    display_.measures.reset();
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
    display_.measures.reset();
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
    // F1 help, F2 the record, F3 the weak keys' drill, F4 the course, F5 sentences: each
    // opens a window of its own, whose buttons are inputs of their own.
    if (idle() && key.shift == 0 && key.vk >= Vk::F1 && key.vk <= Vk::F1 + 4) {
        const auto request = Request(key.vk - Vk::F1);
        besideABox([&] { emit asked(request); });
        markChanged();
        return;
    }
    // A drill running is never resized: the keys count for nothing then. A held key
    // steps once.
    if (const int step = sizeStep(key)) {
        if (idle() && !key.autoRepeat)
            besideABox([&] { emit asked(step > 0 ? Request::Larger : Request::Smaller); });
        armHint();
        markChanged();
        return;
    }
    // Tab and Esc carry no question's character, and with Alt a key types nothing:
    // none of them answers or misses anything.
    const bool typesNothing = key.vk == Vk::Tab || key.vk == Vk::Escape || (key.shift & ssAlt);
    if (!key.ch.isNull() && !typesNothing) judge(key);
    armHint();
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
    // A key shown at once stays shown, whichever key was let go.
    else if (phase_ == Phase::Running && judge_ && question_.hintAtOnce && !judge_->expectedKey().isEmpty())
        showHint();
    markChanged();
}

void DrillRunner::checkLayout(KeyStroke& key) {
    if (!judgeByPosition_ && LayoutCheck::differs(key)) {
        judgeByPosition_ = true;
        tell(LayoutCheck::notice());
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
        emit soundCue(SoundCue::Miss);
        return;
    }
    missedLast_ = false;
    ++record_.rightKeys;
    if (!verdict.key.isEmpty()) record_.noteRight(verdict.key, keyWait_.rightKey());
    showProgress();
    // The last key sounds the end instead.
    if (!verdict.questionDone || answered_ + 1 < questions_) emit soundCue(SoundCue::RightKey);
    if (!verdict.questionDone) return;
    ++answered_;
    display_.answered = answered_;
    charactersBefore_ += question_.charactersDone(judge_->done());
    if (answered_ >= questions_)
        finishDrill();
    else
        ask(answered_);
}

void DrillRunner::countMiss(const QString& asked, const QString& pressed) {
    if (!asked.isEmpty()) record_.noteMiss(asked, pressed);
    ++misses_;
    missedLast_ = true;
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

// As each question appears and after each key: a learner stuck anywhere in a word, or
// one who has just missed and is likely looking for the key, gets it by itself.
void DrillRunner::armHint() {
    if (phase_ == Phase::Running) hintTimer_->start(missedLast_ ? HintAfterMissMs : HintDelayMs);
}

void DrillRunner::hintTick() {
    const Input input(*this);
    hintTimer_->stop();
    // As Space shows it: no miss, and the clock goes on.
    if (phase_ != Phase::Running || !judge_ || judge_->expectedKey().isEmpty()) return;
    showHint();
}

// ---- questions

void DrillRunner::startDrill(const Drill& drill) {
    drill_ = drill;
    resetClock();
    phase_ = Phase::Running;
    answered_ = 0;
    charactersBefore_ = 0;
    record_ = drill_.newResult();
    display_.measures.reset();
    display_.helpEnabled = false;
    clock_.start(*clockTimer_);
    startedMs_ = keyWait_.now();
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
        QuestionLine::clear(display_.line);
        display_.line[8].text = question_.shown;
    } else {
        showOnQuestionLine(question_.shown);
    }
    keyWait_.questionShown();
    missedLast_ = false;
    armHint();
    judge_->begin(question_);
    if (question_.hintAtOnce) showHint();
    showProgress();
}

void DrillRunner::showProgress() {
    display_.guideTyped = judge_->guideTyped();
    display_.guideRest = judge_->guideRest();
    if (!question_.reading.isEmpty()) {
        const int done = judge_->done();
        display_.sentence = {question_.shown, question_.shownDone(done), question_.reading,
                             question_.readingDone(done)};
    }
    markChanged();
    if (!question_.keyAlone)
        QuestionLine::mark(display_.line, firstSlot_, int(question_.shown.size()),
                           question_.shownDone(judge_->done()));
}

void DrillRunner::showOnQuestionLine(const QString& text) {
    firstSlot_ = QuestionLine::show(display_.line, text);
    markChanged();
}

void DrillRunner::resetToIdle() {
    phase_ = Phase::Idle;
    display_.measuresBefore = true;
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
    display_.sentence = {};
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
    // A drill of a fixed time ends at it, wherever the learner is.
    if (phase_ == Phase::Running && drill_.timeLimitSeconds > 0 &&
        clock_.seconds() >= drill_.timeLimitSeconds)
        finishDrill();
}

// ---- the end of a drill: the result sequence, the best time and the record

void DrillRunner::countCharacters() {
    if (!drill_.rankedByCharacters) return;
    // A question left in the middle counts what of its text was typed.
    const bool midQuestion = judge_ && phase_ == Phase::Running && answered_ < questions_;
    record_.characters = charactersBefore_ + (midQuestion ? question_.charactersDone(judge_->done()) : 0);
}

void DrillRunner::finishDrill() {
    countCharacters();
    emit soundCue(SoundCue::DrillEnd);
    hideFingerHints();
    answered_ = 0;
    resultSecond_ = 0;
    showOnQuestionLine(QStringLiteral("おしまい"));
    display_.guideTyped.clear();
    display_.guideRest.clear();
    display_.sentence = {};
    clockTimer_->stop();
    hintTimer_->stop();
    record_.when = QDateTime::currentDateTime();
    record_.elapsedMs = qMax<qint64>(0, keyWait_.now() - startedMs_);
    // A drill of a fixed time lasted its time, whatever the tick that ended it was late by.
    if (drill_.timeLimitSeconds > 0)
        record_.elapsedMs = qMin(record_.elapsedMs, qint64(drill_.timeLimitSeconds) * 1000);
    phase_ = Phase::Finishing;
    display_.commandsEnabled = false;
    display_.helpEnabled = false;
    record_.seconds = clock_.seconds();
    record_.misses = misses_;
    // Each second the clock counted has passed: never less than those, also where the
    // clock's ticks and the key clock are driven apart (a test's).
    record_.elapsedMs = qMax(record_.elapsedMs, qint64(record_.seconds) * 1000);
    resultTimer_->setInterval(TickMs);
    resultTimer_->start();
    markChanged();
}

void DrillRunner::resultTick() {
    const Input input(*this);
    resultTimer_->stop();
    display_.commandsEnabled = false;
    display_.helpEnabled = false;
    ++resultSecond_;
    if (resultSecond_ == TellMisses) {
        showOnQuestionLine(QStringLiteral("まちがい数　") + QString::number(misses_) + QStringLiteral("回"));
        display_.measures = measuresOf(record_);
        display_.measuresBefore = false;
    }
    if (resultSecond_ == TellTime) {
        // What the eighth tick will do with the time is said now, never left unsaid.
        QString tail;
        if (!drill_.ranked) {
            // Never among the best times: nothing to say about them.
        } else if (!rankable()) {
            display_.note = drill_.rankedByCharacters
                                ? QStringLiteral("（正確率が%1%にとどかないので、ベストには入りません）")
                                      .arg(RankedAccuracyPercent)
                                : QStringLiteral("（ミスが５回をこえたので、ベストタイムには入りません）");
        } else if (standing_.wouldBeBest(drill_, record_)) {
            tail = QStringLiteral("　新記録！");
            emit soundCue(SoundCue::NewBest);
        }
        // A drill ranked by its speed tells that, not its time.
        const QString figure = drill_.rankedByCharacters ? charactersPerMinuteText(measuresOf(record_))
                                                         : QStringLiteral("タイム　") + display_.time;
        showOnQuestionLine(figure + tail);
    }
    if (resultSecond_ == RankTime) {
        rankTime();
        return;
    }
    if (resultSecond_ == Announced) {
        resetToIdle();
        return;
    }
    resultTimer_->start();
    markChanged();
}

bool DrillRunner::rankable() const {
    if (!drill_.rankedByCharacters) return rankedWith(misses_);
    const int percent = accuracyPercent(measuresOf(record_));
    return percent >= RankedAccuracyPercent;
}

void DrillRunner::rankTime() {
    if (!drill_.ranked || !rankable()) {
        recordDrill(false);
        resetToIdle();
        return;
    }
    Standing::Cleared cleared;
    try {
        cleared = standing_.keepResult(drill_, record_);
    } catch (const PicoError& e) {
        // The record says ranked only for a best time that was kept.
        recordDrill(false);
        // Reported like any other failed write, but the sequence must not stop
        // here: the buttons would stay locked and the window stuck.
        besideABox([&] { emit writeFailed(e.message()); });
        resetToIdle();
        return;
    }
    recordDrill(true);
    markChanged();
    if (!cleared.message.isEmpty()) tell(cleared.message);
    if (cleared.announcement.isEmpty()) {
        resetToIdle();
        return;
    }
    showOnQuestionLine(cleared.announcement);
    resultTimer_->start();
    markChanged();
}

void DrillRunner::recordDrill(bool ranked) {
    record_.seconds = clock_.seconds();
    record_.misses = misses_;
    record_.ranked = ranked;
    if (!record_.when.isValid()) record_.when = QDateTime::currentDateTime();
    emit drillFinished(record_);
}
