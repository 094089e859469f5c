#pragma once
#include <QDialog>
#include <functional>

// A dialog of the course, shown modally over the practice window. Tests play the
// person through the hook instead of a modal loop.
class CourseDialog : public QDialog {
    Q_OBJECT
public:
    explicit CourseDialog(QWidget* owner);

    // Shows the dialog until it is closed; returns its result. With the hook set, the
    // dialog is shown without a loop, the hook plays the person, and whatever it left
    // open is closed.
    int showModal();
    static std::function<void(CourseDialog&)>& modalHookForTesting();
};
