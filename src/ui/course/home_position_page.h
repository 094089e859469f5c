#pragma once
#include "ui/course/course_dialog.h"

class QLabel;
class QPushButton;

// Where the hands rest before the first lesson: the eight fingers on the home keys, the
// bumps on F and J, how to sit, and the one rule: eyes on the screen, not on the keys.
class HomePositionPage : public CourseDialog {
    Q_OBJECT
public:
    // `beforeLesson`: the first lesson follows; its button says so, and another goes back.
    HomePositionPage(QWidget* owner, bool beforeLesson);

    QLabel* KeyboardPicture = nullptr;
    QLabel* HandsPicture = nullptr;
    QLabel* HomeText = nullptr;
    QPushButton* GoBtn = nullptr;    // レッスンをはじめる, or わかりました
    QPushButton* BackBtn = nullptr;  // もどる; only before a lesson

    // The eight home keys, left little finger to right little finger, as Pictures::keyRect
    // names them.
    static const QStringList& homeKeys();
};
