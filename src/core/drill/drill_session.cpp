#include "core/drill/drill_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QTimer>
#include <algorithm>

#include "core/drill/question_file.h"
#include "core/drill/random_source.h"
#include "core/drill/ranking.h"
#include "core/drill/time_text.h"
#include "core/keyboard/key_tables.h"
#include "core/settings/ini_gt.h"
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

QStringList characters(const QString& text) {
    QStringList out;
    out.reserve(text.size());
    for (QChar c : text) out.append(QString(c));
    return out;
}

// Aims the clock's next tick at the next whole second of the drill, counted from its
// start, so that handling time and timer slack never add up over a long drill. Aiming
// at the tick number rather than at the elapsed time keeps a tick that fires a hair
// early from being followed by a second one at once.
void armClock(QTimer* timer, const QElapsedTimer& drillClock, int ticksSoFar) {
    int interval = TickMs;
    if (drillClock.isValid()) {
        const qint64 due = qint64(ticksSoFar + 1) * TickMs - drillClock.elapsed();
        interval = int(std::clamp<qint64>(due, 0, TickMs * 2));
    }
    timer->setInterval(interval);
    timer->start();
}

}  // namespace

DrillSession::DrillSession(TIniGT& ini, QObject* parent)
    : QObject(parent), ini_(ini), settings_(new SettingsMap(ini)) {
    auto makeTimer = [this](const char* name, int interval, void (DrillSession::*tick)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        t->setTimerType(Qt::PreciseTimer);
        connect(t, &QTimer::timeout, this, tick);
        return t;
    };
    SeikaiTimer = makeTimer("SeikaiTimer", 500, &DrillSession::SeikaiTimerTimer);
    EndTimer = makeTimer("EndTimer", TickMs, &DrillSession::EndTimerTimer);
    TypeTimer = makeTimer("TypeTimer", TickMs, &DrillSession::TypeTimerTimer);
    display_.time = TimeText::ClockZero;
}

DrillSession::~DrillSession() { delete settings_; }

DrillSession::State DrillSession::state() const {
    if (phase_ == Phase::Finishing) return State::Finishing;
    if (SeikaiTimer->isActive()) return State::MissShown;
    return phase_ == Phase::Idle ? State::Idle : State::Running;
}

void DrillSession::setRunningForTesting(bool running) { phase_ = running ? Phase::Running : Phase::Idle; }

void DrillSession::tell(const QString& text) {
    emit changed();
    emit message(text);
}

// ---- lifecycle

