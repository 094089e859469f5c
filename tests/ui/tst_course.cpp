// はじめてコース as the learner meets it: the course window over the practice window, the
// home position before the first lesson, a lesson typed to its end, what the end says and
// where its buttons lead; and the texts behind them, from tables.
#include <QListWidget>
#include <QtTest>

#include "core/record/record_store.h"
#include "core/record/record_writer.h"
#include "ui/course/course_texts.h"
#include "ui/course/course_window.h"
#include "ui/course/home_position_page.h"
#include "ui/course/lesson_end_dialog.h"
#include "ui/info/info_dialog.h"
#include "drill_keys.h"
#include "record_fixture.h"
#include "without_root_override.h"

using namespace drill;

namespace {

// A course of three lessons, as a teacher writes one beside the program.
const QByteArray ThreeLessons = "人さし指　F と J：F J\n中指　D と K：D K\nふくしゅう：\n";

// What the learner saw in the course's dialogs, and what they click there.
struct Learner {
    QStringList seen;  // "course", "home", "end", in order
    QStringList lessonRows;
    int currentRow = -2;
    QString today, week;
    bool pauseShown = false;
    QString verdict, figures;
    QString homeText, homeKeyboard;  // the home position's text and its picture's name
    QStringList endButtons;          // the visible ones
    bool startLesson = true;
    bool goFromHome = true;
    std::optional<LessonNext> choose;

    void play(CourseDialog& d) {
        if (auto* w = qobject_cast<CourseWindow*>(&d)) {
            seen << QStringLiteral("course");
            snapshot(*w, w->LessonList->count() > 3 ? QStringLiteral("course_window")
                                                    : QStringLiteral("course_window_small"));
            lessonRows.clear();
            for (int i = 0; i < w->LessonList->count(); ++i) {
                const QListWidgetItem* item = w->LessonList->item(i);
                lessonRows << item->text() + ((item->flags() & Qt::ItemIsEnabled)
                                                  ? QString()
                                                  : QStringLiteral(" [closed]"));
            }
            currentRow = w->LessonList->currentRow();
            today = w->TodayLabel->text();
            week = w->WeekLabel->text();
            pauseShown = !w->PauseLabel->isHidden();
            (startLesson ? w->StartBtn : w->CloseBtn)->click();
        } else if (auto* h = qobject_cast<HomePositionPage*>(&d)) {
            seen << QStringLiteral("home");
            homeText = h->HomeText->text();
            homeKeyboard = h->KeyboardPicture->accessibleName();
            snapshot(*h, homeText.contains(QStringLiteral("<b>は</b>")) ? QStringLiteral("home_position_kana")
                                                                        : QStringLiteral("home_position"));
            (goFromHome ? h->GoBtn : h->BackBtn)->click();
        } else if (auto* e = qobject_cast<LessonEndDialog*>(&d)) {
            seen << QStringLiteral("end");
            verdict = e->VerdictLabel->text();
            snapshot(*e, QStringLiteral("lesson_end_%1_%2")
                             .arg(e->TitleLabel->text().section(QLatin1Char('.'), 0, 0),
                                  verdict == QStringLiteral("合格") ? QStringLiteral("passed")
                                                                    : QStringLiteral("failed")));
            figures = e->FiguresLabel->text();
            endButtons.clear();
            for (QPushButton* b : {e->AgainBtn, e->NextBtn, e->LevelBtn, e->CloseBtn})
                if (!b->isHidden()) endButtons << b->text();
            if (!choose)
                e->CloseBtn->click();
            else if (*choose == LessonNext::Again)
                e->AgainBtn->click();
            else if (*choose == LessonNext::NextLesson)
                e->NextBtn->click();
            else
                e->LevelBtn->click();
        }
    }
};

}  // namespace

