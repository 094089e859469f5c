#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

#include "core/drill/drill_display.h"
#include "core/drill/drill_result.h"
#include "core/drill/drill_runner.h"
#include "core/keyboard/key_stroke.h"
#include "core/progress/learner_progress.h"
#include "core/progress/level_progress.h"

class SettingsMap;

// The practice window's drills, without a widget: the learner's standing and the one
// runner every drill shares. Keys, buttons and timer ticks go in, a DrillDisplay and
// signals come out. The drill Space starts is the catalogue's for the level and mode
// chosen.
class DrillSession : public QObject, private DrillRunner::Standing {
    Q_OBJECT
public:
    using State = DrillRunner::State;
    using Request = DrillRunner::Request;
    using ResultStep = DrillRunner::ResultStep;
    static constexpr ResultStep TellMisses = DrillRunner::TellMisses;
    static constexpr ResultStep TellTime = DrillRunner::TellTime;
    static constexpr ResultStep RankTime = DrillRunner::RankTime;
    static constexpr ResultStep Announced = DrillRunner::Announced;
    static constexpr int MissMarkTicks = DrillRunner::MissMarkTicks;
    static constexpr int HintDelayMs = DrillRunner::HintDelayMs;

    // The settings are the program's, made once at start-up; the session keeps them.
    explicit DrillSession(SettingsMap& settings, QObject* parent = nullptr);
    ~DrillSession() override;

    // ---- what it shows, and where the drill is
    const DrillDisplay& display() const { return runner_->display(); }
    State state() const { return runner_->state(); }
    bool waitingForStart() const { return runner_->idle(); }
    InputMode mode() const { return progress_.mode(); }
    // The level in use: 0 Sirouto, 1 Syodan, 2 Sihan, 3 Meijin.
    int level() const { return progress_.level(); }
    // The drill running is にがて練習.
    bool isWeakDrill() const { return !runner_->idle() && runner_->drill().weak; }
    // The system's layout is not a JIS one: keys are judged by where they are.
    bool judgesByPosition() const { return runner_->judgesByPosition(); }
    // Seconds of the result sequence so far (0 before its first tick).
    int resultSecond() const { return runner_->resultSecond(); }
    SettingsMap& settings() const { return settings_; }
    DrillRunner& runner() const { return *runner_; }
    void setKeyClockForTesting(std::function<qint64()> clock) {
        runner_->setKeyClockForTesting(std::move(clock));
    }

    // ---- inputs
    void windowShown();
    void windowClosing();  // throws PicoError when the settings cannot be written
    void keyPressed(const KeyStroke& key) { runner_->keyPressed(key); }
    void keyReleased(const KeyStroke& key) { runner_->keyReleased(key); }
    void selectMode(InputMode mode);  // RomaBtn, KanaBtn, RomajiBtn and their ".." buttons
    void nextLevel();
    void restart();
    // Which level labels are open, read again (as the information dialog opens).
    void refreshOpenLevels();
    void saveDialogPage(int page);  // throws PicoError
    // The spellings the romaji guide shows first, as chosen in the information dialog.
    void saveRomajiPreferences(const QStringList& spellings);  // throws PicoError
    // The sounds chosen in the information dialog.
    void saveSoundChoices(const SoundChoices& choices);  // throws PicoError
    // にがて練習: a drill aimed at `focus`, the keys of the current mode named as the
    // record names them (romaji: letters). Starts at once from idle; not ranked.
    void startWeakDrill(const QStringList& focus);
    // Any other drill (a lesson of the course), at once from idle, with the learner's
    // spellings.
    void startDrill(Drill drill);
    // The timers' ticks.
    void missMarkTick() { runner_->missMarkTick(); }
    void clockTick() { runner_->clockTick(); }
    void resultTick() { runner_->resultTick(); }
    void hintTick() { runner_->hintTick(); }

signals:
    // The display changed; draw it.
    void changed();
    // An information box ("情報", OK) to show now; the display is drawn first.
    void message(const QString& text);
    // A settings write failed where the drill must go on; report it as an error.
    void writeFailed(const QString& text);
    // A drill started: the window gives the keyboard focus back to its panel.
    void started();
    // A drill ended, with every key asked and missed: for the learner's record.
    void drillFinished(const DrillResult& drill);
    // F1 (help), F2 (the record), F3 (にがて練習 in the current mode) or F4 (the course)
    // while idle.
    void asked(DrillSession::Request request);
    // A right key, a miss, the end or a new best time, for the sound player.
    void soundCue(SoundCue cue);

private:
    bool wouldBeBest(const Drill& drill, int seconds) const override;
    Cleared keepTime(const Drill& drill, int seconds) override;
    // The level and mode chosen: their drill for Space, their column and lamps.
    void showStanding();

    SettingsMap& settings_;
    LearnerProgress progress_;
    DrillRunner* runner_ = nullptr;
};
