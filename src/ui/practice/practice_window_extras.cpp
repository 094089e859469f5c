// A thin strip below the practice window's first face, for what came after it: a row of
// buttons, each what a key does while the window waits for Space. Every control above
// keeps its place; the window grows by the strip.
#include <QFrame>
#include <QPushButton>

#include "ui/practice/practice_window.h"
#include "ui/widgets/kept_pictures_style.h"
#include "ui/shell/display_size.h"
#include "ui/shell/fonts.h"
#include "ui/shell/pico_application.h"

namespace {
constexpr int FaceHeight = 384;
constexpr int StripHeight = 30;
// What fits a screen is reckoned from this size before the window is made.
static_assert(DisplaySize::PracticeWindowSize.height() == FaceHeight + StripHeight);
}  // namespace

void PracticeWindow::buildExtras() {
    setFixedSize(width(), FaceHeight + StripHeight);
    ExtrasStrip = new QFrame(this);
    ExtrasStrip->setObjectName(QStringLiteral("ExtrasStrip"));
    ExtrasStrip->setGeometry(0, FaceHeight, width(), StripHeight);
    auto* rule = new QFrame(ExtrasStrip);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setGeometry(4, 0, width() - 8, 2);

    // Left: the course. The right part of the strip is kept for buttons to come.
    CourseBtn = new QPushButton(QStringLiteral("はじめてコース (F4)"), ExtrasStrip);
    CourseBtn->setObjectName(QStringLiteral("CourseBtn"));
    CourseBtn->setGeometry(8, 5, 150, 22);
    CourseBtn->setFont(Fonts::gothic(12));
    CourseBtn->setFocusPolicy(Qt::NoFocus);  // Space must never click a button
    CourseBtn->setAutoDefault(false);
    keepButtonLabel(CourseBtn);
    CourseBtn->setToolTip(QStringLiteral("キーボードがはじめての方のためのレッスンです。"));
    connect(CourseBtn, &QAbstractButton::clicked, this, [this] { runHandler([this] { openCourse(); }); });
    // Only while the window waits for Space, as the key.
    connect(session_, &DrillSession::changed, CourseBtn,
            [this] { CourseBtn->setEnabled(session_->waitingForStart()); });

    // Right: 文章練習.
    SentencesBtn = new QPushButton(QStringLiteral("文章練習 (F5)"), ExtrasStrip);
    SentencesBtn->setObjectName(QStringLiteral("SentencesBtn"));
    SentencesBtn->setGeometry(width() - 8 - 130, 5, 130, 22);
    SentencesBtn->setFont(Fonts::gothic(12));
    SentencesBtn->setFocusPolicy(Qt::NoFocus);
    SentencesBtn->setAutoDefault(false);
    keepButtonLabel(SentencesBtn);
    SentencesBtn->setToolTip(
        QStringLiteral("漢字かなまじりの文を、読みを打って練習します（カナ・ローマ字）。"));
    connect(SentencesBtn, &QAbstractButton::clicked, this,
            [this] { runHandler([this] { openSentences(); }); });
    connect(session_, &DrillSession::changed, SentencesBtn,
            [this] { SentencesBtn->setEnabled(session_->waitingForStart()); });
    ExtrasStrip->show();
}
