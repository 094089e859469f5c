// The questions the practice window asks: single keys in order and at random, words
// from question files, and the hint for the key expected.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

#include "drill_keys.h"
#include "core/keyboard/key_tables.h"
#include "core/plans/question_file.h"
#include "core/drill/random_source.h"

using namespace drill;
// Lets InputMode travel inside a QVariant, which is how addColumn, newRow and QFETCH pass values
// between a data function and its test. The macro has to stand at global scope, so it comes before
// the unnamed namespace.
Q_DECLARE_METATYPE(InputMode)

namespace {

// Text of the second box after a failed start; the first box gives the reason. isIdle must already
// hold when this one appears.
const QString CannotStart = QStringLiteral("練習がはじめられません。");

// What a person sees while one question is up: the character in slot 8, the rest empty.
void verifySingleQuestion(const PracticeWindow& form, const QString& shown) {
    // Slots count from 1 to 16. A failing QCOMPARE here leaves only this helper: the test is
    // marked as failed, but the caller carries on with its next line.
    for (int slot = 1; slot <= 16; ++slot)
        QCOMPARE(ui(form).WL[slot]->text(), slot == 8 ? shown : QString());
}

// The key asked now, by its unshifted character in upper case ("A", "3", "\\").
QString askedKey(const PracticeWindow& form) {
    // With no key expected the result is an empty string, so a comparison fails with readable text
    // instead of a null pointer being followed.
    const ExpectedKey e = expectedKey(form.session().display());
    return e.key ? QString(QChar(e.key->alphanumeric)).toUpper() : QString();
}

bool isIdle(const PracticeWindow& form) {
    // Idle takes all four together: the session waits, the prompt is on the line, help is
    // available and the typing timer is stopped. wordFromFile checks the opposite state of the
    // button and the timer while a word is up.
    return form.session().waitingForStart() && lineText(form) == StartPrompt &&
           ui(form).HelpBtn->isEnabled() && !ui(form).TypeTimer->isActive();
}

}  // namespace

// Plays the practice window through its keyboard and reads the labels, images and timers back.
// Each test makes its own directories and box recorder, opens the window with openAt and starts a
// drill with Space. The number given to openAt picks the drill: 0 asks the table in order, 1 at
// random, 2 and 3 ask words from a question file, 30 and 60 of them.
class TestDrills : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its data function by name, so the "_data" ending must follow any
    // renaming of the test. The test then runs once for each row.
    void orderedDrillAsksTheTableInOrder_data();
    void orderedDrillAsksTheTableInOrder();
    void randomDrillDrawsFromTheWholeTable_data();
    void randomDrillDrawsFromTheWholeTable();

    void wordFromFile_data();
    void wordFromFile();
    void unusableQuestionFiles_data();
    void unusableQuestionFiles();
    void unreadableQuestionFile();
    void utf8KanaFile();
    void workingDirectoryShadowsProgramDirectory();
    void onlyNumberedFilesAreFound();
    void eachWordDrawnFromTheWholeFile();

    void hintRingAndFinger_data();
    void hintRingAndFinger();
    void hintForSmallKanaMarksShift();
    void hintForRightHandSmallKanaTakesLeftShift();
};

void TestDrills::orderedDrillAsksTheTableInOrder_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("total");

    QStringList abc;
    // Stops at AbcQuestionCount instead of walking the whole table, because the ordered drill
    // leaves out "/", which the random drill does ask.
    for (int i = 0; i < AbcQuestionCount; ++i)
        abc << AbcKeyTable()[std::size_t(i)];
    // Written out once by hand, so a reordered table cannot pass unnoticed.
    QCOMPARE(abc.join(QString()), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-^\\@:;[],."));
    // The same list serves as characters shown and as keys, since here each key shows itself. The
    // total follows from the line above: 26 letters, 10 digits and 10 signs make 46.
    QTest::newRow("alphanumeric") << InputMode::Alphanumeric << abc << abc << QStringLiteral("/46");

    // In kana mode the character shown and the key that types it differ, so two lists are filled
    // in step: entry n of one belongs to entry n of the other.
    QStringList kana, keys;
    for (const KanaKey& pair : KanaKeyTable()) {
        kana << pair.kana;
        keys << pair.key;
    }
    // Only the two ends are pinned by hand. The entries between them come from the table itself,
    // so swapping two of those would not fail here.
    QCOMPARE(kana.first(), QStringLiteral("あ"));
    QCOMPARE(keys.first(), QStringLiteral("3"));
    QCOMPARE(kana.last(), QStringLiteral("ん"));
    QCOMPARE(keys.last(), QStringLiteral("y"));
    QTest::newRow("kana") << InputMode::Kana << kana << keys << QStringLiteral("/45");
}

