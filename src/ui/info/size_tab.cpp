/*
 * Offers the window sizes as four radio buttons and keeps the chosen percentage for the dialog's
 * owner. Each time the page is shown, the buttons are enabled and checked afresh from what fits
 * the owner window's screen and from the size in use. A click stores the percentage and accepts
 * the dialog, so chosen() is to be read after the dialog has closed.
 */
#include "ui/info/size_tab.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>

#include "ui/shell/display_size.h"
#include "ui/shell/fonts.h"

namespace {
// Paired by index with DisplaySize::Choices and SizeChoices: all three need the same order.
const char16_t* const ChoiceTexts[4] = {u"ふつう（100 %）", u"少し大きく（125 %）", u"大きく（150 %）",
                                        u"２倍（200 %）"};

template <typename T>
T* place(T* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}
}  // namespace

SizeTab* SizeTab::addTo(QTabWidget* pages) {
    // Made without a parent: addTab gives it to the tab widget, which then owns it.
    auto* tab = new SizeTab;
    pages->addTab(tab, QStringLiteral("表示"));
    return tab;
}

SizeTab::SizeTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SizeTab"));
    setAutoFillBackground(true);
    auto* box = place(new QGroupBox(QStringLiteral("画面の大きさ"), this), "SizeBox", 9, 4, 288, 122);
    for (std::size_t i = 0; i < SizeChoices.size(); ++i) {
        const int percent = DisplaySize::Choices[i];
        const QByteArray name = "Size_" + QByteArray::number(percent);
        auto* choice = place(new QRadioButton(QString::fromUtf16(ChoiceTexts[i]), box), name.constData(), 16,
                             22 + int(i) * 24, 250, 20);
        choice->setFocusPolicy(Qt::NoFocus);  // Enter and Space stay the dialog's
        // clicked, not toggled: the setChecked calls in offerWhatFits can emit toggled, and merely
        // showing the page would then choose a size and close the dialog.
        connect(choice, &QRadioButton::clicked, this, [this, percent] { choose(percent); });
        SizeChoices[i] = choice;
    }
    SizeNote =
        place(new QLabel(QStringLiteral("選ぶと、ピコラムがいったん閉じて、その大きさで開きなおします。"
                                        "レベルやタイムはそのまま残ります。\n"
                                        "練習の前なら、Ctrl キーを押しながら ＋ で大きく、"
                                        "－ で小さくもできます。"),
                         this),
              "SizeNote", 14, 132, 283, 84);
    SizeNote->setWordWrap(true);
    SizeNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SizeNote->setFont(Fonts::pGothic(11));
    FitNote = place(new QLabel(QStringLiteral("この画面に入らない大きさは選べません。"), this), "FitNote", 14,
                    222, 283, 16);
    FitNote->setFont(Fonts::pGothic(11));
    FitNote->hide();
}

void SizeTab::showEvent(QShowEvent* event) {
    offerWhatFits();
    QWidget::showEvent(event);
}

// What fits is the practice window's (the dialog's owner) on its screen, with its frame.
void SizeTab::offerWhatFits() {
    // Without an owner window the tab's own screen and zero margins stand in; the margins are also
    // zero while the owner has no native window yet.
    const QWidget* owner = window()->parentWidget() ? window()->parentWidget()->window() : nullptr;
    const QWindow* handle = owner ? owner->windowHandle() : nullptr;
    const QList<int> fit =
        DisplaySize::fittingOn(owner ? owner->screen() : screen(),
                               handle ? handle->frameMargins() : QMargins(), DisplaySize::inUse());
    for (std::size_t i = 0; i < SizeChoices.size(); ++i) {
        const int percent = DisplaySize::Choices[i];
        SizeChoices[i]->setEnabled(fit.contains(percent));
        SizeChoices[i]->setChecked(percent == DisplaySize::inUse());
    }
    FitNote->setVisible(fit.size() < int(SizeChoices.size()));
}

void SizeTab::choose(int percent) {
    // Set before accept(), which ends the dialog and lets its owner read the value.
    chosen_ = percent;
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->accept();
}
