#pragma once
#include <QDialog>
#include <functional>

// A dialog's own loop, or, where a test has put in its hook, the dialog shown and handed to
// the hook instead, then closed unless the hook closed it: a test drives it as a person would.
template <class Dialog>
int runModal(Dialog& dialog, const std::function<void(Dialog&)>& hook) {
    QDialog& box = dialog;  // its own reject() may be hidden; QDialog's is virtual
    if (!hook) return box.exec();
    box.show();
    hook(dialog);
    if (box.isVisible()) box.reject();
    return box.result();
}