void TestDrills::orderedDrillAsksTheTableInOrder() {
    QFETCH(InputMode, mode);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, keys);
    QFETCH(QString, total);

    // The recorder exists before the window, so a box shown at any point is caught. The window is
    // declared last and therefore leaves scope before the directory and the recorder.
    TempProgramDir dir;
    RecordingBoxes boxes;
    auto form = openAt(dir, 0, mode);
    space(*form);

    // typeExpected brings up the next question at once, so the count is read on both sides of it.
    // For n = 1 the line shows "A" with the count at 0, and after the key the count is 1.
    for (int n = 1; n <= shown.size(); ++n) {
        verifySingleQuestion(*form, shown[n - 1]);
        // askedKey gives upper case while the kana table holds keys such as "y", so the expected
        // side is raised to match.
        QCOMPARE(askedKey(*form), keys[n - 1].toUpper());
        QVERIFY(!expectedKey(form->session().display()).shift);
        QCOMPARE(ui(*form).MondaiKazuLabel->text(), QString::number(n - 1));
        QCOMPARE(ui(*form).KazuLabel->text(), total);
        typeExpected(*form);
        QCOMPARE(ui(*form).MondaiKazuLabel->text(), QString::number(n));
    }
    // The key after the last question ends the drill: "/" is never asked in order.
    QCOMPARE(lineText(*form), QStringLiteral("おしまい"));
    // A running EndTimer is the sign that the drill is over; the tests below use it as their loop
    // condition.
    QVERIFY(ui(*form).EndTimer->isActive());
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QString::number(shown.size()));
    QCOMPARE(ui(*form).KazuLabel->text(), total);
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QVERIFY(boxes.boxes.isEmpty());
}

void TestDrills::randomDrillDrawsFromTheWholeTable_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QStringList>("table");  // as shown in slot 8

    QStringList abc, kana;
    // Takes the whole table, unlike the ordered rows, so that "/" counts as an allowed question.
    for (const QString& key : AbcKeyTable())
        abc << key;
    for (const KanaKey& pair : KanaKeyTable())
        kana << pair.kana;
    // "/" comes on top of the 46 keys asked in order, so 46 questions cannot cover the table. That
    // is why the test has to play more than one drill.
    QTest::newRow("alphanumeric, '/' included") << InputMode::Alphanumeric << 46 << abc;
    QTest::newRow("kana") << InputMode::Kana << 45 << kana;
}

