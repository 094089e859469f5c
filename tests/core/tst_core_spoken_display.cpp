// The display in words: what a screen reader says of the question line and the hint.
#include <QTest>

#include "core/drill/question_line.h"
#include "core/drill/spoken_display.h"

// Checks the two texts that speak() makes from a DrillDisplay: the question line and the finger
// hint. Two builders start a display from a text or a single key, and three more lay a hint, a
// Shift hint or a romaji guide over a copy of it, so a table row nests them to describe one state
// of the screen. DrillDisplay is declared a metatype so that it can be a column of that table. The
// spoken lamp texts are checked apart, straight from a mode and a flag.
Q_DECLARE_METATYPE(DrillDisplay)

namespace {
// show() gives back the slot where the text begins, and mark() needs it to mark the word with done
// characters typed. The default of -1 leaves the line unmarked, as for a message, and such a line
// is expected to be spoken as it stands, with no 問題 or いま.
DrillDisplay onLine(InputMode mode, const QString& text, int done = -1) {
    DrillDisplay d;
    d.mode = mode;
    const int first = QuestionLine::show(d.line, text);
    if (done >= 0) QuestionLine::mark(d.line, first, int(text.size()), done);
    return d;
}
// The key stands in slot 8 with no marks, so the expected line is the key alone, without 問題.
DrillDisplay keyAlone(InputMode mode, const QString& key) {
    DrillDisplay d;
    d.mode = mode;
    d.line[8].text = key;
    return d;
}
DrillDisplay withHint(DrillDisplay d, Hand hand, Finger finger) {
    d.ring = true;
    d.spot.hand = hand;
    d.spot.finger = finger;
    return d;
}
// Only the hand is asked for, as Shift is given to the little finger here; the rows pass the hand
// opposite to the one on the key.
DrillDisplay withShift(DrillDisplay d, Hand hand) {
    d.shiftRing = true;
    d.shiftSpot.hand = hand;
    d.shiftSpot.finger = Finger::Little;
    return d;
}
// The next key to be told is the first letter of rest, as a capital: "hi" left after "s" gives H.
DrillDisplay guided(DrillDisplay d, const QString& typed, const QString& rest) {
    d.guideTyped = typed;
    d.guideRest = rest;
    return d;
}
}  // namespace

class TestCoreSpokenDisplay : public QObject {
    Q_OBJECT
private slots:
    void speaks_data();
    void speaks();
    void lampsFollowTheirState();
};

void TestCoreSpokenDisplay::speaks_data() {
    QTest::addColumn<DrillDisplay>("display");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("hint");
    const auto A = InputMode::Alphanumeric;
    const auto K = InputMode::Kana;
    const auto R = InputMode::Romaji;

    QTest::newRow("idle prompt") << onLine(A, QStringLiteral("スペースキーで、練習スタート"))
                                 << QStringLiteral("スペースキーで、練習スタート") << QString();
    QTest::newRow("empty line") << DrillDisplay{} << QString() << QString();
    QTest::newRow("key alone, no hint")
        << keyAlone(A, QStringLiteral("f")) << QStringLiteral("f") << QString();
    // The line keeps the small f as shown, while the hint names the key as a capital F.
    QTest::newRow("key alone, hint") << withHint(keyAlone(A, QStringLiteral("f")), Hand::Left, Finger::Index)
                                     << QStringLiteral("f") << QStringLiteral("左手の人差し指で F");
    QTest::newRow("capital with Shift")
        << withShift(withHint(keyAlone(A, QStringLiteral("A")), Hand::Left, Finger::Little), Hand::Right)
        << QStringLiteral("A") << QStringLiteral("右手の小指で Shift を押しながら、左手の小指で A");
    QTest::newRow("sign alone") << withHint(keyAlone(A, QStringLiteral("@")), Hand::Right, Finger::Little)
                                << QStringLiteral("@") << QStringLiteral("右手の小指で @");
    // One character done of さくら leaves く as the one asked.
    QTest::newRow("kana word, second asked")
        << onLine(K, QStringLiteral("さくら"), 1) << QStringLiteral("問題：さくら　いま：く") << QString();
    QTest::newRow("kana word, first asked, hint")
        << withHint(onLine(K, QStringLiteral("さくら"), 0), Hand::Left, Finger::Middle)
        << QStringLiteral("問題：さくら　いま：さ") << QStringLiteral("左手の中指で さ");
    QTest::newRow("small kana with Shift")
        << withShift(withHint(keyAlone(K, QStringLiteral("ゃ")), Hand::Right, Finger::Index), Hand::Left)
        << QStringLiteral("ゃ") << QStringLiteral("左手の小指で Shift を押しながら、右手の人差し指で ゃ");
    QTest::newRow("abc word, capital asked")
        << onLine(A, QStringLiteral("aBc"), 1) << QStringLiteral("問題：aBc　いま：B") << QString();
    // In romaji the asked kana and the key to press differ: with "sa" typed and "kura" left, いま is
    // く but both the next key and the hint are K.
    QTest::newRow("romaji word: the guide's next key")
        << withHint(
               guided(onLine(R, QStringLiteral("さくら"), 1), QStringLiteral("sa"), QStringLiteral("kura")),
               Hand::Right, Finger::Middle)
        << QStringLiteral("問題：さくら　いま：く　つぎのキー：K") << QStringLiteral("右手の中指で K");
    QTest::newRow("romaji kana alone, half typed")
        << withHint(guided(keyAlone(R, QStringLiteral("し")), QStringLiteral("s"), QStringLiteral("hi")),
                    Hand::Right, Finger::Index)
        << QStringLiteral("し　つぎのキー：H") << QStringLiteral("右手の人差し指で H");
    // A lit ring with no hand or finger still names the key, without the words for a finger.
    QTest::newRow("ring without a finger")
        << withHint(keyAlone(A, QStringLiteral("j")), Hand::None, Finger::None) << QStringLiteral("j")
        << QStringLiteral("J");
    QTest::newRow("misses told") << onLine(A, QStringLiteral("まちがい数　3回"))
                                 << QStringLiteral("まちがい数　3回") << QString();
    QTest::newRow("time told, romaji, guide gone") << onLine(R, QStringLiteral("タイム　01:23　新記録！"))
                                                   << QStringLiteral("タイム　01:23　新記録！") << QString();
    // The ring alone decides whether there is a hint: hand and finger keep their old values here,
    // and must not be spoken.
    QTest::newRow("fingers left lit after the ring went") << [&] {
        DrillDisplay d = withHint(keyAlone(A, QStringLiteral("f")), Hand::Left, Finger::Index);
        d.ring = false;
        return d;
    }() << QStringLiteral("f") << QString();
}

void TestCoreSpokenDisplay::speaks() {
    QFETCH(DrillDisplay, display);
    QFETCH(QString, line);
    QFETCH(QString, hint);
    const SpokenDisplay spoken = speak(display);
    QCOMPARE(spoken.line, line);
    QCOMPARE(spoken.hint, hint);
}

void TestCoreSpokenDisplay::lampsFollowTheirState() {
    QCOMPARE(spokenLamp(InputMode::Alphanumeric, true), QStringLiteral("英数でクリア済み"));
    QCOMPARE(spokenLamp(InputMode::Kana, false), QStringLiteral("カナはまだクリアしていません"));
    QCOMPARE(spokenLamp(InputMode::Romaji, true), QStringLiteral("ローマ字でクリア済み"));
}

QTEST_GUILESS_MAIN(TestCoreSpokenDisplay)
#include "tst_core_spoken_display.moc"
