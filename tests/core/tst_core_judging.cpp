// Which key is right and which a miss, in each mode, and what the learner's record keeps
// of a miss: the session alone, keys in and the display read back.
#include <QSignalSpy>
#include <QTest>

#include "core/drill/drill_result.h"
#include "core/progress/drill_session.h"
#include "core/keyboard/jis_keyboard.h"
#include "session_fixture.h"

using namespace sessionfixture;

namespace {

// Plays the drill to its end after a miss and returns what it hands to the record.
DrillResult recordAfterTheMiss(QObject* context, DrillSession& s) {
    DrillResult recorded;
    const QMetaObject::Connection c = QObject::connect(&s, &DrillSession::drillFinished, context,
                                                       [&](const DrillResult& d) { recorded = d; });
    letTheMarkGo(s);
    const bool finished = typeToTheEnd(s);
    for (int tick = 0; finished && tick < DrillSession::RankTime; ++tick)
        s.resultTick();
    QObject::disconnect(c);
    return recorded;
}

}  // namespace

class TestCoreJudging : public QObject {
    Q_OBJECT
private slots:
    void judging_data();
    void judging();
    void keysThatAnswerNothing_data();
    void keysThatAnswerNothing();
    void roAndLongVowelByTheirKeys_data();
    void roAndLongVowelByTheirKeys();
    void otherLayoutIsToldOnceAndKeysJudgedByPosition();
    void everyKeyJudgedAndRecorded_data();
    void everyKeyJudgedAndRecorded();
};

void TestCoreJudging::judging_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");  // the only word of the file
    QTest::addColumn<int>("ch");        // the character typed
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("vk");  // 0: the letter's or digit's own
    QTest::addColumn<bool>("right");

    const auto abc = InputMode::Alphanumeric;
    const auto kana = InputMode::Kana;
    const int shift = ssShift;
    QTest::newRow("letter in lower case") << abc << "AB" << int('a') << 0 << 0 << true;
    QTest::newRow("letter in upper case") << abc << "AB" << int('A') << shift << 0 << true;
    QTest::newRow("lower-case word typed in upper case") << abc << "qa" << int('Q') << shift << 0 << true;
    QTest::newRow("another letter") << abc << "AB" << int('b') << 0 << 0 << false;
    QTest::newRow("a sign is not its neighbour") << abc << ".A" << int(',') << 0 << int(Vk::Comma) << false;
    QTest::newRow("kana key") << kana << QStringLiteral("つき") << int('z') << 0 << 0 << true;
    QTest::newRow("kana key with Shift") << kana << QStringLiteral("つき") << int('Z') << shift << 0 << false;
    QTest::newRow("kana key with Ctrl")
        << kana << QStringLiteral("つき") << 0x1A << int(ssCtrl) << int('Z') << false;
    QTest::newRow("kana on a sign key")
        << kana << QStringLiteral("けき") << int(':') << 0 << int(Vk::Colon) << true;
    QTest::newRow("kana on the next sign key")
        << kana << QStringLiteral("けき") << int(';') << 0 << int(Vk::Semicolon) << false;
    QTest::newRow("small kana with Shift")
        << kana << QStringLiteral("っき") << int('Z') << shift << 0 << true;
    QTest::newRow("small katakana with Shift")
        << kana << QStringLiteral("ッキ") << int('Z') << shift << 0 << true;
    QTest::newRow("small kana without Shift")
        << kana << QStringLiteral("っき") << int('z') << 0 << 0 << false;
    QTest::newRow("small kana, Shift on another key")
        << kana << QStringLiteral("っき") << int('X') << shift << 0 << false;
    // The layout's sign of Shift+7 is no matter: the key is.
    QTest::newRow("small ya on Shift+7")
        << kana << QStringLiteral("ゃき") << int('\'') << shift << int('7') << true;
    QTest::newRow("small kana with Shift and Ctrl")
        << kana << QStringLiteral("っき") << int('Z') << int(ssShift | ssCtrl) << 0 << false;
    QTest::newRow("romaji, the first letter of a spelling")
        << InputMode::Romaji << QStringLiteral("かき") << int('k') << 0 << 0 << true;
    QTest::newRow("romaji, the letter in upper case")
        << InputMode::Romaji << QStringLiteral("かき") << int('K') << shift << 0 << true;
    QTest::newRow("romaji, a letter no spelling starts with")
        << InputMode::Romaji << QStringLiteral("かき") << int('a') << 0 << 0 << false;
}

