#pragma once
#include "core/keyboard/input_mode.h"
#include "ui/course/course_dialog.h"

class QLabel;
class QPushButton;

// Where the hands rest before the first lesson: the eight fingers on the home keys, the
// bumps on F and J, how to sit, and the one rule: eyes on the screen, not on the keys.
// In カナ the keyboard and the text show the kana on those keys; the fingers rest on the
// same keys in every mode.
class HomePositionPage : public CourseDialog {
    Q_OBJECT
public:
    // `beforeLesson`: the first lesson follows; its button says so, and another goes back.
    HomePositionPage(QWidget* owner, bool beforeLesson, InputMode mode);

    QLabel* KeyboardPicture = nullptr;
    QLabel* HandsPicture = nullptr;
    QLabel* HomeText = nullptr;
    QPushButton* GoBtn = nullptr;    // レッスンをはじめる, or わかりました
    QPushButton* BackBtn = nullptr;  // もどる; only before a lesson

    // The eight home keys, left little finger to right little finger, as Pictures::keyRect
    // names them.
    static const QStringList& homeKeys();
    // What the learner reads on them in `mode`: ち と し は … in カナ, A S D F … otherwise.
    static QStringList homeLegends(InputMode mode);
};
