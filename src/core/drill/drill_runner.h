#pragma once
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/drill/drill.h"
#include "core/drill/drill_clock.h"
#include "core/drill/drill_display.h"
#include "core/drill/drill_result.h"
#include "core/drill/key_wait.h"
#include "core/drill/miss_mark.h"
#include "core/sound/sound_cue.h"

class QTimer;

// What every drill has, whatever it asks and however its keys are judged: idle, running,
// the miss mark, the result sequence, the clock, the hint that comes by itself, the
// layout check, one draw per input and the tallies for the record. Its timers are
// children named SeikaiTimer (the miss mark), TypeTimer (the clock), EndTimer (the
// result sequence) and HintTimer; each calls its tick below, as a test may too.
class DrillRunner : public QObject {
    Q_OBJECT
public:
    // Idle until Space comes up, Running while keys are judged, Finishing while the
    // results are told. MissShown: the miss mark is up over any of them, and keys are
    // ignored.
    enum class State { Idle, Running, MissShown, Finishing };
    // The steps of the result sequence, in seconds from the last key; it ends after
    // the last one.
    enum ResultStep { TellMisses = 2, TellTime = 5, RankTime = 8, Announced = 12 };
    // F1 .. F5 while idle: a window of its own; Ctrl with + or - while idle: the windows
    // larger or smaller. F1 .. F5 come first, in the order of their keys.
    enum class Request { Info, Record, WeakDrill, Course, Sentences, Larger, Smaller };
    Q_ENUM(Request)
    static constexpr int MissMarkTicks = MissMark::Ticks;
    // A drill ranked by characters a minute enters the best only with this share of
    // its keys right (the number of misses grows with its length).
    static constexpr int RankedAccuracyPercent = 95;
    // Five seconds without a key, wherever the learner is in the question: the hint
    // comes by itself; after a miss it comes sooner. Each key starts the wait over.
    static constexpr int HintDelayMs = 5000;
    static constexpr int HintAfterMissMs = 2000;

    // What the result sequence asks of whoever keeps the learner's standing.
    class Standing {
    public:
        // What a kept time cleared: a line for the question line and a box; either empty.
        struct Cleared {
            QString announcement;
            QString message;
        };
        virtual ~Standing() = default;
        // The time would be the drill's new best.
        virtual bool wouldBeBest(const Drill& drill, int seconds) const = 0;
        // Enters the time among the drill's best times; throws PicoError when it cannot
        // be written.
        virtual Cleared keepTime(const Drill& drill, int seconds) = 0;
        // The same from the whole result, for a standing that ranks by more than the
        // time (characters a minute): by its time unless overridden.
        virtual bool wouldBeBest(const Drill& drill, const DrillResult& result) const {
            return wouldBeBest(drill, result.seconds);
        }
        virtual Cleared keepResult(const Drill& drill, const DrillResult& result) {
            return keepTime(drill, result.seconds);
        }
    };

    explicit DrillRunner(Standing& standing, QObject* parent = nullptr);
    ~DrillRunner() override;

    const DrillDisplay& display() const { return display_; }
    State state() const;
    bool idle() const { return phase_ == Phase::Idle; }
    // The drill Space starts from idle.
    const Drill& idleDrill() const { return idleDrill_; }
    // The drill running, or last run.
    const Drill& drill() const { return drill_; }
    // The system's layout is not a JIS one: keys are judged by where they are.
    bool judgesByPosition() const { return judgeByPosition_; }
    // Seconds of the result sequence so far (0 before its first tick).
    int resultSecond() const { return resultSecond_; }
    // The clock each key's time is read from (milliseconds, never going back); a test
    // may set its own to know the times. Empty: back to the real one.
    void setKeyClockForTesting(std::function<qint64()> clock);

    // One draw per input: an input marks what it changes, and the outermost says
    // changed() once when it returns.
    class Input {
    public:
        explicit Input(DrillRunner& r) : r_(r) { ++r_.depth_; }
        ~Input() {
            if (--r_.depth_ == 0 && r_.dirty_) {
                r_.dirty_ = false;
                emit r_.changed();
            }
        }
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;

    private:
        DrillRunner& r_;
    };
    // The display to change, marked as changed.
    DrillDisplay& changeDisplay();

    // ---- inputs
    // The window is shown: no hint, no mark, idle.
    void windowShown();
    void keyPressed(KeyStroke key);
    void keyReleased(const KeyStroke& key);
    // The drill Space starts from now on; the display's count shows its questions.
    void setIdleDrill(Drill drill);
    // Whatever runs ends unrecorded, and the runner waits for Space.
    void backToIdle();
    // Starts `drill` at once, from idle only.
    void startNow(Drill drill);
    void setJudgeOptions(const JudgeOptions& options);
    // The spellings a guide shows first, also for the question on screen.
    void setPreferredSpellings(const QStringList& spellings);
    // The timers' ticks.
    void missMarkTick();
    void clockTick();
    void resultTick();
    void hintTick();

signals:
    // The display changed; draw it.
    void changed();
    // An information box ("情報", OK) to show now; the display is drawn first.
    void message(const QString& text);
    // A settings write failed where the drill must go on; report it as an error.
    void writeFailed(const QString& text);
    // A drill started: the window gives the keyboard focus back to its panel.
    void started();
    // A drill ended, with every key asked and missed: for the learner's record. Told
    // when the result sequence decides the ranking, after the keys are done.
    void drillFinished(const DrillResult& drill);
    // F1 .. F5 while idle.
    void asked(DrillRunner::Request request);
    // A moment that may sound, told once it is judged; the display is drawn after the
    // input, so whoever plays it waits for the event loop.
    void soundCue(SoundCue cue);

private:
    enum class Phase { Idle, Running, Finishing };
    void markChanged();
    void tell(const QString& text);
    void besideABox(const std::function<void()>& show);

    // ---- keys
    void checkLayout(KeyStroke& key);
    void judge(const KeyStroke& stroke);
    void countMiss(const QString& asked, const QString& pressed);
    void showHint();

    // ---- questions
    void startDrill(const Drill& drill);
    void cancelDrillStart();
    void ask(int index);
    void showProgress();
    void showOnQuestionLine(const QString& text);
    void resetToIdle();
    void hideFingerHints();
    void resetClock();
    void armHint();

    // ---- the end of a drill
    void finishDrill();
    void rankTime();
    bool rankable() const;
    // Characters of the text typed, the question on screen's so far included.
    void countCharacters();
    void recordDrill(bool ranked);

    Standing& standing_;
    QTimer* missMarkTimer_ = nullptr;
    QTimer* resultTimer_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    QTimer* hintTimer_ = nullptr;
    Phase phase_ = Phase::Idle;
    MissMark missMark_;
    DrillClock clock_;
    DrillDisplay display_;
    int resultSecond_ = 0;
    int depth_ = 0;
    bool dirty_ = false;  // the display changed since the last changed()

    Drill idleDrill_;
    Drill drill_;
    JudgeOptions judgeOptions_;
    std::unique_ptr<QuestionSource> source_;
    std::unique_ptr<KeyJudge> judge_;
    Question question_;
    int questions_ = 0;
    int answered_ = 0;
    int firstSlot_ = 8;         // the question's first slot on the line
    int charactersBefore_ = 0;  // characters of the questions answered
    int misses_ = 0;
    bool missedLast_ = false;  // the last key judged was a miss: the hint comes sooner
    DrillResult record_;       // the keys asked and missed in the current drill
    bool judgeByPosition_ = false;
    KeyWait keyWait_;
    qint64 startedMs_ = 0;  // the key clock when the drill's clock started
};
