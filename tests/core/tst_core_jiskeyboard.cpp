/*
 * Checks the JIS keyboard table from several directions: from a kana to its key and Shift, from a
 * key to the character it types, and from a key to the ring, hand and finger of its hint. Tests
 * with a _data partner take their rows from it, while the others walk jisKeys() or spot-check
 * fixed kana. Keys are compared by address, so each lookup has to return a pointer to the table's
 * own row. Expected positions and counts are written out as literals, so a change to the table has
 * to be matched here.
 */
#include <QtTest>

#include "core/keyboard/hint_table.h"
#include "core/keyboard/jis_keyboard.h"
#include "core/keyboard/key_stroke.h"

// The one keyboard table: the kana layout, the Shift on the other hand, and the rows
// agreeing with each other.
class TestJisKeyboard : public QObject {
    Q_OBJECT
private slots:
    void kanaStrokes_data();
    void kanaStrokes();
    void everyKanaLegendIsTypedByItsKey();
    void shiftOnTheOtherHand_data();
    void shiftOnTheOtherHand();
    void kanaHints();
    void rowsAgree();
    void strokeTypesWhatItsKeyCarries_data();
    void strokeTypesWhatItsKeyCarries();
};

// Test columns travel through QVariant, so the meta-type declarations stand at global scope, ahead
// of the first addColumn<InputMode>.
Q_DECLARE_METATYPE(const JisKey*)
Q_DECLARE_METATYPE(InputMode)

void TestJisKeyboard::kanaStrokes_data() {
    // Hiragana and katakana share a key, so a katakana row expects the hiragana back: ア is found
    // on 3 and types あ. Kana such as が, which take two strokes, are listed with an empty key to
    // pin down that the lookup refuses them.
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QString>("key");  // empty: not on the layout
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("typed");  // what the key types in カナ with that Shift
    const struct {
        const char16_t* kana;
        const char16_t* key;
        bool shift;
        const char16_t* typed;
    } rows[] = {
        {u"あ", u"3", false, u"あ"},
        {u"ぁ", u"3", true, u"ぁ"},
        {u"ア", u"3", false, u"あ"},
        {u"ァ", u"3", true, u"ぁ"},
        {u"っ", u"Z", true, u"っ"},
        {u"ッ", u"Z", true, u"っ"},
        {u"ゃ", u"7", true, u"ゃ"},
        {u"ょ", u"9", true, u"ょ"},
        {u"ぃ", u"E", true, u"ぃ"},
        {u"ん", u"Y", false, u"ん"},
        {u"ろ", u"\\", false, u"ろ"},
        {u"わ", u"0", false, u"わ"},
        {u"を", u"0", true, u"を"},
        {u"ヲ", u"0", true, u"を"},
        {u"ー", u"¥", false, u"ー"},
        {u"、", u",", true, u"、"},
        {u"。", u".", true, u"。"},
        {u"・", u"/", true, u"・"},
        {u"「", u"[", true, u"「"},
        {u"」", u"]", true, u"」"},
        {u"゛", u"@", false, u"゛"},
        {u"゜", u"[", false, u"゜"},
        {u"ね", u",", false, u"ね"},
        {u"む", u"]", false, u"む"},
        // not single strokes of the layout
        {u"が", u"", false, u""},
        {u"ゎ", u"", false, u""},
        {u"ヴ", u"", false, u""},
        {u"a", u"", false, u""},
        {u"\u3000", u"", false, u""},
    };
    // The kana doubles as the row's name, so a failure shows which character went wrong.
    for (const auto& r : rows)
        QTest::addRow("%s", qPrintable(QString::fromUtf16(r.kana)))
            << QString::fromUtf16(r.kana) << QString::fromUtf16(r.key) << r.shift
            << QString::fromUtf16(r.typed);
}

void TestJisKeyboard::kanaStrokes() {
    QFETCH(QString, kana);
    QFETCH(QString, key);
    QFETCH(bool, shift);
    QFETCH(QString, typed);
    // Only the first UTF-16 unit is looked up, so a row's kana must be a single unit.
    const KanaStroke s = kanaStroke(kana.at(0));
    // For a kana off the layout the null key is the whole answer; the row's shift and typed
    // columns are not looked at.
    if (key.isEmpty()) {
        QVERIFY(!s.key);
        return;
    }
    QVERIFY(s.key);
    QCOMPARE(QString::fromUtf16(s.key->name), key);
    QCOMPARE(s.shift, shift);
    // This is the way back: ッ leads to Z with Shift, and Z with Shift must give っ.
    QCOMPARE(QString(QChar(s.key->types(InputMode::Kana, shift))), typed);
}