void TestDrills::randomDrillDrawsFromTheWholeTable() {
    QFETCH(InputMode, mode);
    QFETCH(int, questions);
    QFETCH(QStringList, table);
    const QSet<QString> allowed(table.begin(), table.end());

    TempProgramDir dir;
    RecordingBoxes boxes;
    auto form = openAt(dir, 1, mode);
    // A fixed seed makes the draws the same on every run. It is set before Space, because starting
    // the drill already draws the first question.
    ProgramRandom::seed(20240607);

    // One drill played through: every question comes from the table, and there are
    // exactly as many as the count says.
    space(*form);
    QSet<QString> seen;
    int asked = 0;
    while (!ui(*form).EndTimer->isActive()) {
        // Checked before the question is counted, so a drill that never ended would fail at
        // question 47 of 46 instead of looping forever.
        QVERIFY2(asked < questions, "the drill asks more questions than its count");
        const QString shown = ui(*form).WL[8]->text();
        QVERIFY2(allowed.contains(shown), qPrintable(shown));
        seen.insert(shown);
        ++asked;
        typeExpected(*form);
    }
    QCOMPARE(asked, questions);
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QString::number(questions));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));

    // Over more drills every entry comes up, the last of the table too.
    for (int drills = 1; seen != allowed && drills < 90; ++drills) {
        // Runs the end phase out until the session waits again; only then does Space start another
        // drill. With the first one, at most 90 drills are played, and the loop stops as soon as
        // the whole table has been seen.
        tickEndTimer(*form, 12);
        QVERIFY(form->session().waitingForStart());
        space(*form);
        while (!ui(*form).EndTimer->isActive()) {
            // No check against the table is needed here: a stray character would keep the two sets
            // unequal, and the last comparison would fail.
            seen.insert(ui(*form).WL[8]->text());
            typeExpected(*form);
            // A check that fails inside a helper returns from the helper only. Without this line a
            // drill that no longer advances would keep the inner loop going, as EndTimer would
            // never start.
            if (QTest::currentTestFailed()) return;
        }
    }
    QCOMPARE(seen, allowed);
}

void TestDrills::wordFromFile_data() {
    QTest::addColumn<InputMode>("mode");
    // The usable lines of a file all give the same word, so the result does not depend on which
    // line is drawn and no seed is needed.
    QTest::addColumn<QString>("file");   // one valid line among invalid ones
    // A word is centred, with the odd empty slot on the right. "tokyo" has 5 characters, which
    // leaves 11 empty slots: 5 before the word and 6 after it.
    QTest::addColumn<QString>("shown");  // the 16 slots, spaces for empty ones
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shifted");  // 'S' where the key needs Shift

    const auto abc = InputMode::Alphanumeric;
    const auto kana = InputMode::Kana;
    // The first line runs to Q, 17 characters, one more than the slots can hold. The second ends
    // at P and fills all 16.
    QTest::newRow("16 characters fill the line; 17 are skipped")
        << abc << QStringLiteral("ABCDEFGHIJKLMNOPQ\r\nABCDEFGHIJKLMNOP\r\n")
        << QStringLiteral("ABCDEFGHIJKLMNOP") << QStringLiteral("ABCDEFGHIJKLMNOP")
        << QStringLiteral("----------------");
    QTest::newRow("lower case shown as written; spaces and '+' skipped")
        << abc << QStringLiteral("2 + 3\ntokyo") << QStringLiteral("     tokyo      ")
        << QStringLiteral("tokyo") << QStringLiteral("-----");
    // The full-width letters make the first line unusable. A lone CR must end a line here, or the
    // two lines would be read as one.
    QTest::newRow("all punctuation keys, CR line ends")
        << abc << QStringLiteral("Ｔｏｋｙｏ\r-^\\@:;[],./\r") << QStringLiteral("  -^\\@:;[],./   ")
        << QStringLiteral("-^\\@:;[],./") << QStringLiteral("-----------");
    // The four characters written become five questions, as が splits into か and a separate mark:
    // t, @, z, b, 4. Only the third, the small っ, needs Shift.
    QTest::newRow("precomposed voiced kana asked as typed, the mark with '@'")
        << kana << QStringLiteral("がっこう\n") << QStringLiteral("     か゛っこう      ")
        << QStringLiteral("t@zb4") << QStringLiteral("--S--");
    QTest::newRow("long vowel on the yen key")
        << kana << QStringLiteral("ケーキ") << QStringLiteral("      ケーキ       ") << QStringLiteral(":\\g")
        << QStringLiteral("---");
    // One line has プ as a single character, the other has フ and its mark apart. Both end as the
    // same four slots.
    QTest::newRow("katakana with small tsu and the semi-voiced mark")
        << kana << QStringLiteral("カップ\r\nカッフ゜") << QStringLiteral("      カッフ゜      ")
        << QStringLiteral("tz2[") << QStringLiteral("-S--");
    // The first line has all 18 small kana and is too long. The second stops at ャ with 15, and the
    // next row covers the remaining three.
    QTest::newRow("every small kana needs Shift")
        << kana << QStringLiteral("ぁぃぅぇぉゃゅょっァィゥェォャュョッ\nぁぃぅぇぉゃゅょっァィゥェォャ")
        << QStringLiteral("ぁぃぅぇぉゃゅょっァィゥェォャ ") << QStringLiteral("3e456789z3e4567")
        << QStringLiteral("SSSSSSSSSSSSSSS");
    QTest::newRow("rest of the small ones; 'ヶ' and kanji skipped")
        << kana << QStringLiteral("ヶ\nお茶\nュョッゃ") << QStringLiteral("      ュョッゃ      ")
        << QStringLiteral("89z7") << QStringLiteral("SSSS");
}