void TestCoreJudging::judging() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(int, ch);
    QFETCH(int, shift);
    QFETCH(int, vk);
    QFETCH(bool, right);

    Fixture fx(2, mode);
    fx.writeWords(mode, word);
    DrillSession& s = fx.s();
    startWithSpace(s);
    QCOMPARE(s.state(), DrillSession::State::Running);
    const int firstSlot = drill::askedSlot(s.display());
    QVERIFY(firstSlot > 0);
    QCOMPARE(s.display().line[std::size_t(firstSlot)].mark, SlotMark::Current);

    const char16_t up = QChar(char16_t(ch)).toUpper().unicode();
    type(s, stroke(char16_t(ch), ShiftState(shift), vk ? std::uint16_t(vk) : up));
    if (right) {
        QCOMPARE(s.display().misses, 0);
        QVERIFY(!s.display().missMark);
        if (mode == InputMode::Romaji) {
            // One letter of two: the kana stays asked, the guide has moved on.
            QCOMPARE(drill::askedSlot(s.display()), firstSlot);
            QCOMPARE(s.display().guideTyped, QString(QChar(char16_t(ch)).toLower()));
        } else {
            QCOMPARE(drill::askedSlot(s.display()), firstSlot + 1);
            QCOMPARE(s.display().line[std::size_t(firstSlot)].mark, SlotMark::Done);
            QCOMPARE(s.display().line[std::size_t(firstSlot + 1)].mark, SlotMark::Current);
        }
    } else {
        QCOMPARE(drill::askedSlot(s.display()), firstSlot);
        QCOMPARE(s.display().line[std::size_t(firstSlot)].mark, SlotMark::Current);
        QCOMPARE(s.display().misses, 1);
        QVERIFY(s.display().missMark);
        QCOMPARE(s.state(), DrillSession::State::MissShown);
        if (mode == InputMode::Romaji) QVERIFY(s.display().guideTyped.isEmpty());
    }
}

// Keys the learner did not mean as answers: judged neither right nor wrong.
void TestCoreJudging::keysThatAnswerNothing_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("vk");
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("shift");

    QTest::newRow("Tab") << InputMode::Alphanumeric << int(Vk::Tab) << int('\t') << 0;
    QTest::newRow("Esc") << InputMode::Alphanumeric << int(Vk::Escape) << 0x1B << 0;
    QTest::newRow("Alt+A, the right letter") << InputMode::Alphanumeric << int('A') << int('a') << int(ssAlt);
    QTest::newRow("Alt+B") << InputMode::Alphanumeric << int('B') << int('b') << int(ssAlt);
    QTest::newRow("Delete, no character") << InputMode::Alphanumeric << int(Vk::Delete) << 0 << 0;
    QTest::newRow("Tab in kana") << InputMode::Kana << int(Vk::Tab) << int('\t') << 0;
    QTest::newRow("Alt+3 in kana") << InputMode::Kana << int('3') << int('3') << int(ssAlt);
}

void TestCoreJudging::keysThatAnswerNothing() {
    QFETCH(InputMode, mode);
    QFETCH(int, vk);
    QFETCH(int, ch);
    QFETCH(int, shift);

    Fixture fx(0, mode);
    DrillSession& s = fx.s();
    startWithSpace(s);
    const auto before = s.display().line;
    type(s, stroke(char16_t(ch), ShiftState(shift), std::uint16_t(vk)));
    QCOMPARE(s.display().misses, 0);
    QVERIFY(!s.display().missMark);
    QVERIFY(s.display().line == before);
    QCOMPARE(s.display().answered, 0);

    // The drill goes on with the key that was asked.
    typeExpected(s);
    QCOMPARE(s.display().answered, 1);
}