// What the picture shows on a cap is what the lookup finds there.
void TestJisKeyboard::everyKanaLegendIsTypedByItsKey() {
    // The count keeps the loop from passing on an emptied table, where no legend would be checked
    // at all.
    int legends = 0;
    for (const JisKey& k : jisKeys()) {
        for (bool shift : {false, true}) {
            const char16_t* legend = shift ? k.kanaShift : k.kana;
            // A null legend means the cap carries no kana at that Shift level, so there is nothing
            // to look up.
            if (!legend) continue;
            ++legends;
            const KanaStroke s = kanaStroke(QChar(legend[0]));
            // Comparing addresses also catches a kana entered on two keys: the lookup can return
            // just one of them, and the other row then fails here.
            QVERIFY2(s.key == &k && s.shift == shift, qPrintable(QString::fromUtf16(legend)));
            QVERIFY2(k.hasRing(), qPrintable(QString::fromUtf16(legend)));
        }
    }
    QCOMPARE(legends, 48 + 15);  // 48 keys with a kana, 15 with a shifted one
}

void TestJisKeyboard::shiftOnTheOtherHand_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QPoint>("ring");  // left, top
    QTest::addColumn<int>("hand");
    const auto K = InputMode::Kana;
    // Both Shift rings share the top 107 and differ in the left edge, 18 against 393.
    const QPoint left(18, 107), right(393, 107);
    QTest::addRow("z: right Shift") << "z" << K << right << int(Hand::Right);
    QTest::addRow("3: right Shift") << "3" << K << right << int(Hand::Right);
    QTest::addRow("e: right Shift") << "e" << K << right << int(Hand::Right);
    // 5 and 6 are the border between the hands on the digit row: 5 belongs to the left hand and
    // takes the right Shift, 6 the other way round.
    QTest::addRow("5: right Shift") << "5" << K << right << int(Hand::Right);
    QTest::addRow("6: left Shift") << "6" << K << left << int(Hand::Left);
    QTest::addRow("7: left Shift") << "7" << K << left << int(Hand::Left);
    QTest::addRow("0: left Shift") << "0" << K << left << int(Hand::Left);
    QTest::addRow("ro key: left Shift") << "\\" << K << left << int(Hand::Left);
    // The drill key is the same backslash as in the row above; the mode alone decides which of the
    // two keys is meant.
    QTest::addRow("yen key: left Shift") << "\\" << InputMode::Alphanumeric << left << int(Hand::Left);
    QTest::addRow("A: right Shift") << "A" << InputMode::Alphanumeric << right << int(Hand::Right);
}

void TestJisKeyboard::shiftOnTheOtherHand() {
    QFETCH(QString, key);
    QFETCH(InputMode, mode);
    QFETCH(QPoint, ring);
    QFETCH(int, hand);
    const HintSpot struck = hintSpotFor(key, mode);
    const HintSpot shift = shiftHintFor(key, mode);
    QCOMPARE(QPoint(shift.left, shift.top), ring);
    QCOMPARE(int(shift.hand), hand);
    // The rule itself, checked apart from the literals: whatever hand strikes the key, the other
    // one holds Shift.
    QVERIFY(struck.hand != shift.hand);
    QCOMPARE(shift.finger, Finger::Little);
    // shiftHintFor takes drill key names, not kana. For あ it returns a spot whose finger is None,
    // which is how a hint says there is nothing to show.
    const HintSpot none = shiftHintFor(QStringLiteral("あ"), InputMode::Kana);
    QCOMPARE(none.finger, Finger::None);
}