void TestDrills::wordFromFile() {
    QFETCH(InputMode, mode);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QFETCH(QString, keys);
    QFETCH(QString, shifted);

    TempProgramDir dir;
    RecordingBoxes boxes;
    writeWordFile(dir, mode, file);
    auto form = openAt(dir, 2, mode);
    space(*form);
    // Checked first, so that a refused file shows its reason in the failure message instead of a
    // puzzling difference in the labels below.
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/30"));
    QVERIFY(!ui(*form).HelpBtn->isEnabled());
    QVERIFY(ui(*form).TypeTimer->isActive());

    // The second argument stands in for empty slots. It makes the position of the word part of the
    // comparison, not just its letters.
    QCOMPARE(lineText(*form, u" "), shown);

    // The word typed key by key: each expected key and its Shift, in slot order.
    const int first = typingSlot(*form);
    // Slots start at 1, so anything lower means that no character is waiting to be typed.
    QVERIFY(first > 0);
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(typingSlot(*form), first + i);
        QCOMPARE(askedKey(*form), QString(keys[i]).toUpper());
        QCOMPARE(expectedKey(form->session().display()).shift, shifted[i] == QLatin1Char('S'));
        typeExpected(*form);
    }
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("1"));
}

void TestDrills::unusableQuestionFiles_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("name");  // empty: no file at all
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const QString notFound = QStringLiteral("問題ファイルが見つかりません。");
    // Builds the whole text of the box from the part that varies, so the rows differ only in file
    // name, line and fault.
    const auto notNormal = [](const char* reason) {
        return QStringLiteral("問題ファイルが正常ではありません。\n%1。").arg(QString::fromUtf8(reason));
    };
    QTest::newRow("no alphanumeric file") << InputMode::Alphanumeric << QString() << QByteArray() << notFound;
    QTest::newRow("no kana file, only alphanumeric ones")
        << InputMode::Kana << QStringLiteral("abc1.txt") << QByteArray("ABC") << notFound;
    QTest::newRow("empty file") << InputMode::Alphanumeric << QStringLiteral("abc7.txt") << QByteArray()
                                << notNormal("abc7.txt：空のファイルです");
    QTest::newRow("only line ends") << InputMode::Kana << QStringLiteral("kana2.txt")
                                    << QByteArray("\r\n\r\n") << notNormal("kana2.txt：使える行がありません");
    // All three lines are unusable for different reasons, and the reason given is that of the
    // first one.
    QTest::newRow("only invalid alphanumeric lines")
        << InputMode::Alphanumeric << QStringLiteral("abc1.txt")
        << sjis(QStringLiteral("a b\r\n東京\r\nABCDEFGHIJKLMNOPQ"))
        << notNormal("abc1.txt の 1 行目：空白があります");
    QTest::newRow("only invalid kana lines")
        << InputMode::Kana << QStringLiteral("kana30.txt") << sjis(QStringLiteral("\nヶ月\nabc"))
        << notNormal("kana30.txt の 2 行目：使えない文字「ヶ」があります");
    // One byte over the bound. The content is also a single line far too long for the slots, but
    // the size is the reason expected, so it has to be judged before the lines.
    QTest::newRow("larger than the bound")
        << InputMode::Alphanumeric << QStringLiteral("abc3.txt") << QByteArray(MaxQuestionFileBytes + 1, 'a')
        << notNormal("abc3.txt：大きすぎます（問題ファイルは 1 MB まで）");
}

