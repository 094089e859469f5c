// The information dialog, opened from the practice window.
#include <QFrame>
#include <QPointer>

#include "ui/info/set_dlg_unit.h"
#include "ui/practice/type_unit.h"

void TTypeForm::HelpBtnClick() {
    QPointer<TSetForm> SetForm = new TSetForm(this);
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
