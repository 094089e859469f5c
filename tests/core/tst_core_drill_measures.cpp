// Keys a second, accuracy and characters a minute from a drill's result, and their texts.
#include <QTest>

#include "core/drill/drill_measures.h"
#include "core/drill/drill_result.h"

// Checks the speeds and the accuracy worked out from a drill's result, and the texts made from
// them. A row of measures_data() holds raw counts and times with the three texts expected;
// measures() puts the counts into a DrillResult, passes it through measuresOf() and compares what
// the text functions return. Many rows sit at a rounding boundary or at zero time or zero keys,
// where a division or a cut to whole numbers can go wrong.
class TestCoreDrillMeasures : public QObject {
    Q_OBJECT
private slots:
    void measures_data();
    void measures();
};

void TestCoreDrillMeasures::measures_data() {
    QTest::addColumn<int>("rightKeys");
    QTest::addColumn<int>("misses");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<int>("seconds");  // whole seconds of the clock
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("accuracy");
    QTest::addColumn<QString>("perMinute");

    QTest::newRow("plain") << 96 << 4 << qint64(30000) << 30 << 0 << "3.2 打鍵/秒"
                           << "正確率 96%"
                           << "0 文字/分";
    // 100 keys in 40.9 s are 2.44 a second, told as 2.4; divided by the clock's 40 whole seconds
    // they would come to 2.5.
    QTest::newRow("milliseconds, not the clock's seconds")
        << 100 << 0 << qint64(40900) << 40 << 0 << "2.4 打鍵/秒"
        << "正確率 100%"
        << "0 文字/分";
    QTest::newRow("tenths round half up") << 25 << 0 << qint64(10000) << 10 << 0 << "2.5 打鍵/秒"
                                          << "正確率 100%"
                                          << "0 文字/分";
    // 46 keys in 40 s are 1.15 a second, but the nearest double lies just below that, so printing
    // it plainly to one decimal would give 1.1.
    QTest::newRow("1.15 is 1.2") << 46 << 0 << qint64(40000) << 40 << 0 << "1.2 打鍵/秒"
                                 << "正確率 100%"
                                 << "0 文字/分";
    // 999 of 1000 is 99.9 %; rounding to the nearest would show a perfect score despite the miss.
    QTest::newRow("one miss in a thousand is 99%, not 100%")
        << 999 << 1 << qint64(200000) << 200 << 0 << "5.0 打鍵/秒"
        << "正確率 99%"
        << "0 文字/分";
    // Rounded down, as the 95 % bars of a lesson and a ranked sentence drill judge.
    QTest::newRow("99.5 is 99") << 199 << 1 << qint64(100000) << 100 << 0 << "2.0 打鍵/秒"
                                << "正確率 99%"
                                << "0 文字/分";
    QTest::newRow("94.97 is 94, not 95") << 189 << 10 << qint64(60000) << 60 << 0 << "3.2 打鍵/秒"
                                         << "正確率 94%"
                                         << "0 文字/分";
    // Exactly 95 % has to stay 95: a fraction that came out a hair too small would be cut to 94
    // when rounded down.
    QTest::newRow("19 of 20 is 95") << 19 << 1 << qint64(10000) << 10 << 0 << "1.9 打鍵/秒"
                                    << "正確率 95%"
                                    << "0 文字/分";
    QTest::newRow("24 of 25 is 96, not 95") << 24 << 1 << qint64(8000) << 8 << 0 << "3.0 打鍵/秒"
                                            << "正確率 96%"
                                            << "0 文字/分";
    QTest::newRow("all misses") << 0 << 5 << qint64(3000) << 3 << 0 << "0.0 打鍵/秒"
                                << "正確率 0%"
                                << "0 文字/分";
    // With elapsedMs at 0 the whole seconds stand in: 46 keys in 23 s are 2.0 a second.
    QTest::newRow("an older record: whole seconds only") << 46 << 0 << qint64(0) << 23 << 0 << "2.0 打鍵/秒"
                                                         << "正確率 100%"
                                                         << "0 文字/分";
    // Without a single press there is no ratio to tell, so the text has dashes, yet m.accuracy
    // must still lie between 0 and 1.
    QTest::newRow("no time and no key") << 0 << 0 << qint64(0) << 0 << 0 << "0.0 打鍵/秒"
                                        << "正確率 --%"
                                        << "0 文字/分";
    // Zero time gives zero speeds instead of a division by zero, and accuracy, which needs no
    // time, is still 100 %.
    QTest::newRow("keys but no time") << 12 << 0 << qint64(0) << 0 << 5 << "0.0 打鍵/秒"
                                      << "正確率 100%"
                                      << "0 文字/分";
    // A school's target is met at 40 a minute, not at 39.9.
    QTest::newRow("sentences: 40 a minute") << 300 << 3 << qint64(90000) << 90 << 60 << "3.3 打鍵/秒"
                                            << "正確率 99%"
                                            << "40 文字/分";
    // 60 characters in 90.2 s are 39.9 a minute and are cut to 39, whereas keys a second are
    // rounded.
    QTest::newRow("sentences: just under 40") << 300 << 0 << qint64(90200) << 90 << 60 << "3.3 打鍵/秒"
                                              << "正確率 100%"
                                              << "39 文字/分";
    QTest::newRow("sentences: 60 a minute from thirds")
        << 120 << 0 << qint64(30000) << 30 << 30 << "4.0 打鍵/秒"
        << "正確率 100%"
        << "60 文字/分";
}

void TestCoreDrillMeasures::measures() {
    QFETCH(int, rightKeys);
    QFETCH(int, misses);
    QFETCH(qint64, elapsedMs);
    QFETCH(int, seconds);
    QFETCH(int, characters);
    QFETCH(QString, keys);
    QFETCH(QString, accuracy);
    QFETCH(QString, perMinute);

    DrillResult r;
    r.rightKeys = rightKeys;
    r.misses = misses;
    r.elapsedMs = elapsedMs;
    r.seconds = seconds;
    r.characters = characters;
    const DrillMeasures m = measuresOf(r);
    QCOMPARE(keysPerSecondText(m), keys);
    QCOMPARE(accuracyText(m), accuracy);
    QCOMPARE(charactersPerMinuteText(m), perMinute);
    QVERIFY(m.accuracy >= 0 && m.accuracy <= 1);
    if (misses > 0) QVERIFY(m.accuracy < 1);

    // The end of a drill shows characters a minute only for a drill that counts them.
    const QString line = keys + QStringLiteral("　") + accuracy;
    // The characters a minute take a line of their own above the other two, which are joined by a
    // full-width space.
    QCOMPARE(measuresText(m), characters > 0 ? perMinute + QLatin1Char('\n') + line : line);
    QCOMPARE(spokenMeasures(m).contains(QStringLiteral("文字")), characters > 0);
}

QTEST_GUILESS_MAIN(TestCoreDrillMeasures)
#include "tst_core_drill_measures.moc"