void TestDrills::unusableQuestionFiles() {
    QFETCH(InputMode, mode);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    TempProgramDir dir;
    RecordingBoxes boxes;
    // An empty name stands for the row with no file, which leaves both directories without a
    // question file.
    if (!name.isEmpty()) dir.writeProgramFile(name, content);
    auto form = openAt(dir, 3, mode);

    // The learner reads the reason with the window already idle again.
    bool idleAtSecondBox = false;
    // Runs while the box is being shown, inside the call to space below. It keeps the state in a
    // flag, because by the time that call returns the window could have changed again.
    boxes.onShow = [&](const RecordingBoxes::Box& box) {
        if (box.text == CannotStart) idleAtSecondBox = isIdle(*form);
    };
    space(*form);
    QCOMPARE(boxes.texts(), (QStringList{reason, CannotStart}));
    QVERIFY(boxes.boxes[0].kind == RecordingBoxes::Information);
    QVERIFY(idleAtSecondBox);
    QVERIFY(isIdle(*form));
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("0"));

    // Keys do nothing, and the next Space tries again.
    typeChar(*form, QLatin1Char('a'));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    space(*form);
    // The recorder is not cleared between starts, so a second failed start brings the two boxes to
    // four.
    QCOMPARE(boxes.texts().size(), 4);
    QVERIFY(isIdle(*form));
}

void TestDrills::unreadableQuestionFile() {
    // The superuser can read the file whatever its permissions, so the box expected below would
    // never come.
    if (::geteuid() == 0) QSKIP("file permissions do not stop the superuser from reading");
    TempProgramDir dir;
    RecordingBoxes boxes;
    dir.writeProgramFile(QStringLiteral("abc1.txt"), "ABC");
    // An empty set of flags takes away every permission. The file is still found by name, so the
    // reason must speak of permission and not of a missing file.
    QFile::setPermissions(dir.programDir() + QStringLiteral("/abc1.txt"), QFileDevice::Permissions());
    auto form = openAt(dir, 2, InputMode::Alphanumeric);
    space(*form);
    QCOMPARE(
        boxes.texts(),
        (QStringList{QStringLiteral("問題ファイルが正常ではありません。\nabc1.txt：読む許可がありません。"),
                     CannotStart}));
    QVERIFY(isIdle(*form));
}

// A learner's editor saves UTF-8: the words are asked and typed all the same.
void TestDrills::utf8KanaFile() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    // The other kana tests encode their files with sjis or writeWordFile; this one writes UTF-8
    // bytes directly.
    dir.writeProgramFile(QStringLiteral("kana7.txt"), QStringLiteral("がっこう\nがっこう\n").toUtf8());
    auto form = openAt(dir, 2, InputMode::Kana);
    space(*form);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(lineText(*form), QStringLiteral("か゛っこう"));
    // Five keys for the four characters written, because が takes two.
    for (int i = 0; i < 5; ++i)
        typeExpected(*form);
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("1"));
}

void TestDrills::workingDirectoryShadowsProgramDirectory() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    dir.writeWorkFile(QStringLiteral("abc1.txt"), "WORK");
    dir.writeProgramFile(QStringLiteral("abc1.txt"), "PROG");
    auto form = openAt(dir, 2, InputMode::Alphanumeric);
    // Repeated because one start could find the right file by luck. If both files were drawn with
    // equal odds, five starts would all show WORK in only 1 run of 32.
    for (int start = 0; start < 5; ++start) {
        space(*form);
        QCOMPARE(lineText(*form), QStringLiteral("WORK"));
        // Breaks off the drill and puts the session back to waiting, so the next Space starts
        // afresh and chooses a file again.
        QTest::mouseClick(ui(*form).RestartBtn, Qt::LeftButton);
        QVERIFY(form->session().waitingForStart());
    }

    // Gone from the working directory, the one beside the program is read.
    QVERIFY(QFile::remove(dir.workDir() + QStringLiteral("/abc1.txt")));
    space(*form);
    QCOMPARE(lineText(*form), QStringLiteral("PROG"));
    QCOMPARE(boxes.texts(), QStringList());
}

