// The information dialog, opened from the practice window.
#include <QFrame>
#include <QPointer>

#include "ui/info/info_dialog.h"
#include "ui/practice/practice_window.h"

void PracticeWindow::openInfo() {
    QPointer<InfoDialog> SetForm = new InfoDialog(this);
    connect(SetForm, &InfoDialog::recordAsked, this, [this, over = SetForm.data()] { OpenRecord(over); });
    // The dialog goes and the focus comes home whatever happens on the way.
    const auto cleanUp = [&] {
        if (SetForm) SetForm->deleteLater();
        if (MainPanel) takeKeyboardFocus();
    };
    try {
        session_->refreshOpenLevels();
        SetForm->setContent(infoContentFrom(session_->settings()));
        SetForm->showModal();
        if (!SetForm) return cleanUp();  // went with its owner while it was open
        session_->saveDialogPage(SetForm->shownPage());
        session_->saveRomajiPreferences(SetForm->preferredSpellings());
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}
