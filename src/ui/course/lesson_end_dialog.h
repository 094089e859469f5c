#pragma once
#include <QList>
#include <optional>

#include "ui/course/course_dialog.h"
#include "ui/course/course_texts.h"

class QLabel;
class QPushButton;

// The end of a lesson: 「合格」 or not, the accuracy and the pace, the keys that went
// wrong, and what to do next.
class LessonEndDialog : public CourseDialog {
    Q_OBJECT
public:
    explicit LessonEndDialog(QWidget* owner);
    void setContent(const QString& lessonTitle, const LessonEndText& text);
    // What the learner chose; empty (閉じる, Esc) means none.
    std::optional<LessonNext> choice() const { return choice_; }

    QLabel* TitleLabel = nullptr;
    QLabel* VerdictLabel = nullptr;
    QLabel* FiguresLabel = nullptr;
    QPushButton* AgainBtn = nullptr;  // もういちど
    QPushButton* NextBtn = nullptr;   // つぎのレッスンへ
    QPushButton* LevelBtn = nullptr;  // ド素人の練習へ
    QPushButton* CloseBtn = nullptr;

private:
    std::optional<LessonNext> choice_;
};