void TestDrills::onlyNumberedFilesAreFound() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    // Each name misses the rule in one way: number 0, a leading zero, a number above 30, capitals
    // in the name or the ending, and a file of the other mode.
    for (const char* name : {"abc0.txt", "abc01.txt", "abc31.txt", "ABC1.txt", "abc1.TXT", "kana1.txt"})
        dir.writeProgramFile(QString::fromLatin1(name), "ABC");
    // The name is valid but belongs to a directory, which must not be taken for a question file.
    QDir(dir.programDir()).mkdir(QStringLiteral("abc2.txt"));
    auto form = openAt(dir, 3, InputMode::Alphanumeric);
    space(*form);
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("問題ファイルが見つかりません。"), CannotStart}));

    // abc3 and abc17 are both drawn, each drill reading one of them.
    dir.writeProgramFile(QStringLiteral("abc3.txt"), "THREE");
    // One file lies beside the program and one in the working directory, so the draw has to cover
    // both places together.
    dir.writeWorkFile(QStringLiteral("abc17.txt"), "SEVENTEEN");
    ProgramRandom::seed(7);
    QSet<QString> asked;
    for (int start = 0; start < 40; ++start) {
        space(*form);
        asked.insert(lineText(*form));
        QTest::mouseClick(ui(*form).RestartBtn, Qt::LeftButton);
    }
    QCOMPARE(asked, (QSet<QString>{QStringLiteral("THREE"), QStringLiteral("SEVENTEEN")}));
    // Still the two boxes of the first start: none of the 40 later ones failed.
    QCOMPARE(boxes.texts().size(), 2);
}

void TestDrills::eachWordDrawnFromTheWholeFile() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    // Every word is two plain kana without voicing marks, so exactly two keys finish it. The loop
    // below relies on that.
    dir.writeProgramFile(QStringLiteral("kana4.txt"), sjis(QStringLiteral("ねこ\nいぬ\nとり\nうま\nさる")));
    auto form = openAt(dir, 3, InputMode::Kana);
    ProgramRandom::seed(11);
    space(*form);
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/60"));
    QMap<QString, int> asked;
    while (!ui(*form).EndTimer->isActive()) {
        QVERIFY(asked.size() <= 5);
        // A word not yet in the map starts at 0, so this counts how often each one is asked.
        ++asked[lineText(*form)];
        typeExpected(*form);
        typeExpected(*form);
    }
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("60"));
    // QMap returns its keys sorted, here by character code. The list is therefore in kana order
    // and not in the order of the file.
    QCOMPARE(asked.keys(),
             (QStringList{QStringLiteral("いぬ"), QStringLiteral("うま"), QStringLiteral("さる"),
                          QStringLiteral("とり"), QStringLiteral("ねこ")}));
    // Ties the words seen on the line to the count in the label: 60 questions shared among the
    // five words.
    int words = 0;
    for (int n : asked)
        words += n;
    QCOMPARE(words, 60);
}