// Hints for the kana a question file may hold: the key, and the Shift when needed.
void TestJisKeyboard::kanaHints() {
    // っ sits on Z, struck by the left hand, so its Shift is the right one at left edge 393.
    const KanaHint tsu = kanaHintFor(u'っ');
    QCOMPARE(QPoint(tsu.key.left, tsu.key.top), QPoint(60, 107));
    QCOMPARE(tsu.key.hand, Hand::Left);
    QCOMPARE(QPoint(tsu.shift.left, tsu.shift.top), QPoint(393, 107));
    QCOMPARE(tsu.shift.hand, Hand::Right);
    QCOMPARE(tsu.shift.finger, Finger::Little);

    const KanaHint bar = kanaHintFor(u'ー');  // the yen key, unshifted
    QCOMPARE(QPoint(bar.key.left, bar.key.top), QPoint(376, 26));
    // An unshifted kana still comes with a shift spot, and its finger None is what tells the
    // caller to draw no second ring.
    QCOMPARE(bar.shift.finger, Finger::None);

    const KanaHint wo = kanaHintFor(u'を');
    QCOMPARE(QPoint(wo.key.left, wo.key.top), QPoint(290, 26));
    QCOMPARE(QPoint(wo.shift.left, wo.shift.top), QPoint(18, 107));
    QCOMPARE(wo.shift.hand, Hand::Left);

    const KanaHint open = kanaHintFor(u'「');
    QCOMPARE(QPoint(open.key.left, open.key.top), QPoint(360, 53));
    QCOMPARE(open.shift.hand, Hand::Left);

    // が takes two strokes, か and then the mark, so no single key can be hinted and the finger
    // stays None.
    QCOMPARE(kanaHintFor(u'が').key.finger, Finger::None);
}

void TestJisKeyboard::rowsAgree() {
    QSet<QString> names;
    QSet<int> keycodes;
    // The address checks below hold only while jisKeys() hands out a view of the table's own
    // storage; a container copied here would have rows at other addresses.
    const auto keys = jisKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const JisKey& k = keys[i];
        const QString name = QString::fromUtf16(k.name);
        // Names and X keycodes serve as lookup keys, so a duplicate would hide one of the two rows
        // from jisKeyNamed or jisKeyWithXKeycode.
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        QVERIFY2(!keycodes.contains(k.xKeycode), qPrintable(name));
        keycodes.insert(k.xKeycode);
        QCOMPARE(jisKeyNamed(name), &k);
        QCOMPARE(jisKeyWithXKeycode(k.xKeycode), &k);
        // no two caps overlap (the Enter's box reaches over the notch beside "]")
        for (std::size_t j = i + 1;
             j < keys.size() && k.face != CapFace::Enter && keys[j].face != CapFace::Enter; ++j)
            QVERIFY2(!k.cap().intersects(keys[j].cap()),
                     qPrintable(name + u' ' + QString::fromUtf16(keys[j].name)));
        // a ringed key has a finger, and its ring lies over its cap
        if (k.hasRing()) {
            QVERIFY2(k.hand != Hand::None && k.finger != Finger::None, qPrintable(name));
            // The ring is taken as a box of 32 by 32 from its top left corner. For Z, with the
            // ring at (60, 107), the cap's centre must lie within 60 to 91 across and 107 to 138
            // down.
            QVERIFY2(QRect(k.ring(), QSize(32, 32)).contains(k.cap().center()), qPrintable(name));
        }
        // a key that types a character in either mode can be ringed
        if (k.alphanumeric || k.kanaPlain) QVERIFY2(k.hasRing(), qPrintable(name));
        // letters type their legend in lower case and the legend with Shift
        if (k.face == CapFace::Letter) {
            // The cap shows the capital, so for Q the shifted character is Q and the plain one q.
            QCOMPARE(QChar(k.alphanumericShifted), QChar(k.abc[0]));
            QCOMPARE(QChar(k.alphanumeric), QChar(k.abc[0]).toLower());
        }
    }
    // The size is fixed on purpose: adding or dropping a row of the table has to be matched here.
    QCOMPARE(keys.size(), std::size_t(79));
    // the drill names of the two backslash keys
    QCOMPARE(QString::fromUtf16(jisKeyForDrillKey(u'\\', InputMode::Alphanumeric)->name),
             QStringLiteral("¥"));
    QCOMPARE(QString::fromUtf16(jisKeyForDrillKey(u'\\', InputMode::Kana)->name), QStringLiteral("\\"));
    QCOMPARE(QString::fromUtf16(jisKeyForDrillKey(u'z', InputMode::Kana)->name), QStringLiteral("Z"));
    QCOMPARE(QString::fromUtf16(jisKeyForDrillKey(u'Z', InputMode::Alphanumeric)->name), QStringLiteral("Z"));
    // A null character and a space name no drill key, and the lookup answers with a null pointer,
    // so callers have to check before using the result.
    QVERIFY(!jisKeyForDrillKey(QChar(), InputMode::Alphanumeric));
    QVERIFY(!jisKeyForDrillKey(u' ', InputMode::Alphanumeric));
}

