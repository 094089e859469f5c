#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

#include "core/drill/drill_clock.h"
#include "core/drill/drill_result.h"
#include "core/plans/level_table.h"
#include "core/progress/level_progress.h"
#include "core/drill/miss_mark.h"
#include "core/keyboard/hint_table.h"
#include "core/keyboard/key_stroke.h"
#include "core/romaji/romaji_word.h"

class QTimer;
class SettingsMap;

// How a slot of the question line is drawn.
enum class SlotMark { Plain, Current, Done };

struct QuestionSlot {
    QString text;
    SlotMark mark = SlotMark::Plain;
    bool operator==(const QuestionSlot&) const = default;
};

// The level column, the lamps, the best times and the window title.
struct LevelDisplay {
    int level = -1;              // the highlighted level; -1 for none
    std::array<bool, 4> open{};  // which level labels are enabled
    bool romaCleared = false;    // LED1
    bool kanaCleared = false;    // LED2
    bool romajiCleared = false;  // LED3
    QString targetText;          // empty: left as it was
    QString title;
    std::array<QString, 3> rankTexts;
    bool operator==(const LevelDisplay&) const = default;
};

// Everything the practice window shows of a drill; the window draws this and
// nothing else.
struct DrillDisplay {
    std::array<QuestionSlot, 17> line;  // slots 1..16; 0 unused
    bool missMark = false;
    int answered = 0;                            // MondaiKazuLabel
    QString countText = QStringLiteral("/100");  // KazuLabel
    int misses = 0;                              // MissLabel
    QString time;                                // TimeLabel
    bool commandsEnabled = true;                 // the seven command buttons
    bool helpEnabled = true;                     // HelpBtn, also off while a drill runs
    InputMode mode = InputMode::Alphanumeric;
    bool ring = false;       // MaruImage on the key
    HintSpot spot;           // where, and the finger lit (none: no finger)
    bool shiftRing = false;  // MaruImage2 on Shift
    QString note;            // under the question line; empty: hidden
    // Romaji mode: the spelling of the question as the learner is typing it, the keys
    // typed and those left (RomajiGuide, under the question line); both empty: hidden.
    QString guideTyped;
    QString guideRest;
    HintSpot shiftSpot;  // the Shift on the other hand, and its little finger
    LevelDisplay level;
};

// One drill of the practice window from the first Space to the last result, without
// a widget: keys, buttons and timer ticks go in, a DrillDisplay and signals come out.
// Its timers are children named SeikaiTimer (the miss mark), TypeTimer (the clock),
// EndTimer (the result sequence) and HintTimer (the hint that comes by itself); each
// calls its tick below, as a test may too.
class DrillSession : public QObject {
    Q_OBJECT
public:
    // Idle until Space comes up, Running while keys are judged, Finishing while the
    // results are told. MissShown: the miss mark is up over any of them, and keys are
    // ignored.
    enum class State { Idle, Running, MissShown, Finishing };
    // The steps of the result sequence, in seconds from the last key; it ends after
    // the last one.
    enum ResultStep { TellMisses = 2, TellTime = 5, RankTime = 8, Announced = 12 };
    static constexpr int MissMarkTicks = MissMark::Ticks;
    // Five seconds without a key on a new question: the hint comes by itself, once.
    static constexpr int HintDelayMs = 5000;

    // The settings are the program's, made once at start-up; the session keeps them.
    explicit DrillSession(SettingsMap& settings, QObject* parent = nullptr);
    ~DrillSession() override;

    // ---- what it shows, and where the drill is
    const DrillDisplay& display() const { return display_; }
    State state() const;
    bool waitingForStart() const { return phase_ == Phase::Idle; }
    InputMode mode() const { return display_.mode; }
    // The level in use: 0 Sirouto, 1 Syodan, 2 Sihan, 3 Meijin.
    int level() const { return level_; }
    bool isWeakDrill() const { return weak_; }
    // The system's layout is not a JIS one: keys are judged by where they are.
    bool judgesByPosition() const { return judgeByPosition_; }
    // Seconds of the result sequence so far (0 before its first tick).
    int resultSecond() const { return resultSecond_; }
    SettingsMap& settings() const { return *settings_; }
    // The clock each key's time is read from (milliseconds, never going back); a test
    // may set its own to know the times. Empty: back to the real one.
    void setKeyClockForTesting(std::function<qint64()> clock);

