// The information dialog, opened from the practice window.
#include <QFrame>
#include <QPointer>

#include "ui/info/info_dialog.h"
#include "ui/info/size_tab.h"
#include "ui/info/sound_tab.h"
#include "ui/sound/sound_player.h"
#include "ui/practice/practice_window.h"

// Runs the information dialog modally and acts on its answers. Both entry points share showInfo
// and differ only in turning to the instructions first. Settings fill the dialog before it shows;
// its answers are kept afterwards, and course or sentence practice opens last.
void PracticeWindow::openInfo() { showInfo(false); }

void PracticeWindow::openHelp() { showInfo(true); }

void PracticeWindow::showInfo(bool help) {
    // The dialog is this window's child and can be destroyed during showModal; QPointer then reads
    // null instead of dangling.
    QPointer<InfoDialog> dialog = new InfoDialog(this);
    connect(dialog, &InfoDialog::recordAsked, this, [this, over = dialog.data()] { openRecord(over); });
    connect(dialog->SoundPage, &SoundTab::tried, sound_, &SoundPlayer::preview);
    connect(sound_, &SoundPlayer::problemFound, dialog->SoundPage, &SoundTab::setProblem);
    // A problem found before the connection above sends no new signal, so the current one is
    // handed over.
    dialog->SoundPage->setProblem(sound_->problem());
    // The dialog goes and the focus comes home whatever happens on the way.
    const auto cleanUp = [&] {
        if (dialog) dialog->deleteLater();
        if (MainPanel) takeKeyboardFocus();
    };
    try {
        session_->refreshOpenLevels();
        dialog->setContent(infoContentFrom(session_->settings()));
        if (help) dialog->turnToInstructions();
        dialog->showModal();
        if (!dialog) return cleanUp();  // went with its owner while it was open
        session_->saveDialogPage(dialog->shownPage());
        session_->saveRomajiPreferences(dialog->preferredSpellings());
        sound_->setChoices(dialog->SoundPage->choices());
        sound_->warmUp();
        session_->saveSoundChoices(dialog->SoundPage->choices());
        // Zero means no size chosen. This comes last because chooseSize may call restartAt, after
        // the other choices are saved.
        if (const int size = dialog->ViewTab->chosen()) chooseSize(size);
    } catch (...) {
        cleanUp();
        throw;
    }
    // Read before cleanUp schedules the dialog's deletion.
    const bool course = dialog && dialog->courseAsked();
    const bool sentences = dialog && dialog->sentencesAsked();
    cleanUp();
    if (course) openCourse();
    if (sentences) openSentences();
}
