// What the learner is told of にがて練習: why it cannot start, and after a drill how each
// focus key went.
#include <QtTest>

#include "core/record/weak_report.h"

namespace {

// Checks the Japanese texts that weakreport makes from plain figures, with no record file opened.
// The small builders here fill a KeyTrend and a FocusKey, which holds a key's figures before and
// after. From these, start() must give either the keys to drill or a refusal, and drillReport() a
// title with a line for each key. The expected texts are written out whole, so a change in
// wording, rounding or punctuation shows up here.
KeyTrend trend(int samples, double missRate, double meanMs, double weakness) {
    KeyTrend t;
    t.samples = samples;
    t.missRate = missRate;
    t.meanMs = meanMs;
    t.weakness = weakness;
    return t;
}

// The key's name is copied into both trends as well, so the three agree as one key's figures.
// inFocus false stands for a key that has left the focus.
FocusKey focusKey(const QString& key, const KeyTrend& before, const KeyTrend& after, bool inFocus = true) {
    FocusKey k;
    k.key = key;
    k.inFocus = inFocus;
    k.before = before;
    k.before.key = key;
    k.after = after;
    k.after.key = key;
    return k;
}

}  // namespace

class TestWeakKeysTold : public QObject {
    Q_OBJECT
private slots:
    void start_data();
    void start();
    void startOnARecordNotRead();
    void keyLine_data();
    void keyLine();
    void wholeReport();
};

// Each row expects either keys or a refusal, not both. The drills still needed are looked at
// first, then whether the focus is empty.
void TestWeakKeysTold::start_data() {
    QTest::addColumn<int>("needed");
    QTest::addColumn<QStringList>("focus");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("refusal");
    QTest::addRow("no record")
        << 8 << QStringList{} << QStringList{}
        << "にがて練習には、あと8回の練習のきろくがいります。ふつうの練習をしましょう。";
    QTest::addRow("one more drill")
        << 1 << QStringList{} << QStringList{}
        << "にがて練習には、あと1回の練習のきろくがいります。ふつうの練習をしましょう。";
    // A focus left from drills that fell out of the window does not count yet.
    QTest::addRow("too little record beats a focus")
        << 12 << QStringList{"B"} << QStringList{}
        << "にがて練習には、あと12回の練習のきろくがいります。ふつうの練習をしましょう。";
    QTest::addRow("no weak key") << 0 << QStringList{} << QStringList{}
                                 << "いまは、にがてなキーがありません。ふつうの練習をしましょう。";
    // An empty refusal means that the drill can start, and the keys keep the order they came in.
    QTest::addRow("focus keys in the record's order")
        << 0 << QStringList{"た", "B", "ー"} << QStringList{"た", "B", "ー"} << QString();
}

void TestWeakKeysTold::start() {
    QFETCH(int, needed);
    QFETCH(QStringList, focus);
    QFETCH(QStringList, keys);
    QFETCH(QString, refusal);
    QList<FocusKey> record;
    // The figures are the same for each key, as only the names and their order matter to the
    // start.
    for (const QString& k : focus)
        record << focusKey(k, trend(20, 0.2, 500, 2.0), trend(20, 0.2, 500, 2.0));
    const weakreport::Start s = weakreport::start(needed, record);
    QCOMPARE(s.keys, keys);
    QCOMPARE(s.refusal, refusal);
}

// What went wrong comes first: without the record's figures, neither the drills needed
// nor the focus can be told.
void TestWeakKeysTold::startOnARecordNotRead() {
    // The reason is passed in as a ready text and must come out unchanged, on a line of its own
    // above the advice.
    const QString why = QStringLiteral("きろくのファイル /home/a/record.sqlite が壊れています。");
    const QString told =
        why +
        QStringLiteral("\nにがて練習は、きろくを使うので、いまはできません。ふつうの練習をしましょう。");
    const weakreport::Start none = weakreport::start(8, {}, why);
    QCOMPARE(none.refusal, told);
    QVERIFY(none.keys.isEmpty());
    // No drills needed and a key in focus would start the drill if the record had been read; the
    // reason must still win and leave the keys empty.
    const FocusKey b = focusKey(QStringLiteral("B"), trend(20, 0.2, 500, 2.0), trend(20, 0.2, 500, 2.0));
    const weakreport::Start focus = weakreport::start(0, {b}, why);
    QCOMPARE(focus.refusal, told);
    QVERIFY(focus.keys.isEmpty());
}