    // ---- inputs
    void windowShown();
    void windowClosing();  // throws PicoError when the settings cannot be written
    void keyPressed(KeyStroke key);
    void keyReleased(const KeyStroke& key);
    void selectMode(InputMode mode);  // RomaBtn, KanaBtn, RomajiBtn and their ".." buttons
    void nextLevel();
    void restart();
    // Which level labels are open, read again (as the information dialog opens).
    void refreshOpenLevels();
    void saveDialogPage(int page);  // throws PicoError
    // The spellings the romaji guide shows first, as chosen in the information dialog.
    void saveRomajiPreferences(const QStringList& spellings);  // throws PicoError
    // にがて練習: a drill aimed at `focus`, the keys of the current mode named as the
    // record names them (romaji: letters). Starts at once from idle; not ranked.
    void startWeakDrill(const QStringList& focus);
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
    // F2 while idle: the learner asks for the record window.
    void recordAsked();
    // F1 while idle: the learner asks for help, the information dialog.
    void infoAsked();
    // F3 while idle: the learner asks for にがて練習 in the current mode.
    void weakAsked();

private:
    // One draw per input: a change marks the display, and the outermost input says
    // changed() once when it returns.
    struct Changed {
        explicit Changed(DrillSession& s, bool changes = true) : s_(s) {
            ++s_.depth_;
            if (changes) s_.dirty_ = true;
        }
        ~Changed() {
            if (--s_.depth_ == 0 && s_.dirty_) {
                s_.dirty_ = false;
                emit s_.changed();
            }
        }
        Changed(const Changed&) = delete;
        Changed& operator=(const Changed&) = delete;
        DrillSession& s_;
    };
    // An input (a key, a button, a tick): draws once at its end if anything changed.
    struct Input : Changed {
        explicit Input(DrillSession& s) : Changed(s, false) {}
    };
    void markChanged();

    enum class Phase { Idle, Running, Finishing };
    bool isAlphanumeric() const { return display_.mode == InputMode::Alphanumeric; }
    bool isRomaji() const { return display_.mode == InputMode::Romaji; }

    // ---- keys
    void keyDown(const KeyStroke& key);
    void keyUp(const KeyStroke& key);
    void judgeCharacter(QChar c);
    void checkLayout(KeyStroke& key);
    bool heldIsShiftedTargetKey() const;
    bool onTargetKanaKey() const;
    void countMiss();
    void showFingerHint();

    // ---- question line and idle state
    void clearQuestionLine();
    void showOnQuestionLine(const QString& text);
    void markCurrentSlot();
    void markSlotDone();
    void resetToIdle();
    void hideFingerHints();
    void resetClock();
    void setInputModeDisplay(InputMode mode);

    // ---- levels
    int highestClearedLevel();
    void refreshLevelDisplay();

    // ---- drills
    void startDrill();
    void cancelDrillStart();
    // One key a question (the first two levels, and にがて練習 outside romaji).
    bool singleKeys() const;
    int wordsInDrill() const;
    // Clears the last single key; returns the table index of the next one, or -1 when
    // the drill has had all `questions` (it is then finishing) or the level asks none.
    int nextSingleKey(InputMode mode, int questions, int tableSize);
    void nextAlphanumericKey();
    void nextKanaKey();
    void nextRomajiKana();
    bool startWeakQuestions();
    void nextWeakKey();
    bool loadWords(const QString& modeWord);
    void pickNextWord();
    void advanceToNextKey();
    void wordStep();
    void wordDone();
    void romajiKey(QChar c);
    void startRomajiWord(const QString& kana);
    void showRomajiProgress();

    // ---- clock and results
    void startClock();
    void finishDrill();
    void keepBestTime(const QString& drill);  // throws PicoError

    // ---- the record and the hint
    // How long the key now pressed right was awaited; -1 when unknown.
    qint64 keyWait();
    void notePress(QChar c);
    void noteKey(bool right);
    // ranked: the time was entered among the best times and kept.
    void recordDrill(bool ranked);
    void armHint();

    void tell(const QString& text);
    void besideABox(const std::function<void()>& show);

    SettingsMap* settings_;
    QTimer* missMarkTimer_ = nullptr;
    QTimer* resultTimer_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    QTimer* hintTimer_ = nullptr;
    Phase phase_ = Phase::Idle;
    MissMark missMark_;
    DrillClock clock_;
    DrillDisplay display_;
    int level_ = 0;
    int resultSecond_ = 0;
    int depth_ = 0;
    bool dirty_ = false;  // the display changed since the last changed()

    // The question: its words, the keys and kana left of the word on the line, the key
    // asked now and whether Shift goes with it, the slot it is in.
    QStringList keyLines_;
    QStringList kanaLines_;
    QStringList pendingKeys_;
    QStringList pendingKana_;
    QString targetKey_;
    QString targetKana_;  // the kana asked, where the question is a kana (else empty)
    bool shiftNeeded_ = false;
    int linePos_ = 0;
    int answerCount_ = 0;
    int missCount_ = 0;
    RomajiWord romaji_;   // the question of romaji mode
    int romajiSlot_ = 8;  // its first slot on the question line

    // The last of the alphanumeric and kana modes: [Key] Mode keeps it in romaji mode.
    InputMode plainMode_ = InputMode::Alphanumeric;
    DrillResult record_;  // the keys asked and missed in the current drill
    QString pressedSeen_;
    // The system's layout made other characters of the keys than a JIS keyboard's:
    // told once, and keys are judged by where they are from then on.
    bool judgeByPosition_ = false;
    // The last key down; in kana mode, until it is judged, also the key held with a
    // modifier (vk 0 for none).
    KeyStroke lastDown_;
    KeyStroke heldStroke_;
    // Each key's time: from the last right press, or the question's appearing (keyMark_).
    QElapsedTimer monotonic_;
    std::function<qint64()> keyClock_;
    qint64 keyMark_ = -1;
    bool weak_ = false;  // the drill running or last started is にがて練習
    QStringList weakFocus_;
    QStringList weakQuestions_;  // single keys, or romaji words
};
