/*
 * Shows how a lesson ended and records what the learner wants next. The constructor makes all four
 * buttons, and setContent then shows those the text offers and makes the first offer the default.
 * A click stores its choice before closing the dialog, so the caller can read choice() once
 * showModal returns.
 */
#include "ui/course/lesson_end_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/fonts.h"

LessonEndDialog::LessonEndDialog(QWidget* owner) : CourseDialog(owner) {
    setObjectName(QStringLiteral("LessonEndDialog"));
    setWindowTitle(QStringLiteral("レッスンの結果"));

    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setFont(Fonts::pGothic(14));
    VerdictLabel = new QLabel(this);
    VerdictLabel->setObjectName(QStringLiteral("VerdictLabel"));
    VerdictLabel->setAlignment(Qt::AlignCenter);
    FiguresLabel = new QLabel(this);
    FiguresLabel->setObjectName(QStringLiteral("FiguresLabel"));
    FiguresLabel->setWordWrap(true);
    FiguresLabel->setFont(Fonts::pGothic(14));
    FiguresLabel->setFixedWidth(400);
    FiguresLabel->setTextFormat(Qt::PlainText);

    // Makes a button bound to one choice. A real choice accepts the dialog and an empty one
    // rejects it. Esc rejects without passing through here, so choice_ keeps its initial empty
    // value.
    const auto button = [this](const char* name, const QString& text, std::optional<LessonNext> choice) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this a focused button would take over Enter, and the default picked in
        // setContent would not hold.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, choice] {
            choice_ = choice;
            if (choice)
                accept();
            else
                reject();
        });
        return b;
    };
    AgainBtn = button("AgainBtn", QStringLiteral("もういちど"), LessonNext::Again);
    NextBtn = button("NextBtn", QStringLiteral("つぎのレッスンへ"), LessonNext::NextLesson);
    LevelBtn = button("LevelBtn", QStringLiteral("ド素人の練習へ"), LessonNext::LevelDrill);
    CloseBtn = button("CloseBtn", QStringLiteral("閉じる"), std::nullopt);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {AgainBtn, NextBtn, LevelBtn, CloseBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(TitleLabel);
    layout->addWidget(VerdictLabel);
    layout->addWidget(FiguresLabel);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LessonEndDialog::setContent(const QString& lessonTitle, const LessonEndText& text) {
    TitleLabel->setText(lessonTitle);
    const bool passed = text.passed;
    VerdictLabel->setText(text.verdict);
    // The single word of a pass has room for the large size; the longer sentence shown otherwise
    // gets the smaller one.
    VerdictLabel->setFont(Fonts::pGothic(passed ? 40 : 22, true));
    VerdictLabel->setStyleSheet(passed ? QStringLiteral("color: #d00000;")
                                       : QStringLiteral("color: #204080;"));
    FiguresLabel->setText(text.lines.join(QLatin1Char('\n')));
    // Buttons not offered are hidden rather than disabled. CloseBtn is left out, so the dialog can
    // be closed whatever is offered.
    const auto offers = [&](LessonNext n) { return text.offered.contains(n); };
    AgainBtn->setVisible(offers(LessonNext::Again));
    NextBtn->setVisible(offers(LessonNext::NextLesson));
    LevelBtn->setVisible(offers(LessonNext::LevelDrill));
    // Enter takes the first offer; Esc closes.
    QPushButton* first = CloseBtn;
    // With nothing offered, the close button stays the default.
    if (!text.offered.isEmpty()) {
        switch (text.offered.first()) {
            case LessonNext::Again: first = AgainBtn; break;
            case LessonNext::NextLesson: first = NextBtn; break;
            case LessonNext::LevelDrill: first = LevelBtn; break;
        }
    }
    // The default button answers Enter and the focused one answers Space, so both are set to make
    // the two keys agree.
    first->setDefault(true);
    first->setFocus();
}