// The yen key and the ro key type the same backslash: in kana mode only the key whose
// kana is asked is right, and the record names the kana on the key pressed; in 英数
// either is the backslash.
void TestCoreJudging::roAndLongVowelByTheirKeys_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("vk");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("pressedInstead");
    const auto kana = InputMode::Kana;
    QTest::newRow("ろ on the ro key") << kana << "ろーろー" << int(Vk::Ro) << true << "";
    QTest::newRow("ろ on the yen key") << kana << "ろーろー" << int(Vk::Yen) << false << "ー";
    QTest::newRow("ー on the yen key") << kana << "ーろーろ" << int(Vk::Yen) << true << "";
    QTest::newRow("ー on the ro key") << kana << "ーろーろ" << int(Vk::Ro) << false << "ろ";
    QTest::newRow("ロ on the yen key") << kana << "ロール" << int(Vk::Yen) << false << "ー";
    QTest::newRow("\\ on the ro key") << InputMode::Alphanumeric << "\\a" << int(Vk::Ro) << true << "";
    QTest::newRow("\\ on the yen key") << InputMode::Alphanumeric << "\\a" << int(Vk::Yen) << true << "";
}

void TestCoreJudging::roAndLongVowelByTheirKeys() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(int, vk);
    QFETCH(bool, right);
    QFETCH(QString, pressedInstead);

    Fixture fx(2, mode);
    fx.writeWords(mode, word);
    DrillSession& s = fx.s();
    startWithSpace(s);
    const int slot = drill::askedSlot(s.display());
    QVERIFY(slot > 0);
    const QString asked = s.display().line[std::size_t(slot)].text;
    type(s, stroke(u'\\', 0, std::uint16_t(vk)));
    QCOMPARE(s.display().misses, right ? 0 : 1);
    QCOMPARE(s.display().missMark, !right);
    QCOMPARE(drill::askedSlot(s.display()), right ? slot + 1 : slot);

    const DrillResult drill = recordAfterTheMiss(this, s);
    const KeyTally* tally = drill.tally(mode == InputMode::Alphanumeric ? asked.toUpper() : asked);
    QVERIFY(tally);
    QCOMPARE(tally->pressedInstead.keys(),
             pressedInstead.isEmpty() ? QStringList() : QStringList{pressedInstead});
}

// A key whose character is not what a JIS keyboard types there (the "=" of a US
// layout on the key right of "-"): told once, then every key judged by its place.
void TestCoreJudging::otherLayoutIsToldOnceAndKeysJudgedByPosition() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    QSignalSpy told(&s, &DrillSession::message);
    startWithSpace(s);
    for (int k = 0; k < 36; ++k)
        typeExpected(s);  // A..Z, 1..9, 0: alike on both layouts
    QCOMPARE(told.count(), 0);
    QCOMPARE(lineText(s), QStringLiteral("-"));
    type(s, stroke(u'-', 0, Vk::Minus));
    QCOMPARE(lineText(s), QStringLiteral("^"));
    type(s, stroke(u'=', 0, Vk::Caret));  // the caret key, as a US layout types it
    QCOMPARE(told.count(), 1);
    QVERIFY(told.first().first().toString().startsWith(
        QStringLiteral("キーボードの配列が日本語(JIS)になっていません。")));
    QVERIFY(s.judgesByPosition());
    QCOMPARE(s.display().misses, 0);
    QCOMPARE(lineText(s), QStringLiteral("\\"));
    KeyStroke yen;  // no character at all on a US layout
    yen.vk = Vk::Yen;
    type(s, yen);
    QCOMPARE(lineText(s), QStringLiteral("@"));
    type(s, stroke(u'[', 0, Vk::At));  // the @ key
    QCOMPARE(told.count(), 1);
    QCOMPARE(s.display().misses, 0);
    QCOMPARE(lineText(s), QStringLiteral(":"));
    // By its place a wrong key is still wrong.
    type(s, stroke(u';', 0, Vk::Semicolon));
    QCOMPARE(s.display().misses, 1);
    QCOMPARE(told.count(), 1);
}

