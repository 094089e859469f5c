#pragma once
#include <QStringList>

#include "core/keyboard/input_mode.h"
#include "ui/course/course_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;

// What the course window lists: one mode's lessons and how far the learner is.
struct CourseContent {
    InputMode mode = InputMode::Alphanumeric;
    QString modeName;    // 英数, カナ, ローマ字
    QStringList titles;  // the lessons, in order
    int passed = 0;      // the first `passed` lessons are passed
    int chosen = 0;      // the lesson offered
    QString todayText;   // 「12分」
    int daysThisWeek = 0;
    bool pauseDue = false;
};

// はじめてコース: the current mode's lessons, the passed ones marked, those not yet open
// greyed, the next one chosen; the time practised today and the days of this week; a
// button to start the chosen lesson and one to see the home position again. Made anew
// at every opening, so a start never builds it.
class CourseWindow : public CourseDialog {
    Q_OBJECT
public:
    explicit CourseWindow(QWidget* owner);
    void setContent(const CourseContent& content);
    // The lesson chosen in the list, from 0; -1 when none is.
    int chosenLesson() const;

    QLabel* ModeLabel = nullptr;
    QListWidget* LessonList = nullptr;
    QLabel* TodayLabel = nullptr;
    QLabel* WeekLabel = nullptr;
    QLabel* PauseLabel = nullptr;
    QPushButton* StartBtn = nullptr;
    QPushButton* HomeBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    // The mark before a passed lesson's title, and before the one offered.
    static QString passedMark();
    static QString nextMark();

private:
    void showHomePosition();
    InputMode mode_ = InputMode::Alphanumeric;
};
