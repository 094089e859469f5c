/*
 * Fills, shows and disposes of a modal dialog holding the best times, the learner's rank and the
 * tab that was open last time, all read through the settings. HelpBtnClick sets the contents
 * before showModal blocks, then stores the tab left open. The dialog is held through a QPointer,
 * which turns null if it is destroyed while open, so it is tested again before it is read.
 */
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

#include "core/settings/ini_gt.h"
#include "ui/info/anima.h"
#include "ui/info/set_dlg_unit.h"
#include "core/drill/level_table.h"
#include "ui/practice/type_unit.h"

namespace {
void ShowRankTime(int seconds, QLabel* label) {
    // Zero stands for a place with no time, which is also the default read for a missing key.
    label->setText(seconds == 0 ? TSetForm::emptyRankText() : FormatRankTime(seconds));
}

const QString SetDlgSection = QStringLiteral("SetDlg");
const QString ActivePageKey = QStringLiteral("ActivePage");
}  // namespace

void TTypeForm::HelpBtnClick() {
    QPointer<TSetForm> SetForm = new TSetForm(this);
    // The dialog goes and the focus comes home whatever happens on the way.
    const auto cleanUp = [&] {
        if (SetForm) SetForm->deleteLater();
        if (MainPanel) MainPanel->setFocus();
    };
    try {
        QWidget* const pages[3] = {SetForm->TabSheet1, SetForm->TabSheet2, SetForm->TabSheet3};
        const int page = IniGT->LoadInteger(SetDlgSection, ActivePageKey, 3);
        // Pages are stored from 1 and the array counts from 0: a stored 2 picks pages[1], and a
        // stored 7 falls back to TabSheet3.
        SetForm->PageControl1->setCurrentWidget(page >= 1 && page <= 3 ? pages[page - 1] : SetForm->TabSheet3);

        for (const TSetForm::RankBox& box : SetForm->rankBoxes()) {
            const QString drill = drillId(box.level, box.kana ? TInputMode::Kana : TInputMode::Roma);
            for (int r = 0; r < 3; ++r)
                ShowRankTime(IniGT->LoadInteger(QStringLiteral("Ranking"), drill + QStringLiteral("_%1").arg(r + 1), 0),
                             box.labels[r]);
        }

        SetForm->Anima1->hide();
        SetForm->AllClearLabel->hide();
        switch (HighestClearedLevel()) {
        case 0: SetForm->CPanel->setText(QStringLiteral("ド素人")); break;
        case 1: SetForm->CPanel->setText(QStringLiteral("師 範")); break;
        case 2: SetForm->CPanel->setText(QStringLiteral("名 人")); break;
        case 3:
            SetForm->CPanel->setText(QString());
            SetForm->Anima1->show();
            SetForm->AllClearLabel->show();
            SetForm->Anima1->setAnimate(true);
            break;
        default: break;
        }

        SetForm->showModal();
        if (!SetForm) return cleanUp();  // went with its owner while it was open

        // Index 0 is stored as 1; with no current tab the index is -1 and 3 is stored.
        const int shown = SetForm->PageControl1->currentIndex();
        IniGT->SaveInteger(SetDlgSection, ActivePageKey, shown >= 0 && shown <= 2 ? shown + 1 : 3);
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}
