// Lessons of the first course in the learner's record: kept under their own ids beside
// the level drills, and the record window opens over them with every tab whole.
#include <QChartView>
#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "core/course/lesson_drill.h"
#include "core/record/record_store.h"
#include "ui/record/record_dialog.h"
#include "record_fixture.h"
#include "test_support.h"

class TestRecordLessons : public QObject {
    Q_OBJECT
private slots:
    void lessonsKeptAndShown();
};

void TestRecordLessons::lessonsKeptAndShown() {
    TempProgramDir dir;
    const QDateTime afternoon(QDate(2024, 12, 16), QTime(14, 5));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        QVERIFY(store.add(recordfixture::singleKeyDrill(afternoon, InputMode::Alphanumeric, 70)));
        for (int i = 0; i < 3; ++i) {
            DrillResult lesson = recordfixture::keyDrill(
                afternoon.addSecs(300 * (i + 1)), InputMode::Alphanumeric, {{"F", 20, i}, {"J", 23, 0}});
            lesson.drill = lessonDrillId(InputMode::Alphanumeric, i / 2);
            lesson.ranked = false;
            QVERIFY(store.add(lesson));
        }
    }
    RecordStore store(dir.recordPath());
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    const QList<DrillRow> rows = store.drills();
    QCOMPARE(rows.size(), 4);
    QStringList ids;
    for (const DrillRow& r : rows)
        ids << r.drill;
    ids.sort();
    QCOMPARE(ids, (QStringList{"LessonAbc01", "LessonAbc01", "LessonAbc02", "OneAbc"}));

    RecordDialog f(dir.recordPath(), nullptr, afternoon.addSecs(3600));
    f.resize(690, 560);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QStringList kinds;
    for (int i = 0; i < f.KindBox->count(); ++i)
        kinds << f.KindBox->itemText(i);
    QVERIFY2(kinds.contains(QStringLiteral("ド素人")), qPrintable(kinds.join(',')));
    QVERIFY2(kinds.size() >= 2, qPrintable(kinds.join(',')));
    // Every chart draws, the lessons' included.
    for (int i = 0; i < f.KindBox->count(); ++i) {
        f.KindBox->setCurrentIndex(i);
        QVERIFY(!f.ProgressChart->chart()->series().isEmpty());
    }
    f.grab().save(QStringLiteral("/tmp/shots-course-core/record-lessons.png"));
    for (int t = 0; t < f.RecordTabs->count(); ++t) {
        f.RecordTabs->setCurrentIndex(t);
        QCoreApplication::processEvents();
    }
    QVERIFY(f.DrillTable->rowCount() >= 4);
}

QTEST_MAIN(TestRecordLessons)
#include "tst_record_lessons.moc"