// The rows fix how one key's line is put together: misses as whole percents, times in seconds to
// two places, then the verdict and, for a key out of focus, a note. A mean of 0 ms stands for no
// time.
void TestWeakKeysTold::keyLine_data() {
    QTest::addColumn<FocusKey>("key");
    QTest::addColumn<QString>("line");
    const auto key = [](const KeyTrend& before, const KeyTrend& after, bool inFocus = true) {
        return focusKey(QStringLiteral("A"), before, after, inFocus);
    };
    QTest::addRow("better") << key(trend(20, 0.20, 800, 2.0), trend(30, 0.10, 650, 1.0))
                            << "A：まちがい 20%→10%、0.80秒→0.65秒　よくなりました";
    QTest::addRow("worse") << key(trend(20, 0.05, 500, 0.5), trend(30, 0.15, 700, 1.6))
                           << "A：まちがい 5%→15%、0.50秒→0.70秒　わるくなりました";
    // 12.6% is told as 13% and 7.4% as 7%; 1234 ms becomes 1.23秒 and 1005 ms becomes 1.00秒.
    QTest::addRow("rounded") << key(trend(20, 0.126, 1234, 1.26), trend(30, 0.074, 1005, 0.74))
                             << "A：まちがい 13%→7%、1.23秒→1.00秒　よくなりました";
    // The verdict reads the figures shown, never the weakness: that counts the key's
    // speed against the learner's typical time, which moves with every other key.
    QTest::addRow("weakness down by 0.05, figures alike")
        << key(trend(20, 0.15, 0, 1.5), trend(30, 0.15, 0, 1.45)) << "A：まちがい 15%→15%　かわりません";
    QTest::addRow("weakness up by 0.05, figures alike")
        << key(trend(20, 0.15, 0, 1.5), trend(30, 0.15, 0, 1.55)) << "A：まちがい 15%→15%　かわりません";
    QTest::addRow("weakness down by 0.04, figures alike")
        << key(trend(20, 0.15, 0, 1.5), trend(30, 0.15, 0, 1.46)) << "A：まちがい 15%→15%　かわりません";
    // These two said よくなりました and わるくなりました while the learner read 15%→15%.
    QTest::addRow("weakness down by 0.06, figures alike")
        << key(trend(20, 0.15, 0, 1.5), trend(30, 0.15, 0, 1.44)) << "A：まちがい 15%→15%　かわりません";
    QTest::addRow("weakness up by 0.06, figures alike")
        << key(trend(20, 0.15, 0, 1.5), trend(30, 0.15, 0, 1.56)) << "A：まちがい 15%→15%　かわりません";
    QTest::addRow("weakness up a lot, figures alike")
        << key(trend(20, 0.11, 600, 1.1), trend(30, 0.11, 600, 1.6))
        << "A：まちがい 11%→11%、0.60秒→0.60秒　かわりません";
    // 11.2% and 10.8% both show as 11%, and 604 and 596 ms both as 0.60秒, so nothing has changed
    // for the reader, though the weakness fell from 1.5 to 0.9.
    QTest::addRow("alike once rounded") << key(trend(20, 0.112, 604, 1.5), trend(30, 0.108, 596, 0.9))
                                        << "A：まちがい 11%→11%、0.60秒→0.60秒　かわりません";
    // The other side of rounding: 11.4% and 11.6% are only 0.2 apart but show as 11% and 12%, so
    // the verdict is worse, even with a lower weakness.
    QTest::addRow("one percent more") << key(trend(20, 0.114, 600, 1.1), trend(30, 0.116, 600, 1.0))
                                      << "A：まちがい 11%→12%、0.60秒→0.60秒　わるくなりました";
    // In this row and the three after it one figure changes and the other stays, and the weakness
    // moves against the verdict, so a verdict taken from the weakness would fail.
    QTest::addRow("fewer misses, the time alike") << key(trend(20, 0.20, 600, 1.0), trend(30, 0.10, 600, 1.3))
                                                  << "A：まちがい 20%→10%、0.60秒→0.60秒　よくなりました";
    QTest::addRow("faster, the misses alike") << key(trend(20, 0.10, 700, 1.0), trend(30, 0.10, 600, 1.2))
                                              << "A：まちがい 10%→10%、0.70秒→0.60秒　よくなりました";
    QTest::addRow("more misses, the time alike") << key(trend(20, 0.10, 600, 1.6), trend(30, 0.20, 600, 1.2))
                                                 << "A：まちがい 10%→20%、0.60秒→0.60秒　わるくなりました";
    QTest::addRow("slower, the misses alike") << key(trend(20, 0.10, 600, 1.6), trend(30, 0.10, 700, 1.2))
                                              << "A：まちがい 10%→10%、0.60秒→0.70秒　わるくなりました";
    // Each way at once: both are told.
    QTest::addRow("fewer misses, slower")
        << key(trend(20, 0.20, 600, 2.0), trend(30, 0.10, 700, 1.0))
        << "A：まちがい 20%→10%、0.60秒→0.70秒　まちがいはへりましたが、おそくなりました";
    // The gain is told first and the loss after it, here the speed before the misses; the row
    // above has them the other way round.
    QTest::addRow("more misses, faster")
        << key(trend(20, 0.10, 700, 1.0), trend(30, 0.20, 600, 2.0))
        << "A：まちがい 10%→20%、0.70秒→0.60秒　はやくなりましたが、まちがいがふえました";
    // A time shown only now has nothing to be compared with.
    QTest::addRow("a time only now, the misses alike")
        << key(trend(20, 0.15, 0, 1.5), trend(30, 0.15, 650, 0.5))
        << "A：まちがい 15%→15%、0.65秒　かわりません";
    // Nothing before: only the figures now, whatever the weakness was.
    QTest::addRow("first record") << key(trend(0, 0, 0, 0), trend(8, 0.25, 420, 2.5))
                                  << "A：まちがい 25%、0.42秒　はじめてのきろく";
    // No samples before makes it a first record, so there is no arrow and no verdict; with no time
    // either, only the percent is left.
    QTest::addRow("first record, untimed")
        << key(trend(0, 0, 0, 0), trend(8, 0, 0, 0)) << "A：まちがい 0%　はじめてのきろく";
    // The note on leaving the focus follows the verdict and does not replace it.
    QTest::addRow("left the focus")
        << key(trend(20, 0.12, 600, 1.2), trend(30, 0.05, 550, 0.5), false)
        << "A：まちがい 12%→5%、0.60秒→0.55秒　よくなりました（にがてキーではなくなりました）";
    QTest::addRow("left the focus unchanged")
        << key(trend(20, 0.09, 0, 0.9), trend(30, 0.09, 0, 0.9), false)
        << "A：まちがい 9%→9%　かわりません（にがてキーではなくなりました）";
    // A time is told only when there is one now; before's only beside it.
    QTest::addRow("no mean time now")
        << key(trend(20, 0.20, 800, 2.0), trend(30, 0.10, 0, 1.0)) << "A：まちがい 20%→10%　よくなりました";
    // With no time before, the new one stands without an arrow, and the verdict rests on the
    // misses alone.
    QTest::addRow("no mean time before") << key(trend(20, 0.20, 0, 2.0), trend(30, 0.10, 650, 1.0))
                                         << "A：まちがい 20%→10%、0.65秒　よくなりました";
}