void DrillSession::FormShow() {
    switch (settings_->levelMode()) {
    case 2: LevelIndex = 1; break;
    case 3: LevelIndex = 2; break;
    case 4: LevelIndex = 3; break;
    default: LevelIndex = 0; break;
    }
    display_.mode = settings_->keyModeRoma() ? TInputMode::Roma : TInputMode::Kana;
    f_.ExeDir = QDir::toNativeSeparators(QFileInfo(Platform::programFilePath()).absolutePath());

    HideFingerHints();
    display_.missMark = false;
    display_.ring = false;
    display_.shiftRing = false;

    ResetToIdle();
    setInputModeDisplay(display_.mode);
    ProgramRandom::seed(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
    RefreshLevelDisplay();
    emit changed();
}

void DrillSession::FormClose() {
    const int level = LevelIndex <= 3 ? LevelIndex + 1 : 1;
    settings_->saveLevelMode(level);
    settings_->saveKeyModeRoma(isRoma());
    f_.KeyLines.clear();
    f_.PendingKeys.clear();
    f_.KanaLines.clear();
    f_.PendingKana.clear();
}

void DrillSession::setInputModeDisplay(TInputMode mode) { display_.mode = mode; }

// ---- question line

void DrillSession::ClearQuestionLine() {
    for (int n = 1; n <= 16; ++n) display_.line[std::size_t(n)] = {};
}

void DrillSession::ShowOnQuestionLine(const QString& text) {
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
    for (int i = 0; i < n; ++i) display_.line[std::size_t(s + i)].text = f_.PendingKeys.at(i);
    f_.LinePos = s;
}

void DrillSession::MarkCurrentSlot() {
    if (f_.LinePos >= 1 && f_.LinePos <= 16) display_.line[std::size_t(f_.LinePos)].mark = SlotMark::Current;
}

void DrillSession::MarkSlotDone() {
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
    f_.ShiftedKeyText.clear();
    display_.commandsEnabled = true;
    display_.helpEnabled = true;
    emit changed();
}

void DrillSession::HideFingerHints() { display_.spot.finger = 0; }

void DrillSession::ResetClock() {
    f_.Minutes = 0;
    f_.Seconds = 0;
    f_.TotalSeconds = 0;
    TypeTimer->stop();
}

// ---- levels and modes

int DrillSession::HighestClearedLevel() {
    const LevelProgress progress = evaluateProgress(ini_);
    display_.level.open = progress.open;
    return progress.rank;
}

void DrillSession::RefreshLevelDisplay() {
    LevelDisplay& d = display_.level;
    d.level = -1;
    HighestClearedLevel();
    d.romaCleared = false;
    d.kanaCleared = false;

    QString description;
    QString name;
    std::array<int, 3> ranks{0, 0, 0};
    if (isValidLevel(LevelIndex)) {
        const LevelInfo& level = levelInfo(LevelIndex);
        const RankingReader read = rankingReader(ini_);
        description = level.description;
        name = level.name;
        d.targetText = level.targetText;
        d.level = LevelIndex;
        d.romaCleared = isModeCleared(read, LevelIndex, TInputMode::Roma);
        d.kanaCleared = isModeCleared(read, LevelIndex, TInputMode::Kana);
        display_.countText = questionCount(LevelIndex, display_.mode);
        ranks = readBestTimes(read, drillId(LevelIndex, display_.mode));
    }

    QString title = description;
    if (isRoma())
        title += d.romaCleared ? QStringLiteral(" --- 英数入力 クリア済み ---") : QStringLiteral(" --- 英数入力 ---");
    else
        title += d.kanaCleared ? QStringLiteral(" --- カナ入力 クリア済み ---") : QStringLiteral(" --- カナ入力 ---");
    if (d.romaCleared && d.kanaCleared) title += QStringLiteral("　★★★　") + name + QStringLiteral("クリア　★★★");
    d.title = title;

    // A later place never shows while an earlier one is empty.
    bool earlierEmpty = false;
    for (int i = 0; i < 3; ++i) {
        earlierEmpty = earlierEmpty || ranks[std::size_t(i)] == 0;
        d.rankTexts[std::size_t(i)] = earlierEmpty ? TimeText::EmptyPlace : FormatRankTime(ranks[std::size_t(i)]);
    }
    emit changed();
}

void DrillSession::selectMode(TInputMode mode) {
    setInputModeDisplay(mode);
    ResetToIdle();
    f_.AnswerCount = 0;
    RefreshLevelDisplay();
}

void DrillSession::KirikaeBtnClick() {
    ResetToIdle();
    f_.AnswerCount = 0;
    LevelProgress progress;
    progress.rank = HighestClearedLevel();
    progress.open = display_.level.open;
    LevelIndex = std::uint8_t(nextLevelIndex(LevelIndex, progress));
    RefreshLevelDisplay();
}

void DrillSession::RestartBtnClick() {
    ResetToIdle();
    f_.AnswerCount = 0;
    RefreshLevelDisplay();
}

InfoContent DrillSession::infoContent() {
    InfoContent c;
    c.page = settings_->dialogPage();
    for (int level = 0; level < LevelCount; ++level)
        for (TInputMode mode : {TInputMode::Roma, TInputMode::Kana})
            c.best[std::size_t(level * 2 + (mode == TInputMode::Kana ? 1 : 0))] =
                settings_->bestTimes(drillId(level, mode));
    c.rank = HighestClearedLevel();
    emit changed();
    return c;
}

void DrillSession::saveDialogPage(int page) { settings_->saveDialogPage(page); }

// ---- keys

void DrillSession::keyPressed(const KeyStroke& key) {
    FormKeyDown(key.vk, key.shift);
    // Tab and Esc carry no question's character, and with Alt a key types nothing:
    // none of them answers or misses anything.
    const bool typesNothing = key.vk == Vk::Tab || key.vk == Vk::Escape || (key.shift & ssAlt);
    if (!key.ch.isNull() && !typesNothing) FormKeyPress(key.ch);
    emit changed();
}

void DrillSession::keyReleased(const KeyStroke& key) {
    // A held key repeats its press only: the release of a repeat is no release.
    if (key.autoRepeat) return;
    FormKeyUp(key.vk, key.shift);
    emit changed();
}

void DrillSession::FormKeyDown(std::uint16_t key, TShiftState shift) {
    f_.ShiftedKeyText.clear();
    if (display_.mode != TInputMode::Kana) return;
    const QString held = ShiftStateText(shift);
    if (!held.isEmpty()) f_.ShiftedKeyText = VirtualKeyName(key).toLower() + held;
}

void DrillSession::FormKeyUp(std::uint16_t key, TShiftState) {
    display_.ring = false;
    display_.shiftRing = false;
    HideFingerHints();
    if (WaitingForStart() && VirtualKeyName(key) == QLatin1String("vk_Space")) startDrill();
}

void DrillSession::startDrill() {
    ResetClock();
    phase_ = Phase::Running;
    f_.AnswerCount = 0;
    display_.helpEnabled = false;
    startClock();
    emit started();

    if (LevelIndex <= 1) {
        if (isRoma())
            NextAbcCharacter();
        else
            NextKanaCharacter();
        return;
    }
    if (LevelIndex > 3) return;

    display_.countText = questionCount(LevelIndex, display_.mode);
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

void DrillSession::FormKeyPress(QChar c) {
    if (WaitingForStart() || EndTimer->isActive() || SeikaiTimer->isActive()) return;

    if (c == QLatin1Char(' ') || c == QChar(IdeographicSpace)) {
        ShowFingerHint();
        display_.ring = true;
        if (display_.mode == TInputMode::Kana && f_.ShiftNeeded) display_.shiftRing = true;
        return;
    }

    // In kana mode a modifier is only right on a small kana.
    if (!f_.ShiftNeeded && !f_.ShiftedKeyText.isEmpty()) {
        f_.ShiftedKeyText.clear();
        CountMiss();
        return;
    }

    if (display_.mode == TInputMode::Kana && f_.ShiftNeeded) {
        // The character Shift produces depends on the layout; the key and the held
        // modifiers do not.
        if (f_.ShiftedKeyText.isEmpty()) {
            CountMiss();
        } else if (f_.ShiftedKeyText != f_.TargetKey + QLatin1String(" ssShift")) {
            f_.ShiftedKeyText.clear();
            CountMiss();
        } else {
            f_.ShiftedKeyText.clear();
            wordStep();
        }
        return;
    }

    const bool right = sameKey(c, f_.TargetKey);
    if (LevelIndex <= 1) {
        if (!right) {
            CountMiss();
            return;
        }
        display_.answered = f_.AnswerCount;
        if (display_.mode == TInputMode::Kana)
            NextKanaCharacter();
        else
            NextAbcCharacter();
    } else if (LevelIndex <= 3) {
        if (right)
            wordStep();
        else
            CountMiss();
    }
}

void DrillSession::wordStep() {
    MarkSlotDone();
    ++f_.LinePos;
    if (!f_.PendingKeys.isEmpty()) {
        AdvanceToNextKey();
        return;
    }

    ++f_.AnswerCount;
    display_.answered = f_.AnswerCount;
    if (f_.AnswerCount == levelInfo(LevelIndex).wordsPerDrill) {
        FinishDrill();
        return;
    }
    PickNextWord();
    AdvanceToNextKey();
}

void DrillSession::AdvanceToNextKey() {
    if (display_.mode == TInputMode::Kana) {
        if (f_.PendingKeys.isEmpty() || f_.PendingKana.isEmpty()) return;
        f_.TargetKey = f_.PendingKeys.takeFirst();
        f_.ShiftNeeded = isSmallKana(f_.PendingKana.takeFirst());
    } else {
        if (f_.PendingKeys.isEmpty()) return;
        f_.TargetKey = f_.PendingKeys.takeFirst();
        f_.ShiftNeeded = false;
    }
    MarkCurrentSlot();
}

void DrillSession::CountMiss() {
    f_.TickCount = 0;
    ++f_.MissCount;
    display_.misses = f_.MissCount;
    display_.missMark = true;
    SeikaiTimer->start();
}

void DrillSession::SeikaiTimerTimer() {
    SeikaiTimer->stop();
    ++f_.TickCount;
    if (f_.TickCount == 2) {
        f_.TickCount = 0;
        display_.missMark = false;
        emit changed();
        return;
    }
    SeikaiTimer->start();
}

void DrillSession::ShowFingerHint() {
    display_.spot = hintSpotFor(f_.TargetKey, display_.mode);
}

// ---- single-key drills: one question in slot 8 at a time

void DrillSession::NextAbcCharacter() {
    f_.TargetKey.clear();
    f_.ShiftNeeded = false;
    ClearQuestionLine();
    phase_ = Phase::Running;
    display_.countText = questionCount(0, TInputMode::Roma);

    if (f_.AnswerCount >= AbcQuestionCount) {
        FinishDrill();
        return;
    }

    int index = 0;
    switch (LevelIndex) {
    case 0: index = f_.AnswerCount; break;  // "/" (the 47th entry) is only ever asked at random
    case 1: index = ProgramRandom::below(static_cast<int>(AbcKeyTable().size())); break;
    default: return;
    }
    f_.TargetKey = AbcKeyTable()[static_cast<std::size_t>(index)];
    ++f_.AnswerCount;
    display_.line[8].text = f_.TargetKey;
}

void DrillSession::NextKanaCharacter() {
    f_.TargetKey.clear();
    f_.ShiftNeeded = false;
    ClearQuestionLine();
    phase_ = Phase::Running;
    display_.countText = questionCount(0, TInputMode::Kana);

    if (f_.AnswerCount >= KanaQuestionCount) {
        FinishDrill();
        return;
    }

    int index = 0;
    switch (LevelIndex) {
    case 0: index = f_.AnswerCount; break;
    case 1: index = ProgramRandom::below(static_cast<int>(KanaKeyTable().size())); break;
    default: return;
    }
    const KanaKey& pair = KanaKeyTable()[static_cast<std::size_t>(index)];
    f_.TargetKey = pair.key;
    ++f_.AnswerCount;
    display_.line[8].text = pair.kana;
}

// ---- word drills: one question file per drill, a random word each time

bool DrillSession::LoadQuestionFile(const QString& modeWord) {
    const QStringList candidates = findQuestionFiles(modeWord, QDir::currentPath(), f_.ExeDir);
    if (candidates.isEmpty()) {
        tell(QStringLiteral("問題ファイルが見つかりません。"));
        CancelDrillStart();
        return false;
    }

    const QString chosen = candidates.at(ProgramRandom::below(static_cast<int>(candidates.size())));
    f_.KeyLines.clear();
    f_.KanaLines.clear();

    // A file we cannot read gets the same answer as one without questions: the
    // learner can do nothing else about either.
    QFile file(chosen);
    QByteArray content;
    bool readable = file.open(QIODevice::ReadOnly);
    if (readable) {
        content = file.readAll();
        readable = file.error() == QFileDevice::NoError;
    }
    QuestionList questions;
    if (readable) questions = parseQuestionFile(content, modeWord);

    if (!readable || !questions.hadAnyLine || questions.keyLines.isEmpty()) {
        tell(QStringLiteral("問題ファイルが正常ではありません。"));
        CancelDrillStart();
        return false;
    }

    f_.KeyLines = questions.keyLines;
    f_.KanaLines = questions.kanaLines;
    return true;
}

void DrillSession::PickNextWord() {
    const bool roma = isRoma();
    if (f_.KeyLines.isEmpty() || (!roma && f_.KanaLines.size() != f_.KeyLines.size())) {
        // Leave nothing behind that could be taken for the keys of a word.
        f_.PendingKeys.clear();
        f_.PendingKana.clear();
        tell(QStringLiteral("練習が続けられません。"));
        return;
    }

    const int k = ProgramRandom::below(static_cast<int>(f_.KeyLines.size()));
    ShowOnQuestionLine(roma ? f_.KeyLines.at(k) : f_.KanaLines.at(k));
    f_.PendingKeys = characters(f_.KeyLines.at(k));
    if (!roma) f_.PendingKana = characters(f_.KanaLines.at(k));
}

void DrillSession::CancelDrillStart() {
    HideFingerHints();
    f_.AnswerCount = 0;
    f_.TickCount = 0;
    TypeTimer->stop();
    ResetToIdle();
}

// ---- the clock, the result sequence and the best times

void DrillSession::startClock() {
    drillClock_.start();
    armClock(TypeTimer, drillClock_, f_.TotalSeconds);
}

void DrillSession::TypeTimerTimer() {
    TypeTimer->stop();
    ++f_.Seconds;
    ++f_.TotalSeconds;
    if (f_.Seconds == 60) {
        ++f_.Minutes;
        f_.Seconds = 0;
    }
    display_.time = TimeText::clock(f_.Minutes, f_.Seconds);
    armClock(TypeTimer, drillClock_, f_.TotalSeconds);
    emit changed();
}

void DrillSession::FinishDrill() {
    HideFingerHints();
    f_.AnswerCount = 0;
    f_.TickCount = 0;
    ShowOnQuestionLine(QStringLiteral("おしまい"));
    TypeTimer->stop();
    phase_ = Phase::Finishing;
    display_.commandsEnabled = false;
    display_.helpEnabled = false;
    EndTimer->setInterval(TickMs);
    EndTimer->start();
}

void DrillSession::EndTimerTimer() {
    EndTimer->stop();
    display_.commandsEnabled = false;
    display_.helpEnabled = false;
    ++f_.TickCount;
    if (f_.TickCount == 2)
        ShowOnQuestionLine(QStringLiteral("まちがい数　") + QString::number(f_.MissCount) + QStringLiteral("回"));
    if (f_.TickCount == 5) ShowOnQuestionLine(QStringLiteral("タイム　") + display_.time);

    if (f_.TickCount == 8) {
        if (f_.MissCount > 5) {
            ResetToIdle();
            return;
        }
        try {
            UpdateRanking(drillId(LevelIndex, display_.mode));
        } catch (const PicoError& e) {
            // Reported like any other failed write, but the sequence must not stop
            // here: the buttons would stay locked and the window stuck.
            emit changed();
            emit writeFailed(e.message());
            ResetToIdle();
            return;
        }
        const bool wasLit1 = display_.level.romaCleared;
        const bool wasLit2 = display_.level.kanaCleared;
        RefreshLevelDisplay();
        const bool lit1 = display_.level.romaCleared;
        const bool lit2 = display_.level.kanaCleared;
        if (wasLit1 && wasLit2) {
            ResetToIdle();
            return;
        }
        QString announcement;
        if (lit1 && !wasLit1) announcement = QStringLiteral("英数で入力をクリア");
        if (lit2 && !wasLit2) announcement = QStringLiteral("カナで入力をクリア");
        if (lit1 && lit2) {
            const LevelInfo& level = levelInfo(LevelIndex);
            announcement = level.clearAnnouncement;
            tell(level.clearMessage);
        }
        if (announcement.isEmpty()) {
            ResetToIdle();
            return;
        }
        ShowOnQuestionLine(announcement);
        EndTimer->start();
        emit changed();
        return;
    }
    if (f_.TickCount == 12) {
        ResetToIdle();
        return;
    }
    EndTimer->start();
    emit changed();
}

void DrillSession::UpdateRanking(const QString& drill) {
    std::array<int, 3> best = settings_->bestTimes(drill);
    if (!insertRankTime(best, f_.TotalSeconds)) return;
    settings_->saveBestTimes(drill, best);
}
