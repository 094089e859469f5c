/*
 * Gives the course's dialogs a common window frame, icon and font, and passes each showing to
 * runModal with a single static hook. The hook belongs to the base class, so one set for a derived
 * dialog applies to the others until it is cleared.
 */
#include "ui/course/course_dialog.h"

#include "ui/pictures/pictures.h"
#include "ui/shell/fonts.h"
#include "ui/shell/modal_hook.h"

CourseDialog::CourseDialog(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Pictures::programIcon());
    setFont(Fonts::gothic(12));
    // The learner's input method must not take the keys meant for the buttons.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

std::function<void(CourseDialog&)>& CourseDialog::modalHookForTesting() {
    static std::function<void(CourseDialog&)> hook;
    return hook;
}

int CourseDialog::showModal() { return runModal(*this, modalHookForTesting()); }
