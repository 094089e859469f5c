// Lessons of the first course in the learner's record: kept under their own ids beside
// the level drills, and the record window opens over them with every tab whole.
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QToolTip>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "core/course/lesson_drill.h"
#include "core/record/record_store.h"
#include "ui/record/record_dialog.h"
#include "drill_keys.h"
#include "record_fixture.h"
#include "test_support.h"

class TestRecordLessons : public QObject {
    Q_OBJECT
private slots:
    void lessonsKeptAndShown();
    void coursesAndSentencesOnChartsOfTheirOwn();
};

namespace {
// An entry chosen with the arrow keys, as a person moves through a chooser.
void pick(QComboBox* box, const QString& text) {
    const int at = box->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    while (box->currentIndex() != at) {
        const int before = box->currentIndex();
        QTest::keyClick(box, at > before ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(box->currentIndex() != before);
    }
    QCOMPARE(box->currentText(), text);
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList seriesNames(const RecordDialog& f) {
    QStringList names;
    for (QAbstractSeries* s : f.ProgressChart->chart()->series())
        names << s->name();
    return names;
}

QList<QPointF> firstLine(const RecordDialog& f) {
    return static_cast<QLineSeries*>(f.ProgressChart->chart()->series().value(0))->points();
}
}  // namespace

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

// Level drills, the lessons of two courses and sentence drills: each course one chart of
// its lessons by accuracy and keys a minute, a sentence drill's chart by characters a
// minute first, and the table naming each drill where the level stood.
void TestRecordLessons::coursesAndSentencesOnChartsOfTheirOwn() {
    TempProgramDir dir;
    const QDateTime t0(QDate(2024, 12, 16), QTime(14, 0));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        QVERIFY(store.add(recordfixture::singleKeyDrill(t0, InputMode::Alphanumeric, 70)));
        QVERIFY(store.add(recordfixture::singleKeyDrill(t0.addSecs(120), InputMode::Kana, 80)));
        const auto add = [&](int minutes, InputMode mode, const char* id, int right, int misses, qint64 ms,
                             int characters = 0) {
            DrillResult d = recordfixture::keyDrill(t0.addSecs(60 * minutes), mode,
                                                    {{mode == InputMode::Kana ? "ち" : "F", right, misses}});
            d.drill = QString::fromLatin1(id);
            d.seconds = int(ms / 1000);
            d.elapsedMs = ms;
            d.characters = characters;
            d.ranked = false;
            QVERIFY(store.add(d));
        };
        add(10, InputMode::Kana, "SentenceKana5", 90, 3, 75000, 60);
        add(20, InputMode::Kana, "SentenceKana5", 100, 1, 80000, 70);
        add(22, InputMode::Kana, "SentenceKana10", 180, 2, 150000, 130);
        add(24, InputMode::Romaji, "SentenceRomaji5", 200, 4, 90000, 60);
        add(30, InputMode::Kana, "LessonKana01", 10, 0, 20000);
        add(40, InputMode::Alphanumeric, "LessonAbc01", 37, 3, 60000);  // 92.5 %: not passed
        add(50, InputMode::Alphanumeric, "LessonAbc02", 38, 2, 60000);
        add(60, InputMode::Alphanumeric, "LessonAbc02", 45, 0, 54000);
    }
    RecordDialog f(dir.recordPath(), nullptr, t0.addSecs(3 * 3600));
    f.resize(690, 560);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));

    // The courses first, as a learner meets them; the newest drill's chart shown.
    QCOMPARE(itemsOf(f.KindBox),
             (QStringList{"はじめてコース（英数）", "はじめてコース（カナ）", "ド素人",
                          "文章練習 5文（カナ）", "文章練習 10文（カナ）", "文章練習 5文（ローマ字）"}));
    QCOMPARE(f.KindBox->currentText(), QStringLiteral("はじめてコース（英数）"));
    QCOMPARE(itemsOf(f.MeasureBox), (QStringList{"正確率", "キー/分"}));
    QCOMPARE(f.MeasureBox->currentText(), QStringLiteral("正確率"));
    QVERIFY(!f.OtherChartBtn->isVisible());
    QCOMPARE(seriesNames(f), (QStringList{"英数で入力", "合格 95%"}));
    // Each lesson a point, in time order, where it lies against the pass line.
    QList<double> ys;
    for (const QPointF& p : firstLine(f))
        ys << p.y();
    QCOMPARE(ys, (QList<double>{92.5, 95, 100}));
    drill::snapshot(f, QStringLiteral("record_course_accuracy"));

    // The mouse on the first lesson tells which lesson it was.
    QChart* chart = f.ProgressChart->chart();
    auto* line = static_cast<QLineSeries*>(chart->series().value(0));
    const QPoint first =
        f.ProgressChart->mapFromScene(chart->mapToScene(chart->mapToPosition(line->at(0), line)));
    QTest::mouseMove(f.ProgressChart->viewport(), first + QPoint(0, 30));
    QTest::mouseMove(f.ProgressChart->viewport(), first);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("12月16日（月） 14:40　レッスン 1　正確率 92%"));
    QTest::mouseMove(f.KindBox);

    pick(f.MeasureBox, QStringLiteral("キー/分"));
    ys.clear();
    for (const QPointF& p : firstLine(f))
        ys << qRound(p.y() * 10) / 10.0;
    QCOMPARE(ys, (QList<double>{37, 38, 50}));
    QCOMPARE(seriesNames(f), (QStringList{"英数で入力"}));
    drill::snapshot(f, QStringLiteral("record_course_keys_a_minute"));

    // The other course keeps the choice; its lesson is one point of its own mode.
    pick(f.KindBox, QStringLiteral("はじめてコース（カナ）"));
    QCOMPARE(f.MeasureBox->currentText(), QStringLiteral("キー/分"));
    QCOMPARE(firstLine(f), (QList<QPointF>{{double(t0.addSecs(1800).toMSecsSinceEpoch()), 30}}));

    // Sentences open on characters a minute with the school targets; キー/分 is not theirs.
    pick(f.KindBox, QStringLiteral("文章練習 5文（カナ）"));
    QCOMPARE(itemsOf(f.MeasureBox), (QStringList{"文字/分", "タイム", "打鍵/秒", "正確率"}));
    QCOMPARE(f.MeasureBox->currentText(), QStringLiteral("文字/分"));
    QCOMPARE(seriesNames(f), (QStringList{"カナで入力", "小学校の目標 40文字/分", "中学校の目標 60文字/分"}));
    QCOMPARE(firstLine(f).size(), 2);
    QCOMPARE(firstLine(f).value(1).y(), 52.5);
    // Its button leads to the same length in the other mode, not to another length.
    QVERIFY(f.OtherChartBtn->isVisible());
    QCOMPARE(f.OtherChartBtn->text(), QStringLiteral("ローマ字で入力のグラフへ"));
    // Beside the longest chart name its whole caption is read, at the window's smallest too.
    QTRY_VERIFY(f.OtherChartBtn->width() >= f.OtherChartBtn->sizeHint().width());
    drill::snapshot(f, QStringLiteral("record_sentences_default"));
    const QSize size = f.size();
    f.resize(f.minimumSize());
    QTRY_VERIFY(f.OtherChartBtn->width() >= f.OtherChartBtn->sizeHint().width());
    f.resize(size);
    QTest::mouseClick(f.OtherChartBtn, Qt::LeftButton);
    QCOMPARE(f.KindBox->currentText(), QStringLiteral("文章練習 5文（ローマ字）"));
    QCOMPARE(f.OtherChartBtn->text(), QStringLiteral("カナで入力のグラフへ"));
    // The level drills open on their time; a measure chosen stays where it is offered.
    pick(f.KindBox, QStringLiteral("ド素人"));
    QCOMPARE(itemsOf(f.MeasureBox), (QStringList{"タイム", "打鍵/秒", "正確率"}));
    QCOMPARE(f.MeasureBox->currentText(), QStringLiteral("タイム"));
    pick(f.MeasureBox, QStringLiteral("正確率"));
    pick(f.KindBox, QStringLiteral("文章練習 5文（カナ）"));
    QCOMPARE(f.MeasureBox->currentText(), QStringLiteral("正確率"));
    pick(f.KindBox, QStringLiteral("はじめてコース（英数）"));
    QCOMPARE(f.MeasureBox->currentText(), QStringLiteral("正確率"));

    // The table names what each drill was, every other column as it was.
    QTest::mouseClick(f.RecordTabs->tabBar(), Qt::LeftButton, {},
                      f.RecordTabs->tabBar()->tabRect(f.RecordTabs->indexOf(f.DrillsSheet)).center());
    QTRY_COMPARE(f.RecordTabs->currentWidget(), f.DrillsSheet);
    QStringList rows;
    for (int r = 0; r < f.DrillTable->rowCount(); ++r)
        rows << f.DrillTable->item(r, 1)->text() + QLatin1Char(' ') + f.DrillTable->item(r, 2)->text() +
                    QLatin1Char(' ') + f.DrillTable->item(r, 5)->text();
    QCOMPARE(rows, (QStringList{"レッスン 2 英数 対象外", "レッスン 2 英数 対象外", "レッスン 1 英数 対象外",
                                "レッスン 1 カナ 対象外", "文章練習 5文 ローマ字 対象外",
                                "文章練習 10文 カナ 対象外", "文章練習 5文 カナ 対象外",
                                "文章練習 5文 カナ 対象外", "ド素人 カナ 対象", "ド素人 英数 対象"}));
    drill::snapshot(f, QStringLiteral("record_kinds_table"));
}

QTEST_MAIN(TestRecordLessons)
#include "tst_record_lessons.moc"