void TestDrills::hintRingAndFinger_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");
    // Measured from the picture, so the rows stay valid if the picture moves. The tops are 26, 53,
    // 80 and 107, one step of 27 for each keyboard row, and neighbouring keys lie about 29 apart.
    QTest::addColumn<QPoint>("offset");  // left, top from the keyboard picture
    QTest::addColumn<QString>("finger");

    const auto abc = InputMode::Alphanumeric;
    const auto kana = InputMode::Kana;
    QTest::newRow("number row, left little") << abc << "1" << QPoint(27, 26) << "HidariYubi_5";
    QTest::newRow("number row, right ring") << abc << "9" << QPoint(260, 26) << "MigiYubi_4";
    // The backslash has two keys: the yen key in the number row for this mode, and the ro key in
    // the bottom row when ろ is asked below.
    QTest::newRow("yen key in alphanumeric") << abc << "\\" << QPoint(376, 26) << "MigiYubi_5";
    QTest::newRow("upper row, left middle") << abc << "E" << QPoint(100, 53) << "HidariYubi_3";
    QTest::newRow("upper row, '['") << abc << "[" << QPoint(360, 53) << "MigiYubi_5";
    QTest::newRow("home row F, lower case") << abc << "f" << QPoint(138, 80) << "HidariYubi_2";
    QTest::newRow("home row J") << abc << "J" << QPoint(225, 80) << "MigiYubi_2";
    QTest::newRow("bottom row, left ring") << abc << "x" << QPoint(89, 107) << "HidariYubi_4";
    QTest::newRow("bottom row, right middle") << abc << "," << QPoint(263, 107) << "MigiYubi_3";
    QTest::newRow("ro key for '\\' in kana") << kana << "ろ" << QPoint(350, 107) << "MigiYubi_5";
    QTest::newRow("kana あ on '3'") << kana << "あ" << QPoint(86, 26) << "HidariYubi_3";
    QTest::newRow("voicing mark on '@'") << kana << "゛" << QPoint(332, 53) << "MigiYubi_5";
    QTest::newRow("kana の on 'k'") << kana << "の" << QPoint(255, 80) << "MigiYubi_3";
}

void TestDrills::hintRingAndFinger() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(QPoint, offset);
    QFETCH(QString, finger);

    TempProgramDir dir;
    RecordingBoxes boxes;
    writeWordFile(dir, mode, word);
    auto form = openAt(dir, 2, mode);
    space(*form);
    QCOMPARE(boxes.texts(), QStringList());

    // While a question is up, Space asks for the hint instead of starting a drill. The hint lasts
    // only as long as the key is held.
    pressKey(*form, Qt::Key_Space, QStringLiteral(" "));
    QVERIFY(ui(*form).MaruImage->isVisible());
    QVERIFY(!ui(*form).MaruImage2->isVisible());
    QCOMPARE(ui(*form).MaruImage->pos(), ui(*form).MainImage->pos() + offset);
    // Collects every lit finger of both hands, so a second one left on would fail as surely as the
    // wrong one.
    QStringList lit;
    for (int i = 1; i <= 5; ++i) {
        if (ui(*form).HidariYubi[i]->isVisible()) lit << ui(*form).HidariYubi[i]->objectName();
        if (ui(*form).MigiYubi[i]->isVisible()) lit << ui(*form).MigiYubi[i]->objectName();
    }
    QCOMPARE(lit, QStringList{finger});
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));

    releaseKey(*form, Qt::Key_Space);
    QVERIFY(!ui(*form).MaruImage->isVisible());
    // The comparison of the lit fingers has already matched this object name, so the lookup has a
    // label to find.
    QVERIFY(!form->findChild<QLabel*>(finger)->isVisible());
    // Asking for the hint answers nothing: the key is still expected.
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("0"));
    typeExpected(*form);
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("1"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
}