// The guiless main starts a QCoreApplication, so these tests need no display. The slots defined
// after it still run, since the class above already declares them.
QTEST_GUILESS_MAIN(TestJisKeyboard)
// What a key types is the table's, not the layout's: the record names a press by it.
void TestJisKeyboard::strokeTypesWhatItsKeyCarries_data() {
    QTest::addColumn<int>("vk");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("typed");
    // Fixes the order in which a row is streamed, which must match the addColumn calls above.
    const auto row = [](const char* name, int vk, bool shift, InputMode mode, const QString& typed) {
        QTest::newRow(name) << vk << shift << mode << typed;
    };
    using M = InputMode;
    row("letter", 'A', false, M::Alphanumeric, QStringLiteral("a"));
    row("letter with Shift", 'A', true, M::Alphanumeric, QStringLiteral("A"));
    row("sign", Vk::Minus, false, M::Alphanumeric, QStringLiteral("-"));
    row("shifted sign", '1', true, M::Alphanumeric, QStringLiteral("!"));
    row("romaji types the letters", 'Q', false, M::Romaji, QStringLiteral("q"));
    row("kana", 'Q', false, M::Kana, QStringLiteral("た"));
    row("small kana", 'Z', true, M::Kana, QStringLiteral("っ"));
    row("small ya", '7', true, M::Kana, QStringLiteral("ゃ"));
    // With no small kana on the cap the answer is empty, and does not fall back to the た typed
    // without Shift.
    row("no small kana on the key", 'Q', true, M::Kana, QString());
    row("voiced mark", Vk::At, false, M::Kana, QStringLiteral("゛"));
    row("を on Shift+0", '0', true, M::Kana, QStringLiteral("を"));
    row("、 on Shift+comma", Vk::Comma, true, M::Kana, QStringLiteral("、"));
    row("。 on Shift+period", Vk::Period, true, M::Kana, QStringLiteral("。"));
    row("・ on Shift+slash", Vk::Slash, true, M::Kana, QStringLiteral("・"));
    row("「 on Shift+[", Vk::BracketL, true, M::Kana, QStringLiteral("「"));
    row("」 on Shift+]", Vk::BracketR, true, M::Kana, QStringLiteral("」"));
    row("ろ on the ro key", Vk::Ro, false, M::Kana, QStringLiteral("ろ"));
    row("ー on the yen key", Vk::Yen, false, M::Kana, QStringLiteral("ー"));
    row("backslash on either in 英数", Vk::Ro, false, M::Alphanumeric, QStringLiteral("\\"));
    row("a key that types nothing", Vk::Tab, false, M::Kana, QString());
    // F13 stands for a key without a row in the table; typedIn still has to answer, with a null
    // character.
    row("a key off the table", Vk::F13, false, M::Alphanumeric, QString());
}

void TestJisKeyboard::strokeTypesWhatItsKeyCarries() {
    QFETCH(int, vk);
    QFETCH(bool, shift);
    QFETCH(InputMode, mode);
    QFETCH(QString, typed);
    // The stroke's own character is left unset, so the expected text can come only from the key's
    // row, the Shift state and the mode.
    KeyStroke stroke;
    stroke.vk = std::uint16_t(vk);
    stroke.shift = shift ? ssShift : 0;
    stroke.key = jisKeyWithVk(stroke.vk);
    const QChar c = stroke.typedIn(mode);
    // A null QChar is turned into an empty string by hand, because QString(QChar()) would hold one
    // U+0000 and not compare equal to QString().
    QCOMPARE(c.isNull() ? QString() : QString(c), typed);
}

#include "tst_core_jiskeyboard.moc"