// A report on a single key is the title and that key's line, so the line is tested through the
// public report.
void TestWeakKeysTold::keyLine() {
    QFETCH(FocusKey, key);
    QFETCH(QString, line);
    QCOMPARE(weakreport::drillReport({key}), QStringLiteral("にがてキーの結果\n") + line);
}

// No keys give an empty text, without even the title. With two keys, a first record can stand
// beside a compared one, and no line break follows the last line.
void TestWeakKeysTold::wholeReport() {
    QCOMPARE(weakreport::drillReport({}), QString());
    const QList<FocusKey> keys{
        focusKey(QStringLiteral("た"), trend(20, 0.30, 900, 3.0), trend(30, 0.20, 700, 2.0)),
        focusKey(QStringLiteral("ー"), trend(0, 0, 0, 0), trend(9, 0.10, 0, 1.0)),
    };
    // In the record's order, one line each under the title.
    QCOMPARE(weakreport::drillReport(keys),
             QStringLiteral("にがてキーの結果\n"
                            "た：まちがい 30%→20%、0.90秒→0.70秒　よくなりました\n"
                            "ー：まちがい 10%　はじめてのきろく"));
}

QTEST_GUILESS_MAIN(TestWeakKeysTold)
#include "tst_core_weak_keys_told.moc"