void TestDrills::hintForSmallKanaMarksShift() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    // Both lines give the same four slots, so either may be drawn. The small っ is the second
    // character, which is why き is typed first.
    dir.writeProgramFile(QStringLiteral("kana1.txt"), sjis(QStringLiteral("きっぷ\nきっふ゜")));
    auto form = openAt(dir, 2, InputMode::Kana);
    space(*form);
    typeExpected(*form);  // き
    QCOMPARE(ui(*form).WL[typingSlot(*form)]->text(), QStringLiteral("っ"));
    QCOMPARE(expectedKey(form->session().display()).key, jisKeyNamed(u"Z"));
    QVERIFY(expectedKey(form->session().display()).shift);

    pressKey(*form, Qt::Key_Space, QStringLiteral(" "));
    QVERIFY(ui(*form).MaruImage->isVisible());
    QVERIFY(ui(*form).MaruImage2->isVisible());
    // Z lies one key to the left of X, whose offset in the rows above is 89: 89 - 29 = 60, with
    // the same top.
    QCOMPARE(ui(*form).MaruImage->pos(), ui(*form).MainImage->pos() + QPoint(60, 107));
    // Z is struck with the left little finger, so Shift is the right one, held with the
    // right little finger.
    QCOMPARE(ui(*form).MaruImage2->pos(), ui(*form).MainImage->pos() + QPoint(393, 107));
    QVERIFY(ui(*form).HidariYubi[5]->isVisible());
    QVERIFY(ui(*form).MigiYubi[5]->isVisible());
    snapshot(*form, QStringLiteral("hint-small-kana"));

    // Releasing another key while Space is held takes the hint down; the next
    // repeat of Space puts it up again.
    releaseKey(*form, Qt::Key_Shift);
    QVERIFY(!ui(*form).MaruImage->isVisible());
    QVERIFY(!ui(*form).MaruImage2->isVisible());
    QVERIFY(!ui(*form).HidariYubi[5]->isVisible());
    // The last argument marks the event as an auto-repeat, as sent for a key held down. sendEvent
    // delivers it at once and does not take ownership, so an event on the stack will do.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    QVERIFY(ui(*form).MaruImage->isVisible());
    QVERIFY(ui(*form).MaruImage2->isVisible());
    QVERIFY(ui(*form).HidariYubi[5]->isVisible());

    releaseKey(*form, Qt::Key_Space);
    QVERIFY(!ui(*form).MaruImage->isVisible());
    QVERIFY(!ui(*form).MaruImage2->isVisible());
    QVERIFY(!ui(*form).HidariYubi[5]->isVisible());
    QVERIFY(!ui(*form).MigiYubi[5]->isVisible());
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
}

// A small kana struck with the right hand takes the left Shift and the left little finger.
void TestDrills::hintForRightHandSmallKanaTakesLeftShift() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    dir.writeProgramFile(QStringLiteral("kana1.txt"), sjis(QStringLiteral("きゃ")));
    auto form = openAt(dir, 2, InputMode::Kana);
    space(*form);
    typeExpected(*form);  // き
    QCOMPARE(ui(*form).WL[typingSlot(*form)]->text(), QStringLiteral("ゃ"));
    // The small ゃ shares its key with the number 7, which the right hand strikes.
    QCOMPARE(expectedKey(form->session().display()).key, jisKeyNamed(u"7"));
    QVERIFY(expectedKey(form->session().display()).shift);

    pressKey(*form, Qt::Key_Space, QStringLiteral(" "));
    // 107 - 81 gives 26, the top of the number row, three rows of 27 above the bottom one. The
    // left edge is two keys before that of "9": 260 - 58 = 202.
    QCOMPARE(ui(*form).MaruImage->pos(), ui(*form).MainImage->pos() + QPoint(202, 107 - 81));
    QVERIFY(ui(*form).MaruImage2->isVisible());
    // An absolute position, unlike the offsets from the picture used elsewhere, so this value must
    // be changed if the picture is moved.
    QCOMPARE(ui(*form).MaruImage2->pos(), QPoint(141, 207));
    QStringList lit;
    for (int i = 1; i <= 5; ++i) {
        if (ui(*form).HidariYubi[i]->isVisible()) lit << ui(*form).HidariYubi[i]->objectName();
        if (ui(*form).MigiYubi[i]->isVisible()) lit << ui(*form).MigiYubi[i]->objectName();
    }
    // The loop goes by finger number and not by hand, so finger 2 of the right hand comes before
    // finger 5 of the left.
    QCOMPARE(lit, (QStringList{QStringLiteral("MigiYubi_2"), QStringLiteral("HidariYubi_5")}));
    releaseKey(*form, Qt::Key_Space);
}

// Supplies main with the application object that widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDrills)
#include "tst_drills.moc"
