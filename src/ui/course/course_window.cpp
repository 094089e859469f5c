/*
 * Builds the window that lists one mode's lessons and lets the learner start one or look at the
 * home position. The constructor lays out empty controls and setContent fills them, so setContent
 * comes before the window is shown. Starting accepts the dialog, and the caller then reads
 * chosenLesson. That method is also the single test of whether a row may be started, shared by the
 * start button, its enabled state and activation of a row.
 */
#include "ui/course/course_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/course/course_texts.h"
#include "ui/course/home_position_page.h"
#include "ui/shell/fonts.h"

QString CourseWindow::passedMark() { return QStringLiteral("◎"); }
QString CourseWindow::nextMark() { return QStringLiteral("▶"); }

CourseWindow::CourseWindow(QWidget* owner) : CourseDialog(owner) {
    setObjectName(QStringLiteral("CourseWindow"));
    setWindowTitle(QStringLiteral("はじめてコース"));

    ModeLabel = new QLabel(this);
    ModeLabel->setObjectName(QStringLiteral("ModeLabel"));
    ModeLabel->setFont(Fonts::pGothic(16, true));
    auto* hint = new QLabel(QStringLiteral("レッスンに合格すると、つぎのレッスンができるようになります。入力"
                                           "の種類は練習の画面で切りかえます。"),
                            this);
    hint->setWordWrap(true);
    hint->setFont(Fonts::pGothic(12));

    LessonList = new QListWidget(this);
    LessonList->setObjectName(QStringLiteral("LessonList"));
    LessonList->setFont(Fonts::pGothic(14));
    LessonList->setMinimumSize(340, 260);
    LessonList->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Activating a row does the same as the start button. The check keeps a locked row, for which
    // chosenLesson gives -1, from closing the window.
    connect(LessonList, &QListWidget::itemActivated, this, [this] {
        if (chosenLesson() >= 0) accept();
    });

    TodayLabel = new QLabel(this);
    TodayLabel->setObjectName(QStringLiteral("TodayLabel"));
    WeekLabel = new QLabel(this);
    WeekLabel->setObjectName(QStringLiteral("WeekLabel"));
    PauseLabel = new QLabel(pauseText(), this);
    PauseLabel->setObjectName(QStringLiteral("PauseLabel"));
    PauseLabel->setWordWrap(true);
    PauseLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
    PauseLabel->hide();
    for (QLabel* l : {TodayLabel, WeekLabel, PauseLabel})
        l->setFont(Fonts::pGothic(13));

    HomeBtn = new QPushButton(QStringLiteral("ホームポジション"), this);
    HomeBtn->setObjectName(QStringLiteral("HomeBtn"));
    HomeBtn->setAutoDefault(false);
    connect(HomeBtn, &QPushButton::clicked, this, &CourseWindow::showHomePosition);
    StartBtn = new QPushButton(QStringLiteral("レッスンをはじめる"), this);
    StartBtn->setObjectName(QStringLiteral("StartBtn"));
    StartBtn->setDefault(true);
    connect(StartBtn, &QPushButton::clicked, this, [this] {
        if (chosenLesson() >= 0) accept();
    });
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setAutoDefault(false);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after StartBtn exists, because the handler uses it and filling the list can
    // already change the current row.
    connect(LessonList, &QListWidget::currentRowChanged, this,
            [this] { StartBtn->setEnabled(chosenLesson() >= 0); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HomeBtn);
    buttons->addStretch();
    buttons->addWidget(StartBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(ModeLabel);
    layout->addWidget(hint);
    layout->addWidget(LessonList, 1);
    layout->addWidget(TodayLabel);
    layout->addWidget(WeekLabel);
    layout->addWidget(PauseLabel);
    layout->addLayout(buttons);
    resize(400, 470);
}

void CourseWindow::setContent(const CourseContent& c) {
    mode_ = c.mode;
    ModeLabel->setText(QStringLiteral("はじめてコース（%1）").arg(c.modeName));
    setWindowTitle(ModeLabel->text());
    LessonList->clear();
    for (int i = 0; i < c.titles.size(); ++i) {
        // Lessons open one at a time: with passed = 2, rows 0 and 1 are passed, row 2 is open and
        // row 3 onwards is locked.
        const bool passed = i < c.passed;
        const bool open = i <= c.passed;
        // The passed mark wins over the mark of the offered lesson, so a chosen lesson that is
        // already passed shows ◎. Other rows get a full-width space in the mark's place.
        const QString mark = passed ? passedMark() : i == c.chosen ? nextMark() : QStringLiteral("　");
        auto* item =
            new QListWidgetItem(QStringLiteral("%1 %2. %3%4")
                                    .arg(mark)
                                    .arg(i + 1)
                                    .arg(c.titles[i], passed ? QStringLiteral("　（合格）") : QString()),
                                LessonList);
        // chosenLesson reads ItemIsEnabled to tell an open lesson from a locked one, so this flag
        // is the lock itself and not just the grey look.
        if (!open) item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        if (passed) item->setForeground(QColor(0, 110, 40));
    }
    if (c.chosen >= 0 && c.chosen < LessonList->count()) {
        LessonList->setCurrentRow(c.chosen);
        LessonList->scrollToItem(LessonList->currentItem(), QAbstractItemView::PositionAtCenter);
    }
    // An empty list gives no currentRowChanged, so the button's state is also set here.
    StartBtn->setEnabled(chosenLesson() >= 0);
    TodayLabel->setText(QStringLiteral("きょう練習した時間　%1").arg(c.todayText));
    WeekLabel->setText(
        QStringLiteral("この１週間に練習した日　%1日（毎日少しずつがいちばんです）").arg(c.daysThisWeek));
    PauseLabel->setVisible(c.pauseDue);
    LessonList->setFocus();
}

int CourseWindow::chosenLesson() const {
    const QListWidgetItem* item = LessonList->currentItem();
    // setCurrentRow can make a disabled row current, so being current is not enough to be
    // startable.
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return -1;
    return LessonList->row(item);
}

void CourseWindow::showHomePosition() {
    // The page opens modally over this window, without the button that goes back, and shows the
    // legends of the mode last given to setContent.
    HomePositionPage page(this, false, mode_);
    page.showModal();
}
