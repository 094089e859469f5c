// はじめてコース seen from the practice window: the course window opens over it (F4, the
// button below, コース in the information dialog), a lesson runs here as any drill does,
// and its end tells the verdict and leads on.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "core/course/course_progress.h"
#include "core/course/lesson_drill.h"
#include "core/course/lesson_verdict.h"
#include "core/keyboard/input_modes.h"
#include "core/record/record_store.h"
#include "core/record/record_writer.h"
#include "core/settings/pico_error.h"
#include "core/settings/platform.h"
#include "ui/course/course_window.h"
#include "ui/course/home_position_page.h"
#include "ui/course/lesson_end_dialog.h"
#include "ui/practice/practice_window.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/pico_application.h"

namespace {
// One clock for the sitting, from the program's start.
qint64 sittingClock() {
    // Initialised once, on the first call, and shared from then on. It yields elapsed milliseconds
    // rather than a time of day, so sitting times must be compared only with other values from
    // here.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// The file's general error comes first; without one, the first faulty line is named, as in "12
// 行目：" and its reason. Both arguments go in by one arg call, so a percent sign in the path is not
// taken for a placeholder. With no path, the mode's expected file name stands in.
QString courseCannotOpen(InputMode mode, const LessonFile& file) {
    QString why = file.error;
    if (why.isEmpty() && !file.problems.isEmpty())
        why = QStringLiteral("%1 行目：%2").arg(file.problems.first().line).arg(file.problems.first().reason);
    QString text = QStringLiteral("%1のレッスンのファイル（%2）が使えません。")
                       .arg(modeInfo(mode).name,
                            file.path.isEmpty() ? lessonFileName(mode) : Platform::displayPath(file.path));
    if (!why.isEmpty()) text += QLatin1Char('\n') + why;
    return text;
}

}  // namespace

// Needs session_ to be set and the window's first face to be built. The slot hears the end of
// every drill, and lessonFinished sorts out the lessons.
void PracticeWindow::setUpCourse() {
    buildExtras();
    connect(session_, &DrillSession::drillFinished, this, &PracticeWindow::lessonFinished);
}

// Does nothing while a drill runs. Only the index chosen in the dialog goes on to startLesson,
// which loads the lessons again and checks them itself.
void PracticeWindow::openCourse() {
    if (!session_->waitingForStart()) return;
    const InputMode mode = session_->mode();
    const LessonFile file = loadLessons(mode);
    if (!file.usable()) {
        boxes().information(this, courseCannotOpen(mode, file));
        takeKeyboardFocus();
        return;
    }
    const CourseProgress progress(session_->settings());
    const int count = int(file.lessons.size());
    CourseContent content;
    content.mode = mode;
    content.modeName = modeInfo(mode).name;
    for (const Lesson& l : file.lessons)
        content.titles << l.title;
    // The stored count can exceed the lessons now in the file: 10 passed with 8 lessons left is
    // shown as 8.
    content.passed = std::min(progress.passedCount(mode), count);
    content.chosen = progress.nextLesson(mode, count);

    // Any drill counts as practice; a record that cannot be read counts nothing.
    recorder_->flush();
    // Taken once, so the range and the figures agree on today. The range starts at midnight six
    // days back, which with today makes seven days: on the 20th it begins with the 14th.
    const QDateTime now = QDateTime::currentDateTime();
    PracticeFigures figures;
    RecordStore store(recorder_->path());
    if (QFileInfo::exists(store.path()) && store.open(RecordStore::Access::ReadOnly))
        figures = practiceFigures(store.drills(QDateTime(now.date().addDays(-6), QTime(0, 0))), now);
    content.todayText = minutesText(figures.secondsToday);
    content.daysThisWeek = figures.daysThisWeek;
    content.pauseDue = sitting_.pauseDue(sittingClock());

    // showModal runs an event loop, in which the dialog may be destroyed. The QPointer then turns
    // null, so no choice is read from it and the delete does nothing.
    QPointer<CourseWindow> window = new CourseWindow(this);
    int chosen = -1;
    try {
        window->setContent(content);
        if (window->showModal() == QDialog::Accepted && window) chosen = window->chosenLesson();
    } catch (...) {
        // Clean up as on the normal path, then pass the error on to whoever called.
        delete window;
        takeKeyboardFocus();
        throw;
    }
    delete window;
    takeKeyboardFocus();
    // The dialog is gone and the focus is back before a lesson starts. -1 means that nothing was
    // chosen.
    if (chosen >= 0) startLesson(chosen);
}

void PracticeWindow::startLesson(int index) {
    if (!session_->waitingForStart()) return;
    const InputMode mode = session_->mode();
    const LessonFile file = loadLessons(mode);
    if (!file.usable()) {
        boxes().information(this, courseCannotOpen(mode, file));
        takeKeyboardFocus();
        return;
    }
    // Also covers going on from the last lesson: with 10 lessons, index 10 simply returns.
    if (index < 0 || index >= file.lessons.size()) return;
    // Where the hands go comes before the first key of the course, until it is passed.
    if (index == 0 && !CourseProgress(session_->settings()).isPassed(mode, 0)) {
        HomePositionPage page(this, true, mode);
        const bool go = page.showModal() == QDialog::Accepted;
        takeKeyboardFocus();
        if (!go) return;
    }
    // Kept so that the verdict and the end dialog use the list this drill was made from, even if
    // the file changes meanwhile. Leaving the home position page returns earlier and keeps the old
    // list.
    lessons_ = file.lessons;
    session_->startDrill(lessonDrill(mode, lessons_, index));
}

void PracticeWindow::lessonFinished(const DrillResult& result) {
    InputMode mode;
    int index = -1;
    // Ordinary drills have no lesson id and stop here; mode and index count only after a
    // successful parse. The size check protects the lookups below.
    if (!parseLessonDrillId(result.drill, &mode, &index) || index >= lessons_.size()) return;
    const int count = int(lessons_.size());
    const LessonVerdict verdict = judgeLesson(result, lessonverdict::paceFor(index, count));
    // Comes before pauseDue is asked, so that the lesson just finished counts towards the pause.
    sitting_.lessonEnded(result.seconds, sittingClock());
    QString failedWrite;
    // Only a pass is written, so failing a repeat takes nothing away here. A failed write is kept
    // as text, because an exception leaving this slot would lose the verdict.
    if (verdict.passed) {
        try {
            CourseProgress(session_->settings()).keepPassed(mode, index);
        } catch (const PicoError& e) {
            failedWrite = e.message();
        }
    }
    LessonEndFacts facts;
    facts.verdict = verdict;
    facts.modeName = modeInfo(mode).name;
    facts.title = lessons_[index].title;
    // After the last lesson the next title stays empty.
    if (index + 1 < count) facts.nextTitle = lessons_[index + 1].title;
    facts.pauseDue = sitting_.pauseDue(sittingClock());
    // Worded now, because the delayed call works on copies and not on the result reference, which
    // may be gone by then.
    const LessonEndText text = lessonEndText(facts);
    // After the recorder has its turn, and once the runner is back at idle.
    QTimer::singleShot(0, this, [this, index, text, failedWrite] {
        // Told as any failed write is; the verdict is still shown.
        if (!failedWrite.isEmpty()) reportHandlerError(failedWrite);
        runHandler([&] { showLessonEnd(index, text); });
    });
}

void PracticeWindow::showLessonEnd(int index, const LessonEndText& text) {
    QPointer<LessonEndDialog> dialog = new LessonEndDialog(this);
    std::optional<LessonNext> next;
    try {
        // Lessons are numbered from 1 for the learner: index 0 gives "1. " and its title. value()
        // returns an empty lesson for an index outside the list instead of failing.
        dialog->setContent(QStringLiteral("%1. %2").arg(index + 1).arg(lessons_.value(index).title), text);
        dialog->showModal();
        if (dialog) next = dialog->choice();
    } catch (...) {
        delete dialog;
        takeKeyboardFocus();
        throw;
    }
    delete dialog;
    takeKeyboardFocus();
    // No choice means the window simply stays as it is.
    if (!next) return;
    switch (*next) {
        case LessonNext::Again: startLesson(index); break;
        case LessonNext::NextLesson: startLesson(index + 1); break;
        case LessonNext::LevelDrill: {
            // The mode's first level, waiting for Space.
            for (int i = 0; i < 4 && session_->level() != 0; ++i)
                session_->nextLevel();
            // Runs after the level has settled, so the restart applies to the first level.
            session_->restart();
            MainPanel->setFocus();
            break;
        }
    }
}

// Tests only the idle state and the record, not whether a settings file existed. A missing record
// file or one with no drills leads to the offer; a single recorded drill is enough to skip it.
void PracticeWindow::offerCourseAtFirstStart() {
    if (!session_->waitingForStart()) return;
    RecordStore store(recorder_->path());
    // A record that is there but cannot be read is no first start: nothing is offered.
    if (QFileInfo::exists(store.path()) &&
        (!store.open(RecordStore::Access::ReadOnly) || store.drillCount() != 0))
        return;
    const bool yes = boxes().question(
        this, QStringLiteral("はじめてコース"),
        QStringLiteral("ピコラムへようこそ。\n\n"
                       "キーボードにさわるのがはじめての方には「はじめてコース」があります。"
                       "指の置き場所から、キーを２つずつおぼえていきます。\n\n"
                       "はじめてコースからはじめますか？\n"
                       "（あとからでも F4 キーか、下の「はじめてコース」ボタンでひらけます）"));
    // The focus returns for either answer, since after a no nothing else here would bring it back.
    takeKeyboardFocus();
    if (yes) openCourse();
}