// Every key of the keyboard table, with and without Shift, in both modes: a word of
// what it types is right when typed with it, and where something else is asked the
// record keeps what the learner pressed as the key's legend reads (the kana on the key
// pressed, the small one or を with Shift; the character in 英数).
void TestCoreJudging::everyKeyJudgedAndRecorded_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("vk");
    QTest::addColumn<bool>("shift");
    for (const InputMode mode : {InputMode::Alphanumeric, InputMode::Kana})
        for (const JisKey& k : jisKeys()) {
            if (!k.alphanumeric || k.vk == Vk::Space) continue;
            for (const bool shift : {false, true}) {
                if (!k.types(mode, shift)) continue;
                QTest::addRow("%s %s%s", mode == InputMode::Kana ? "kana" : "abc", shift ? "Shift+" : "",
                              QString::fromUtf16(k.name).toUtf8().constData())
                    << mode << int(k.vk) << shift;
            }
        }
}

void TestCoreJudging::everyKeyJudgedAndRecorded() {
    QFETCH(InputMode, mode);
    QFETCH(int, vk);
    QFETCH(bool, shift);
    const JisKey* key = nullptr;
    for (const JisKey& k : jisKeys())
        if (k.vk == vk && k.alphanumeric) key = &k;
    QVERIFY(key);
    const bool kana = mode == InputMode::Kana;
    const QChar typed(key->types(mode, shift));
    KeyStroke press;
    press.vk = key->vk;
    press.shift = shift ? ssShift : 0;
    press.ch = QChar(shift ? key->alphanumericShifted : key->alphanumeric);
    if (press.ch.isNull()) press.ch = QChar(u'~');  // Shift+0: X's jp layout types a tilde there
    // What the learner sees of that press, as the record keeps it.
    const QString seen = kana ? QString(typed) : QString(press.ch.toUpper());
    const auto strokeOnce = [&](DrillSession& s) {
        if (shift) s.keyPressed(shiftKey(true));
        type(s, press);
        if (shift) s.keyReleased(shiftKey(false));
    };

    // Judged: the word of what this key types is right with it. (A lower-case letter
    // in 英数 is asked as itself; a sign of Shift is a key of its own there.)
    const QString word(typed);
    {
        Fixture fx(2, mode);
        fx.writeWords(mode, word + word);
        DrillSession& s = fx.s();
        startWithSpace(s);
        if (s.state() == DrillSession::State::Running) {
            const int slot = drill::askedSlot(s.display());
            strokeOnce(s);
            QCOMPARE(s.display().misses, 0);
            QCOMPARE(s.display().line[std::size_t(slot)].mark, SlotMark::Done);
        } else {
            // Only a sign of Shift in 英数 has no question of its own.
            QVERIFY2(!kana && !QChar(typed).isLetterOrNumber(), "a key whose character cannot be asked");
        }
    }

    // Recorded: where あ (or A) is asked, the press is a miss and the record keeps what
    // was pressed.
    const QString asked = kana ? (typed == u'あ' ? QStringLiteral("い") : QStringLiteral("あ"))
                               : (press.ch.toUpper() == u'A' ? QStringLiteral("B") : QStringLiteral("A"));
    Fixture fx(2, mode);
    fx.writeWords(mode, asked);
    DrillSession& s = fx.s();
    startWithSpace(s);
    strokeOnce(s);
    QCOMPARE(s.display().misses, 1);
    const DrillResult recorded = recordAfterTheMiss(this, s);
    const KeyTally* tally = recorded.tally(asked);
    QVERIFY(tally);
    QCOMPARE(tally->pressedInstead.keys(), QStringList{seen});
}

QTEST_GUILESS_MAIN(TestCoreJudging)
#include "tst_core_judging.moc"