class TestCourse : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<RecordingBoxes> boxes_;
    Learner learner_;

    std::unique_ptr<PracticeWindow> open(const QByteArray& more = {}, int level = 0) {
        return openAt(*dir_, level, InputMode::Alphanumeric, more);
    }

    // Types the lesson running to its last key, a wrong key (Q, in no lesson here) before
    // every `missEvery`th right one, taking `seconds` on the clock; then the results.
    void typeLesson(PracticeWindow& form, int seconds, int missEvery = 0) {
        QVERIFY2(!form.session().waitingForStart(), "no lesson running");
        int right = 0;
        for (int n = 0; n < 200 && !ui(form).EndTimer->isActive(); ++n) {
            if (missEvery > 0 && right % missEvery == missEvery - 1) {
                typeChar(form, QLatin1Char('q'));
                for (int t = 0; t < DrillSession::MissMarkTicks; ++t)
                    form.session().missMarkTick();
            }
            typeExpected(form);
            ++right;
            if (n % 4 == 0 && seconds > 0) {
                form.session().clockTick();
                --seconds;
            }
        }
        QVERIFY(ui(form).EndTimer->isActive());
        tickEndTimer(form, DrillSession::RankTime);
        // The record first, then the end of the lesson.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        dir_ = std::make_unique<TempProgramDir>();
        boxes_ = std::make_unique<RecordingBoxes>();
        dir_->writeWorkFile(QStringLiteral("lessons_abc.txt"), ThreeLessons);
        learner_ = Learner{};
        CourseDialog::modalHookForTesting() = [this](CourseDialog& d) { learner_.play(d); };
    }
    void cleanup() {
        CourseDialog::modalHookForTesting() = nullptr;
        boxes_.reset();
        dir_.reset();
    }

    // F4 while idle: the mode's lessons, the passed ones marked, the next chosen, the
    // rest closed; the time of today's drills and the days of the last seven with one.
    void courseWindowShowsWhereTheLearnerIs() {
        {
            RecordStore store(dir_->recordPath());
            QVERIFY(store.open());
            const QDateTime now = QDateTime::currentDateTime();
            for (const auto& [when, seconds] : QList<std::pair<QDateTime, int>>{
                     {now.addSecs(-60), 90}, {now, 100}, {now.addDays(-3), 50}, {now.addDays(-10), 50}})
                QVERIFY(store.add(recordfixture::singleKeyDrill(when, InputMode::Alphanumeric, seconds)));
        }
        auto form = open("[Course]\r\nAbc=1\r\n");
        learner_.startLesson = false;
        typeKey(*form, Qt::Key_F4, QString());
        QCOMPARE(learner_.seen, QStringList{QStringLiteral("course")});
        QCOMPARE(learner_.lessonRows, (QStringList{QStringLiteral("◎ 1. 人さし指　F と J　（合格）"),
                                                   QStringLiteral("▶ 2. 中指　D と K"),
                                                   QStringLiteral("　 3. ふくしゅう [closed]")}));
        QCOMPARE(learner_.currentRow, 1);
        // Three minutes, ten seconds today (a drill just after midnight would fall on
        // yesterday: the test then reads the day it ran on).
        if (QDateTime::currentDateTime().addSecs(-60).date() == QDate::currentDate())
            QCOMPARE(learner_.today, QStringLiteral("きょう練習した時間　3分"));
        QVERIFY2(learner_.week.startsWith(QStringLiteral("この１週間に練習した日　2日")),
                 qPrintable(learner_.week));
        QVERIFY(!learner_.pauseShown);
        QVERIFY(form->session().waitingForStart());
        QVERIFY(ui(*form).MainPanel->hasFocus());
    }

    // The course shipped with the program, as the window lists it.
    void theShippedCourseIsListed() {
        QFile shipped(QStringLiteral(PICORAM_SOURCE_DIR "/data/lessons_abc.txt"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        dir_->writeWorkFile(QStringLiteral("lessons_abc.txt"), shipped.readAll());
        auto form = open("[Course]\r\nAbc=5\r\n");
        learner_.startLesson = false;
        typeKey(*form, Qt::Key_F4, QString());
        QVERIFY2(learner_.lessonRows.size() > 20, qPrintable(learner_.lessonRows.join(u'\n')));
        QCOMPARE(learner_.currentRow, 5);
        QVERIFY(learner_.lessonRows[4].startsWith(CourseWindow::passedMark()));
        QVERIFY(learner_.lessonRows[5].startsWith(CourseWindow::nextMark()));
        QVERIFY(learner_.lessonRows[6].endsWith(QStringLiteral("[closed]")));
    }

    // The first lesson: the home position, then the keys; all right at a beginner's
    // pace is 「合格」, kept, recorded under the lesson's id, and つぎのレッスンへ starts
    // the next one at once, with no home position before it.
    void passingTheFirstLessonOpensTheNext() {
        auto form = open();
        learner_.choose = LessonNext::NextLesson;
        form->findChild<QPushButton*>(QStringLiteral("CourseBtn"))->click();
        QCOMPARE(learner_.seen, (QStringList{QStringLiteral("course"), QStringLiteral("home")}));
        QCOMPARE(learner_.currentRow, 0);
        QVERIFY2(learner_.homeText.contains(QStringLiteral("<b>F</b>")), qPrintable(learner_.homeText));
        QVERIFY(!form->session().waitingForStart());
        QCOMPARE(form->session().display().note, QStringLiteral("人さし指　F と J"));
        typeLesson(*form, 30);
        QCOMPARE(learner_.seen.last(), QStringLiteral("end"));
        QCOMPARE(learner_.verdict, QStringLiteral("合格"));
        QVERIFY2(learner_.figures.contains(QStringLiteral("正しく打てたキー　100 ％（合格は 95 ％から）")),
                 qPrintable(learner_.figures));
        QVERIFY2(learner_.figures.contains(QStringLiteral("つぎのレッスンは「中指　D と K」です。")),
                 qPrintable(learner_.figures));
        QCOMPARE(learner_.endButtons,
                 (QStringList{QStringLiteral("もういちど"), QStringLiteral("つぎのレッスンへ"),
                              QStringLiteral("閉じる")}));
        QVERIFY2(dir_->settings().contains("[Course]\r\nAbc=1"), dir_->settings().constData());
        QCOMPARE(learner_.seen.count(QStringLiteral("home")), 1);
        QCOMPARE(form->session().display().note, QStringLiteral("中指　D と K"));
        form->recorder().flush();
        RecordStore store(dir_->recordPath());
        QVERIFY(store.open(RecordStore::Access::ReadOnly));
        const QList<DrillRow> rows = store.drills();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].drill, QStringLiteral("LessonAbc01"));
        QVERIFY(!rows[0].ranked);
        QVERIFY(dir_->settings().indexOf("LessonAbc") < 0);  // never among the best times
    }

    // In カナ the home position names the kana on the same keys, as the keyboard shows them.
    void homePositionInTheLearnersMode() {
        dir_->writeWorkFile(QStringLiteral("lessons_kana.txt"), "人さし指　は と ま：は ま\n");
        auto form = openAt(*dir_, 0, InputMode::Kana);
        learner_.goFromHome = false;
        typeKey(*form, Qt::Key_F4, QString());
        QCOMPARE(learner_.seen, (QStringList{QStringLiteral("course"), QStringLiteral("home")}));
        for (const char* told : {"左手の人さし指を <b>は</b> に、右手の人さし指を <b>ま</b>",
                                 "左手は し・と・ち", "右手は の・り・れ"})
            QVERIFY2(learner_.homeText.contains(QString::fromUtf8(told)), qPrintable(learner_.homeText));
        QVERIFY2(!learner_.homeText.contains(QStringLiteral("<b>F</b>")), qPrintable(learner_.homeText));
        QVERIFY2(learner_.homeKeyboard.contains(QStringLiteral("左手は ち と し は、右手は ま の り れ")),
                 qPrintable(learner_.homeKeyboard));
        QCOMPARE(HomePositionPage::homeLegends(InputMode::Romaji), HomePositionPage::homeKeys());
        QVERIFY(form->session().waitingForStart());
    }

    // Too many misses: not passed, the keys that went wrong named, もういちど only, and
    // nothing kept; もういちど runs the same lesson again.
    void tooManyMissesIsNotPassed() {
        auto form = open();
        learner_.choose = LessonNext::Again;
        typeKey(*form, Qt::Key_F4, QString());
        typeLesson(*form, 30, 5);
        QCOMPARE(learner_.verdict, QStringLiteral("まだ合格ではありません"));
        QVERIFY2(learner_.figures.contains(QStringLiteral("まちがえたキー　")), qPrintable(learner_.figures));
        QVERIFY2(learner_.figures.contains(QStringLiteral("ゆっくり正しく")), qPrintable(learner_.figures));
        QCOMPARE(learner_.endButtons, (QStringList{QStringLiteral("もういちど"), QStringLiteral("閉じる")}));
        QVERIFY(!dir_->settings().contains("[Course]"));
        QVERIFY(!form->session().waitingForStart());
        QCOMPARE(form->session().display().note, QStringLiteral("人さし指　F と J"));
    }

    // The pace is taken from the keys' own clock, not the whole seconds the clock showed:
    // four seconds a key is too slow, however few seconds the clock ticked.
    void theKeysTimeTellsThePace() {
        auto form = open();
        form->session().setKeyClockForTesting([t = qint64(0)]() mutable { return t += 4000; });
        learner_.choose = std::nullopt;
        typeKey(*form, Qt::Key_F4, QString());
        typeLesson(*form, 30);
        QCOMPARE(learner_.verdict, QStringLiteral("まだ合格ではありません"));
        QVERIFY2(learner_.figures.contains(QStringLiteral("少しだけ速く")), qPrintable(learner_.figures));
        QVERIFY(!dir_->settings().contains("[Course]"));
    }

    // The last lesson passed: the whole course is, and the button leads to the mode's
    // ド素人 drill, chosen and waiting for Space.
    void theLastLessonLeadsToSirouto() {
        auto form = open("[Course]\r\nAbc=2\r\n[Ranking]\r\nOneAbc_1=20\r\nOneKana_1=20\r\n", 1);
        QCOMPARE(form->session().level(), 1);
        learner_.choose = LessonNext::LevelDrill;
        typeKey(*form, Qt::Key_F4, QString());
        QCOMPARE(learner_.currentRow, 2);
        typeLesson(*form, 40);
        QCOMPARE(learner_.verdict, QStringLiteral("合格"));
        QVERIFY2(learner_.figures.contains(QStringLiteral("英数のコースをぜんぶ合格しました")),
                 qPrintable(learner_.figures));
        QCOMPARE(learner_.endButtons,
                 (QStringList{QStringLiteral("もういちど"), QStringLiteral("ド素人の練習へ"),
                              QStringLiteral("閉じる")}));
        QVERIFY(form->session().waitingForStart());
        QCOMPARE(form->session().level(), 0);
        QCOMPARE(form->session().mode(), InputMode::Alphanumeric);
        QVERIFY2(dir_->settings().contains("Abc=3"), dir_->settings().constData());
    }

    // A settings file that cannot be written: the pass is told as a failed write, the
    // end of the lesson still says 「合格」, and the file is as it was.
    void aPassThatCannotBeKeptIsTold() {
        auto form = open();
        const QByteArray before = dir_->settings();
        const QString ini = dir_->settingsPath();
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadUser);
        QFile::setPermissions(dir_->programDir(), QFile::ReadOwner | QFile::ExeOwner);
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(dir_->programDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
        });
        const WithoutRootOverride asLearner;
        learner_.choose = std::nullopt;
        typeKey(*form, Qt::Key_F4, QString());
        typeLesson(*form, 30);
        QCOMPARE(learner_.verdict, QStringLiteral("合格"));
        QCOMPARE(boxes_->boxes.size(), 1);
        QCOMPARE(boxes_->boxes[0].kind, RecordingBoxes::Error);
        QCOMPARE(dir_->settings(), before);
        QVERIFY(form->session().waitingForStart());
    }

    // The strip's button and the information dialog's コース open it too; the button
    // rests while a drill runs, as F4 does.
    void otherWaysIn() {
        auto form = open();
        auto* button = form->findChild<QPushButton*>(QStringLiteral("CourseBtn"));
        QVERIFY(button && button->isEnabled());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        space(*form);
        QVERIFY(!button->isEnabled());
        typeKey(*form, Qt::Key_F4, QString());
        QVERIFY(learner_.seen.isEmpty());
        form->restart();
        QVERIFY(button->isEnabled());

        learner_.startLesson = false;
        InfoDialog::modalHookForTesting() = [](InfoDialog& d) { d.CourseBtn->click(); };
        const auto unhook = qScopeGuard([] { InfoDialog::modalHookForTesting() = nullptr; });
        form->openInfo();
        QCOMPARE(learner_.seen, QStringList{QStringLiteral("course")});
        QVERIFY(ui(*form).MainPanel->hasFocus());
    }

    // No lesson file in any folder: a box says which, and nothing opens.
    void aMissingLessonFileIsTold() {
        QVERIFY(QFile::remove(dir_->workDir() + QStringLiteral("/lessons_abc.txt")));
        auto form = open();
        typeKey(*form, Qt::Key_F4, QString());
        QVERIFY(learner_.seen.isEmpty());
        QCOMPARE(boxes_->boxes.size(), 1);
        QVERIFY2(boxes_->boxes[0].text.contains(QStringLiteral("lessons_abc.txt")),
                 qPrintable(boxes_->boxes[0].text));
        QVERIFY(form->session().waitingForStart());
    }

    // What the end of a lesson says.
    void lessonEndTexts_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("misses");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<int>("offered");  // the default button
        const int again = int(LessonNext::Again), nextLesson = int(LessonNext::NextLesson),
                  level = int(LessonNext::LevelDrill);
        // 95 % exactly passes and reads 95, never 94 by a binary fraction.
        QTest::newRow("passed, a next lesson")
            << 95 << 5 << 60 << "中指"
            << "合格"
            << QStringList{"正しく打てたキー　95 ％", "１分に 95 キー（合格は 20 キーから）",
                           "つぎのレッスンは「中指」"}
            << nextLesson;
        QTest::newRow("passed, the last")
            << 40 << 0 << 60 << ""
            << "合格" << QStringList{"英数のコースをぜんぶ合格しました", "英数の「ド素人」"} << level;
        // 94.9 % reads 94, not a rounded 95 beside the verdict.
        QTest::newRow("just under the accuracy")
            << 949 << 51 << 600 << "中指"
            << "まだ合格ではありません"
            << QStringList{"正しく打てたキー　94 ％", "まちがえたキー　F　J", "ゆっくり正しく"} << again;
        QTest::newRow("accurate but slow")
            << 10 << 0 << 60 << "中指"
            << "まだ合格ではありません" << QStringList{"１分に 10 キー", "少しだけ速く"} << again;
    }
    void lessonEndTexts() {
        QFETCH(int, right);
        QFETCH(int, misses);
        QFETCH(int, seconds);
        QFETCH(QString, next);
        QFETCH(QString, verdict);
        QFETCH(QStringList, says);
        QFETCH(int, offered);
        LessonEndFacts facts;
        facts.verdict =
            judgeLesson(right, misses, qint64(seconds) * 1000, 20,
                        misses ? QStringList{QStringLiteral("F"), QStringLiteral("J")} : QStringList{});
        facts.modeName = QStringLiteral("英数");
        facts.nextTitle = next;
        const LessonEndText t = lessonEndText(facts);
        QCOMPARE(t.verdict, verdict);
        const QString all = t.lines.join(u'\n');
        for (const QString& s : says)
            QVERIFY2(all.contains(s), qPrintable(all));
        QCOMPARE(int(t.offered.value(0)), offered);
        QVERIFY(!all.contains(pauseText()));
    }

    // Today's time and the days of the week, from the record's drills; the pause after
    // a quarter of an hour of lessons, forgotten after a rest.
    void figuresAndThePause() {
        const QDateTime now(QDate(2027, 1, 6), QTime(18, 0));
        QList<DrillRow> drills;
        for (const auto& [days, seconds] :
             QList<std::pair<int, int>>{{0, 65}, {0, 600}, {-1, 60}, {-6, 60}, {-7, 60}}) {
            DrillRow r;
            r.when = now.addDays(days);
            r.seconds = seconds;
            drills << r;
        }
        const PracticeFigures f = practiceFigures(drills, now);
        QCOMPARE(f.secondsToday, 665);
        QCOMPARE(f.daysThisWeek, 3);  // today, yesterday, six days ago; not seven
        QCOMPARE(minutesText(0), QStringLiteral("0分"));
        QCOMPARE(minutesText(30), QStringLiteral("1分より少し"));
        QCOMPARE(minutesText(665), QStringLiteral("11分"));
        QCOMPARE(minutesText(3900), QStringLiteral("1時間5分"));

        CourseSitting sitting;
        qint64 t = 0;
        for (int i = 0; i < 7; ++i) {
            QVERIFY(!sitting.pauseDue(t));
            t += 130 * 1000;
            sitting.lessonEnded(120, t);  // two minutes a lesson, ten seconds between
        }
        QVERIFY(!sitting.pauseDue(t));  // 14 minutes of lessons
        t += 130 * 1000;
        sitting.lessonEnded(120, t);
        QVERIFY(sitting.pauseDue(t));
        QVERIFY(!sitting.pauseDue(t + CourseSitting::BreakMs));  // rested
        t += CourseSitting::BreakMs + 120 * 1000;
        sitting.lessonEnded(120, t);
        QCOMPARE(sitting.seconds(), 120);
        QVERIFY(!sitting.pauseDue(t));
    }
};

QTEST_MAIN(TestCourse)
#include "tst_course.moc"
