#pragma once
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

#include "core/keyboard/vkeys.h"
#include "core/drill/level_table.h"
#include "core/record/drill_result.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class TIniGT;
class TLED;
class TRecorder;
class MessageBoxes;

// The practice window: question line, keyboard and hands, clock, levels and modes.
// Controls, state fields and handlers are public so the tests can drive the window
// as a person does and look at what a person would see.
class TTypeForm : public QWidget {
    Q_OBJECT
public:
    explicit TTypeForm(QWidget* parent = nullptr);
    ~TTypeForm() override;

    // ---- controls (objectName is the member name; index 0 of the arrays is unused)
    QLabel* MainImage2 = nullptr;
    QLabel* MainImage = nullptr;
    QLabel* HandHidariImage = nullptr;
    QLabel* HandMigiImage = nullptr;
    std::array<QLabel*, 6> HidariYubi{};  // 1 thumb .. 5 little finger
    std::array<QLabel*, 6> MigiYubi{};
    QLabel* MaruImage = nullptr;
    QLabel* MaruImage2 = nullptr;
    QLabel* TimeLabel = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QFrame* MainPanel = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* CloseBtn = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* RestartBtn = nullptr;
    std::array<QLabel*, 17> WL{};  // WL[1] .. WL[16] are WL_01 .. WL_16
    QLabel* MatigaeLabel = nullptr;
    QFrame* Bevel1 = nullptr;
    TLED* LED1 = nullptr;
    TLED* LED2 = nullptr;
    QToolButton* RomaBtn = nullptr;
    QToolButton* KanaBtn = nullptr;
    QPushButton* RomaBtnP = nullptr;
    QPushButton* KanaBtnP = nullptr;
    std::array<QFrame*, 5> LevelPanel{};  // 1..4
    std::array<QLabel*, 5> LevelLabel{};  // 1..4
    QPushButton* KirikaeBtn = nullptr;
    QLabel* MondaiKazuLabel = nullptr;
    QLabel* KazuLabel = nullptr;
    QLabel* MissLabel = nullptr;
    QLabel* BatuLabel = nullptr;
    QLabel* MokuhyouLabel = nullptr;
    std::array<QLabel*, 4> RL{};         // RL1..RL3
    std::array<QLabel*, 4> RankLabel{};  // RankLabel1..RankLabel3
    QTimer* SeikaiTimer = nullptr;
    QTimer* EndTimer = nullptr;
    QTimer* TypeTimer = nullptr;
    TIniGT* IniGT = nullptr;
    TRecorder* Recorder = nullptr;  // every finished drill goes to the learner's record

    // ---- state
    int TickCount = 0;
    int AnswerCount = 0;
    QString ShiftedKeyText;
    bool WaitingForStart = false;
    int Minutes = 0;
    int Seconds = 0;
    int TotalSeconds = 0;
    QString ExeDir;
    QStringList KeyLines;
    QStringList KanaLines;
    QStringList PendingKeys;
    QStringList PendingKana;
    QString TargetKey;
    bool ShiftNeeded = false;
    int LinePos = 0;
    TInputMode InputMode = TInputMode::Roma;
    DrillResult DrillRecord;  // the keys asked and missed in the current drill

    int MissCount() const;  // held in MissLabel's caption
    // The seven buttons the result sequence locks.
    QList<QWidget*> commandButtons() const;

    // ---- lifecycle and question line
    void FormCreate();
    void FormShow();
    void FormClose();
    void ClearQuestionLine();
    void ShowOnQuestionLine(const QString& text);
    void MarkCurrentSlot();
    void MarkSlotDone();
    void ResetToIdle();
    void HideFingerHints();
    void ResetClock();
    void setInputModeDisplay(TInputMode mode);  // the three display effects at once
    bool isRoma() const { return InputMode == TInputMode::Roma; }

    // ---- levels and modes
    int HighestClearedLevel();
    void RefreshLevelDisplay();
    void RomaBtnClick();
    void KanaBtnClick();
    void RomaBtnPClick();
    void KanaBtnPClick();
    void KirikaeBtnClick();
    void RestartBtnClick();

    // ---- single-key drills
    void NextAbcCharacter();
    void NextKanaCharacter();

    // ---- word drills
    bool LoadQuestionFile(const QString& modeWord);
    void PickNextWord();
    void CancelDrillStart();

    // ---- typing
    void FormKeyDown(std::uint16_t key, TShiftState shift);
    void FormKeyPress(QChar c);
    void FormKeyUp(std::uint16_t key, TShiftState shift);
    void AdvanceToNextKey();
    void CountMiss();
    void SeikaiTimerTimer();

    // ---- hints
    void ShowFingerHint();

    // ---- clock, results and best times
    void startClock();  // the drill clock from zero, on wall-clock seconds
    void TypeTimerTimer();
    void FinishDrill();
    void EndTimerTimer();
    void UpdateRanking(const QString& section, const QString& key1, const QString& key2,
                       const QString& key3);

    // ---- information dialog
    void HelpBtnClick();

    // ---- the learner's record (F2 while idle opens it)
    void OpenRecord();

    MessageBoxes& boxes() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void startDrill();
    void wordStep();
    void FormMouseDown(QWidget* control, QMouseEvent* event);
    void dragMove(QMouseEvent* event);
    void setUpRecorder();
    void notePress(QChar c);
    void noteKey(bool right);
    void recordDrill();

    bool shown_ = false;
    bool closed_ = false;
    QWidget* dragging_ = nullptr;
    QPoint dragOffset_;
    QString pressedSeen_;
    QElapsedTimer drillClock_;  // wall-clock start of the drill, for re-arming the clock
};
