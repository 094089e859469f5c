#pragma once
#include <memory>
#include <QPoint>
#include <QWidget>
#include <array>
#include <optional>

#include "core/course/lesson_file.h"
#include "core/progress/drill_session.h"
#include "ui/course/course_texts.h"
#include "ui/shell/key_event.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class SettingsMap;
class ProgramSettings;
class Lamp;
class MessageBoxes;
class RecordWriter;
class SoundPlayer;

// The practice window: a view of one DrillSession. It draws what the session shows
// and hands it the keys, the clicks and nothing else. Controls are found by their
// object names.
class PracticeWindow : public QWidget {
    Q_OBJECT
public:
    // The program's settings, made once at start-up.
    explicit PracticeWindow(SettingsMap& settings, QWidget* parent = nullptr);
    // With settings of its own, opened as the program opens them (tests and tools).
    explicit PracticeWindow(QWidget* parent = nullptr);
    ~PracticeWindow() override;

    DrillSession& session() const { return *session_; }

    // Button handlers, as a click runs them.
    void chooseMode(InputMode mode);  // RomaBtn, KanaBtn, RomajiBtn and their ".." buttons
    void nextLevel();
    void restart();
    void openInfo();  // 情報: the dialog on the page left open last
    void openHelp();  // F1: the dialog on its instructions

    void showFirstTime();
    void closeSession();

    // The record window (きろく): over this window for F2 while idle, where its にがて練習
    // starts here once it closes; over `over` (the information dialog) it offers none,
    // since no drill could start, and the focus goes back to `over`.
    void openRecord(QWidget* over = nullptr);
    // にがて練習 in `mode` (F3 while idle: the current one): on `keys`, or on the record's
    // weak keys when none are given. A record too short, or without weak keys, is said
    // in a box and the window stays ready for the normal drill.
    void startWeakDrill(InputMode mode, const QStringList& keys = {});
    // Every finished drill goes to the learner's record through it.
    RecordWriter& recorder() const { return *recorder_; }
    SoundPlayer& sound() const { return *sound_; }

    // The size of the windows (practice_window_size.cpp), only while idle: kept in the
    // settings file, then the program starts again at it. The next size that fits the
    // screen up (direction > 0) or down; the sizes that fit; the larger size offered once,
    // at a start on a screen that has room for it.
    void chooseSize(int percent);
    void changeSize(int direction);
    QList<int> offeredSizes() const;
    void offerLargerSize();

    // はじめてコース (F4 while idle, the button below the window, コース in the information
    // dialog): the course window for the current mode, and the lesson chosen there.
    void openCourse();
    // Lesson `index` of the current mode's course; before the first one is passed, the
    // home position first.
    void startLesson(int index);
    // At a first start (no settings file was there) with an empty record: the course is
    // offered in a box, before anything else.
    void offerCourseAtFirstStart();

    // 文章練習 (F5 while idle, the button below the window, 文章 in the information
    // dialog): its window over this one, in the current mode; in 英数 a box says it is
    // typed in カナ or ローマ字.
    void openSentences();

    // The seven buttons the result sequence locks.
    QList<QWidget*> commandButtons() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PracticeWindow(std::unique_ptr<ProgramSettings> own, QWidget* parent);
    void buildControls();
    void render();
    void renderLevel(const LevelDisplay& level);
    // For a screen reader (practice_window_speech.cpp): the fixed names once, and the
    // display in words at each render.
    void nameControls();
    void renderSpeech();
    void drawMode(InputMode mode);
    void startDrag(QWidget* control, QMouseEvent* event);
    void dragMove(QMouseEvent* event);
    void takeKeyboardFocus();
    MessageBoxes& boxes() const;
    void setUpRecorder();
    void setUpSound();
    void showWeakReport(InputMode mode, const QStringList& keys);
    void showInfo(bool help);
    // Below the window's first face: the strip of buttons to the course (and more).
    void buildExtras();
    void setUpCourse();
    void lessonFinished(const DrillResult& result);
    void showLessonEnd(int index, const LessonEndText& text);

    // Controls; objectName is the member name, index 0 of the arrays unused.
    QLabel* MainImage2 = nullptr;
    QLabel* MainImage = nullptr;
    QLabel* HandHidariImage = nullptr;
    QLabel* HandMigiImage = nullptr;
    std::array<QLabel*, 6> HidariYubi{};  // 1 thumb .. 5 little finger
    std::array<QLabel*, 6> MigiYubi{};
    QLabel* MaruImage = nullptr;
    QLabel* MaruImage2 = nullptr;
    QLabel* TimeLabel = nullptr;
    QLabel* MeasuresLabel = nullptr;  // under the time: the last drill's keys a second, accuracy
    QGroupBox* SiroutoKanaBox = nullptr;
    QFrame* MainPanel = nullptr;
    QGroupBox* LevelBox = nullptr;
    QPushButton* CloseBtn = nullptr;
    QGroupBox* SiroutoAbcBox = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* RestartBtn = nullptr;
    std::array<QLabel*, 17> WL{};  // WL_01 .. WL_16
    QLabel* MatigaeLabel = nullptr;
    QLabel* NoteLabel = nullptr;
    QLabel* RomajiGuide = nullptr;
    QFrame* LevelRule = nullptr;
    Lamp* LED1 = nullptr;
    Lamp* LED2 = nullptr;
    Lamp* LED3 = nullptr;
    QToolButton* RomaBtn = nullptr;
    QToolButton* KanaBtn = nullptr;
    QPushButton* RomaBtnP = nullptr;
    QPushButton* KanaBtnP = nullptr;
    QToolButton* RomajiBtn = nullptr;
    QPushButton* RomajiBtnP = nullptr;
    std::array<QFrame*, 5> LevelPanel{};  // 1..4
    std::array<QLabel*, 5> LevelLabel{};  // 1..4
    QPushButton* KirikaeBtn = nullptr;
    QLabel* MondaiKazuLabel = nullptr;
    QLabel* KazuLabel = nullptr;
    QLabel* MissLabel = nullptr;
    QLabel* BatuLabel = nullptr;
    QLabel* MokuhyouLabel = nullptr;
    std::array<QLabel*, 4> RL{};                    // RL1..RL3
    std::array<QLabel*, 4> RankLabel{};             // RankLabel1..RankLabel3
    QFrame* ExtrasStrip = nullptr;                  // below the rest, a row of buttons
    QPushButton* CourseBtn = nullptr;               // はじめてコース (F4)
    QPushButton* SentencesBtn = nullptr;            // 文章練習 (F5)
    std::unique_ptr<ProgramSettings> ownSettings_;  // only when made without the program's
    DrillSession* session_ = nullptr;
    RecordWriter* recorder_ = nullptr;
    SoundPlayer* sound_ = nullptr;
    QStringList weakKeys_;   // what the にがて drill running practises, for its report
    QList<Lesson> lessons_;  // the course of the lesson running, as it was read for it
    CourseSitting sitting_;
    KeyTranslator keys_;

    std::optional<InputMode> drawnMode_;
    std::optional<LevelDisplay> drawnLevel_;
    bool shown_ = false;
    bool closed_ = false;
    QWidget* dragging_ = nullptr;
    QPoint dragOffset_;
};
