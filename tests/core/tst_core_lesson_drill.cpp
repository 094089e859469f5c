// A lesson run by the drill session as the practice window runs it: its new keys come
// with their finger shown at once, it is never ranked, and its result feeds the pass rule.
#include <QSignalSpy>
#include <QTest>

#include "core/course/lesson_drill.h"
#include "core/course/lesson_questions.h"
#include "core/course/lesson_verdict.h"
#include "core/drill/random_source.h"
#include "core/plans/drill_catalogue.h"
#include "core/progress/drill_session.h"
#include "session_fixture.h"

using namespace sessionfixture;

Q_DECLARE_METATYPE(DrillResult)

class TestLessonDrill : public QObject {
    Q_OBJECT
private slots:
    void newKeysShownAtOnceThenNot();
    void lessonFinishesUnranked();
    void everyLessonOnItsCoursesChart();
};

void TestLessonDrill::newKeysShownAtOnceThenNot() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    const LessonFile file = parseLessons(InputMode::Alphanumeric, QStringLiteral("a：F J\nb：D K"));
    ProgramRandom::seed(5);
    s.runner().startNow(lessonDrill(InputMode::Alphanumeric, file.lessons, 1));
    QCOMPARE(s.state(), DrillSession::State::Running);
    QCOMPARE(s.display().note, QStringLiteral("b"));
    // D, three times, then K: each shown before any key and after each release.
    for (const auto& [finger, hand] :
         {std::pair{Finger::Middle, Hand::Left}, std::pair{Finger::Middle, Hand::Right}})
        for (int i = 0; i < 3; ++i) {
            QVERIFY(s.display().ring);
            QCOMPARE(s.display().spot.finger, finger);
            QCOMPARE(s.display().spot.hand, hand);
            type(s, stroke(u'q'));  // a miss leaves it shown
            QVERIFY(s.display().ring);
            letTheMarkGo(s);
            typeExpected(s);
        }
    // The mixed questions wait for Space or the hint's own time.
    QVERIFY(!s.display().ring);
    QCOMPARE(s.display().spot.finger, Finger::None);
    typeExpected(s);
    QVERIFY(!s.display().ring);
}

void TestLessonDrill::lessonFinishesUnranked() {
    Fixture fx(0, InputMode::Kana);
    DrillSession& s = fx.s();
    QSignalSpy finished(&s, &DrillSession::drillFinished);
    const LessonFile file = parseLessons(InputMode::Kana, QStringLiteral("a：は ま\nb：ゃ"));
    s.runner().startNow(lessonDrill(InputMode::Kana, file.lessons, 1));
    type(s, stroke(u'q'));
    letTheMarkGo(s);
    QVERIFY(typeToTheEnd(s));
    for (int tick = 0; tick < 20 && finished.isEmpty(); ++tick)
        s.resultTick();
    QCOMPARE(finished.size(), 1);
    const auto result = finished.at(0).at(0).value<DrillResult>();
    QCOMPARE(result.drill, QStringLiteral("LessonKana02"));
    QCOMPARE(result.level, 0);
    QVERIFY(!result.ranked);
    QVERIFY(!result.weak);
    QVERIFY(!fx.settingsBytes().contains("LessonKana02"));
    QCOMPARE(result.rightKeys, 3 + LessonQuestions::MixedCount);
    QCOMPARE(result.misses, 1);
    // 43 keys in 90 s: 28.7 a minute against the last lesson's 40.
    DrillResult slow = result;
    slow.elapsedMs = 90000;
    const LessonVerdict v = judgeLesson(slow, lessonverdict::paceFor(1, 2));
    QCOMPARE(v.accuracy, 43.0 / 44);
    QCOMPARE(v.wrongKeys, QStringList{"ゃ"});
    QVERIFY(v.accurateEnough);
    QVERIFY(!v.fastEnough);
    QVERIFY(!v.passed);
    QCOMPARE(lessonverdict::paceFor(1, 2), lessonverdict::LastPace);
}

// The record finds a lesson's chart by the catalogue's rule, without the course: the rule
// takes every id the course writes, and nothing else.
void TestLessonDrill::everyLessonOnItsCoursesChart() {
    QSet<QString> charts;
    for (const InputMode mode : {InputMode::Alphanumeric, InputMode::Kana, InputMode::Romaji}) {
        for (const int index : {0, 8, 99, 140}) {
            const QString id = lessonDrillId(mode, index);
            int number = 0;
            const DrillFamily* family = drillFamilyOf(id, &number);
            QVERIFY2(family, qPrintable(id));
            QCOMPARE(family->mode, mode);
            QCOMPARE(number, index + 1);
            QCOMPARE(drillKindName(id, 0, false), QStringLiteral("レッスン %1").arg(index + 1));
            charts << family->chart;
        }
    }
    QCOMPARE(charts, (QSet<QString>{QStringLiteral("はじめてコース（英数）"),
                                    QStringLiteral("はじめてコース（カナ）"),
                                    QStringLiteral("はじめてコース（ローマ字）")}));
    for (const char* other :
         {"LessonAbc", "LessonAbcReview", "LessonAbc1x", "LessonAbc+1", "LessonAbc1234567", "Lesson01",
          "lessonabc01", "OneAbc", "WeakKana", "SentenceKana5"})
        QVERIFY2(!drillFamilyOf(QString::fromLatin1(other)), other);
}

QTEST_GUILESS_MAIN(TestLessonDrill)
#include "tst_core_lesson_drill.moc"
