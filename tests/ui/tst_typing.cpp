// Typing in the practice window: the start on Space, judging each key, the miss mark,
// and all eight drills played from the start to their best times.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "drill_keys.h"
#include "core/drill/random_source.h"

using namespace drill;
// Plays drills in the practice window by sending key events, then reads the outcome from its
// labels, slot colours, timers and settings file. Each test makes a temporary program folder and a
// box recorder, writes word files if it needs its own, opens the window at a level and mode, and
// starts the drill with Space. Time is moved by hand: clockTick, missMarkTick and resultTick are
// called on the session instead of waiting for the timers. After a miss, two mark ticks must pass
// before the next key counts, so the tests give them before typing on.
Q_DECLARE_METATYPE(InputMode)

namespace {

// The slot colours tell the state of a character: fuchsia is typed, aqua is the one asked now,
// white is still to come or an empty slot.
const QColor White(255, 255, 255);
const QColor Aqua(0, 255, 255);
const QColor Fuchsia(255, 0, 255);

// Modifier keys go down before the key and come up after it, as a person's do.
void typeWithModifiers(PracticeWindow& form, int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
    // Each press carries the modifiers held including its own, each release those left without it.
    // For Shift and Ctrl together: Shift down with Shift, Ctrl down with both, the key with both,
    // Ctrl up with Shift, Shift up with none.
    Qt::KeyboardModifiers held;
    for (auto [mod, key] :
         {std::pair{Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}}) {
        if (mods & mod) {
            held |= mod;
            pressKey(form, key, QString(), held);
        }
    }
    // The key gets the full set of modifiers. With none, both loops do nothing and this is all
    // that is sent.
    typeKey(form, qtKey, text, mods);
    // The reverse of the order they went down in: Ctrl comes up first, then Shift.
    for (auto [mod, key] :
         {std::pair{Qt::ControlModifier, Qt::Key_Control}, {Qt::ShiftModifier, Qt::Key_Shift}}) {
        if (mods & mod) {
            held &= ~mod;
            releaseKey(form, key, held);
        }
    }
}

// Takes the digits of the first line `key=digits` in the settings, whatever section it is in, and
// gives an empty string when there is none. The optional \r is needed because the lines may end in
// CRLF and $ matches only before the \n. The key goes into the pattern unescaped, so it must hold
// no regular expression characters.
QString rankingValue(const TempProgramDir& dir, const QString& key) {
    const QRegularExpression re(QStringLiteral("(?m)^%1=(\\d+)\\r?$").arg(key));
    return re.match(QString::fromLatin1(dir.settings())).captured(1);
}

}  // namespace

class TestTyping : public QObject {
    Q_OBJECT
private slots:
    void drillStartsWhenSpaceIsReleased();
    void judging_data();
    void judging();
    void roAndLongVowelByTheirKeys_data();
    void roAndLongVowelByTheirKeys();
    void missMarkSwallowsKeysForTwoTicks();
    void modeButtonWhileMarkIsUp();
    void ideographicSpaceAsksForTheHint();
    void wordSlotsFollowTheTyping_data();
    void wordSlotsFollowTheTyping();
    void drillPlayedToItsBestTime_data();
    void drillPlayedToItsBestTime();
};

void TestTyping::drillStartsWhenSpaceIsReleased() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    // The window is declared after the folder and the boxes, so it is destroyed first, while both
    // still exist.
    auto form = openAt(dir, 0, InputMode::Alphanumeric);

    // Held and repeating, Space does nothing until it comes up; other keys do nothing.
    pressKey(*form, Qt::Key_Space, QStringLiteral(" "));
    // X11 sends a key-up before each repeat, marked as a repeat.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        // These events are built by hand because they need the repeat flag, the last argument.
        // They go to the widget with the focus, where the keyboard would send them.
        QApplication::sendEvent(QApplication::focusWidget(), &up);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    }
    typeChar(*form, QLatin1Char('a'));
    // A release that is not Space must not start the drill either, even though Space is down at
    // this moment.
    releaseKey(*form, Qt::Key_Shift);
    QVERIFY(form->session().waitingForStart());
    QCOMPARE(lineText(*form), StartPrompt);
    QVERIFY(ui(*form).HelpBtn->isEnabled());
    QVERIFY(!ui(*form).TypeTimer->isActive());
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QVERIFY(!ui(*form).MaruImage->isVisible());

    // The first release without the repeat flag, and the one that starts the drill: the first
    // question appears, the clock runs and the help button is locked.
    releaseKey(*form, Qt::Key_Space);
    QVERIFY(!form->session().waitingForStart());
    QCOMPARE(lineText(*form), QStringLiteral("A"));
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/46"));
    QVERIFY(!ui(*form).HelpBtn->isEnabled());
    QVERIFY(ui(*form).TypeTimer->isActive());
    QVERIFY(ui(*form).MainPanel->hasFocus());
    QCOMPARE(ui(*form).TimeLabel->text(), QStringLiteral("00分00秒"));

    // Delete types no character: nothing is judged.
    typeWithModifiers(*form, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    // Had the 0x7F that came as the key's text been judged, it would have been a miss, since A is
    // asked.
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QVERIFY(!ui(*form).MatigaeLabel->isVisible());

    // Space in a drill is the hint, never a restart.
    typeChar(*form, QLatin1Char('a'));
    space(*form);
    // Still the second question with one answered: a restart would have shown A again and a count
    // of 0.
    QCOMPARE(lineText(*form), QStringLiteral("B"));
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("1"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
}

// The judging rule's cases are the core's; these are the paths through real key events
// (Qt's key and text with Shift or Ctrl, a backslash without a keycode).
void TestTyping::judging_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("right");

    const auto abc = InputMode::Alphanumeric;
    const auto kana = InputMode::Kana;
    // The mods column is an int and QTest wants the streamed type to match the column, so the Qt
    // enum values become ints first. Keys are cast in the rows for the same reason.
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("A typed as a") << abc << "A" << int(Qt::Key_A) << "a" << none << true;
    QTest::newRow("A typed with Shift") << abc << "A" << int(Qt::Key_A) << "A" << shift << true;
    QTest::newRow("A typed as b") << abc << "A" << int(Qt::Key_B) << "b" << none << false;
    QTest::newRow("'\\' from the ro key") << abc << "\\" << int(Qt::Key_Backslash) << "\\" << none << true;
    QTest::newRow("small tsu: Shift+Z") << kana << "っ" << int(Qt::Key_Z) << "Z" << shift << true;
    // With Ctrl down the text is the control character 0x1A instead of a letter, and the answer is
    // wrong although key and Shift are those of the row above.
    QTest::newRow("small tsu: Shift+Ctrl+Z")
        << kana << "っ" << int(Qt::Key_Z) << "\x1a" << (shift | ctrl) << false;
    // The text is the apostrophe that Shift+7 types on a Japanese keyboard, while the key stays
    // Key_7.
    QTest::newRow("small ya: Shift+7") << kana << "ゃ" << int(Qt::Key_7) << "'" << shift << true;
    // A backslash without a keycode is the yen key's, where ー is.
    QTest::newRow("ro: the yen key's '\\'")
        << kana << "ろ" << int(Qt::Key_Backslash) << "\\" << none << false;
    QTest::newRow("ke: ':'") << kana << "け" << int(Qt::Key_Colon) << ":" << none << true;
}

void TestTyping::judging() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, mods);
    QFETCH(bool, right);

    TempProgramDir dir;
    RecordingBoxes boxes;
    // Two copies of the word: the second shows where the first ended.
    writeWordFile(dir, mode, word + word);
    auto form = openAt(dir, 2, mode);
    space(*form);
    // A word is centred in the 16 slots: two characters leave 14 empty, seven on each side, so the
    // first stands in slot 8 and the second in slot 9.
    QCOMPARE(slotColor(*form, 8), Aqua);

    typeWithModifiers(*form, key, text, Qt::KeyboardModifiers(mods));
    if (right) {
        QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
        QVERIFY(!ui(*form).MatigaeLabel->isVisible());
        QCOMPARE(slotColor(*form, 8), Fuchsia);
        QCOMPARE(slotColor(*form, 9), Aqua);
    } else {
        QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
        QVERIFY(ui(*form).MatigaeLabel->isVisible());
        // The running timer is what will take the mark down again; without it the drill would go
        // on ignoring keys.
        QVERIFY(ui(*form).SeikaiTimer->isActive());
        // Still asked, and nothing typed past it.
        QCOMPARE(slotColor(*form, 8), Aqua);
        QCOMPARE(slotColor(*form, 9), White);
        QCOMPARE(lineText(*form), word + word);
    }
    // Holds for both outcomes: a right key has typed only half of the question, a wrong one
    // nothing.
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("0"));
}

// Both keys type a backslash: in kana mode ろ is only on the ro key and ー only on the
// yen key; in alphanumeric mode either is right for "\\".
void TestTyping::roAndLongVowelByTheirKeys_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("keycode");
    QTest::addColumn<bool>("right");
    // The kana that must be recorded as pressed in place of the one asked; empty where the key is
    // right.
    QTest::addColumn<QString>("pressedInstead");
    const auto kana = InputMode::Kana;
    // 97 is the keycode of the ro key and 132 that of the yen key. The words for ろ and ー hold both
    // kana, so the rest of the drill uses both keys as well.
    QTest::newRow("ろ on the ro key") << kana << "ろーろー" << 97 << true << "";
    QTest::newRow("ろ on the yen key") << kana << "ろーろー" << 132 << false << "ー";
    QTest::newRow("ー on the yen key") << kana << "ーろーろ" << 132 << true << "";
    QTest::newRow("ー on the ro key") << kana << "ーろーろ" << 97 << false << "ろ";
    // Katakana is judged by the same keys, and the miss is recorded under the character as the
    // word shows it, ロ.
    QTest::newRow("ロ on the yen key") << kana << "ロール" << 132 << false << "ー";
    QTest::newRow("\\ on the ro key") << InputMode::Alphanumeric << "\\a" << 97 << true << "";
    QTest::newRow("\\ on the yen key") << InputMode::Alphanumeric << "\\a" << 132 << true << "";
}

void TestTyping::roAndLongVowelByTheirKeys() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(int, keycode);
    QFETCH(bool, right);
    QFETCH(QString, pressedInstead);

    TempProgramDir dir;
    RecordingBoxes boxes;
    writeWordFile(dir, mode, word);
    auto form = openAt(dir, 2, mode);
    space(*form);
    const int slot = typingSlot(*form);
    // Guards the index into WL on the next line.
    QVERIFY(slot > 0);
    // Read before the key is sent, because a right key moves the drill on to the next slot.
    const QString asked = ui(*form).WL[slot]->text();
    // The Qt key and the text are the same in every row; only the keycode tells the two keys
    // apart.
    typeKeyWithKeycode(*form, quint32(keycode), Qt::Key_Backslash, QStringLiteral("\\"));
    QCOMPARE(ui(*form).MissLabel->text(), right ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(ui(*form).MatigaeLabel->isVisible(), !right);
    // What the record keeps of the miss: the kana on the key the learner pressed.
    DrillResult drill;
    // Connected before the drill can end, since the result is handed over only by this signal. The
    // lambda copies it into the local, which is read after the last tick.
    QObject::connect(&form->session(), &DrillSession::drillFinished,
                     [&](const DrillResult& d) { drill = d; });
    // Takes the mark down in the rows with a miss, so that the next right key counts. The rows
    // without a miss get the same two ticks with no mark up.
    form->session().missMarkTick();
    form->session().missMarkTick();
    // The limit stops a drill that never ends. A finished one stays below it: 30 questions of at
    // most four characters are 120 keys.
    for (int keys = 0; !ui(*form).EndTimer->isActive() && keys < 200; ++keys)
        typeExpected(*form);
    QVERIFY(ui(*form).EndTimer->isActive());
    // Twelve ticks run the result sequence to its end, and by then drillFinished must have been
    // emitted.
    tickEndTimer(*form, 12);
    // Alphanumeric characters are tallied in upper case, so the lookup is too; the backslash asked
    // in these rows is the same either way.
    const KeyTally* tally = drill.tally(mode == InputMode::Alphanumeric ? asked.toUpper() : asked);
    // A character typed without a miss has a tally as well, so this must hold in every row.
    QVERIFY(tally);
    // The whole list is compared. The key sent by keycode was the only one that could be wrong, so
    // there is one entry after a miss and none otherwise.
    QCOMPARE(tally->pressedInstead.keys(),
             pressedInstead.isEmpty() ? QStringList() : QStringList{pressedInstead});
}

void TestTyping::missMarkSwallowsKeysForTwoTicks() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    auto form = openAt(dir, 0, InputMode::Alphanumeric);
    space(*form);

    typeChar(*form, QLatin1Char('b'));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
    QVERIFY(ui(*form).MatigaeLabel->isVisible());
    snapshot(*form, QStringLiteral("miss-mark"));

    // While the mark is up a wrong key is not counted and a right one is lost.
    typeChar(*form, QLatin1Char('c'));
    typeChar(*form, QLatin1Char('a'));
    space(*form);
    QVERIFY(!ui(*form).MaruImage->isVisible());
    // Three keys have been swallowed: the count is still the 1 of the first miss, and the right
    // key "a" did not answer the question.
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
    QCOMPARE(lineText(*form), QStringLiteral("A"));
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("0"));

    // The first of two ticks. It leaves the mark up, and keys are still ignored between the two,
    // as the "c" below shows.
    form->session().missMarkTick();
    QVERIFY(ui(*form).MatigaeLabel->isVisible());
    typeChar(*form, QLatin1Char('c'));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
    form->session().missMarkTick();
    QVERIFY(!ui(*form).MatigaeLabel->isVisible());
    QVERIFY(!ui(*form).SeikaiTimer->isActive());

    typeChar(*form, QLatin1Char('z'));
    // A wrong key counts again, which shows that judging resumed with the second tick and not only
    // that the mark was hidden.
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("2"));
    form->session().missMarkTick();
    form->session().missMarkTick();
    typeChar(*form, QLatin1Char('a'));
    QCOMPARE(lineText(*form), QStringLiteral("B"));
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("1"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("2"));
}

void TestTyping::modeButtonWhileMarkIsUp() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    auto form = openAt(dir, 0, InputMode::Alphanumeric);
    space(*form);
    typeChar(*form, QLatin1Char('x'));
    QVERIFY(ui(*form).MatigaeLabel->isVisible());

    QTest::mouseClick(ui(*form).KanaBtn, Qt::LeftButton);
    QVERIFY(form->session().waitingForStart());
    QCOMPARE(lineText(*form), StartPrompt);
    QCOMPARE(form->session().mode(), InputMode::Kana);
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    // Changing the mode ends the drill and clears the miss count, but the mark stays up and keeps
    // its own two ticks.
    QVERIFY(ui(*form).MatigaeLabel->isVisible());

    // A drill started meanwhile ignores keys until the mark has had its two ticks.
    space(*form);
    QCOMPARE(lineText(*form), QStringLiteral("あ"));
    // "3" is the key of あ, the right answer, and it is lost because the mark from the earlier
    // drill is still up.
    typeChar(*form, QLatin1Char('3'));
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("0"));
    form->session().missMarkTick();
    form->session().missMarkTick();
    QVERIFY(!ui(*form).MatigaeLabel->isVisible());
    // The same key after the two ticks is accepted, and the new drill has no miss from the keys
    // ignored before.
    typeChar(*form, QLatin1Char('3'));
    QCOMPARE(lineText(*form), QStringLiteral("い"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
}

void TestTyping::ideographicSpaceAsksForTheHint() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    auto form = openAt(dir, 0, InputMode::Kana);
    space(*form);
    // Key_Space with U+3000 as its text, the full-width space of Japanese input, must act like the
    // plain one.
    pressKey(*form, Qt::Key_Space, QString(QChar(0x3000)));
    QVERIFY(ui(*form).MaruImage->isVisible());
    // The circle is placed relative to the keyboard picture, so the check holds wherever the
    // picture lies in the window.
    QCOMPARE(ui(*form).MaruImage->pos(), ui(*form).MainImage->pos() + QPoint(86, 26));  // あ on "3"
    QVERIFY(ui(*form).HidariYubi[3]->isVisible());
    QVERIFY(!ui(*form).MaruImage2->isVisible());
    releaseKey(*form, Qt::Key_Space);
    // The hint lasts as long as Space is held. Asking for it costs no miss and does not answer the
    // question.
    QVERIFY(!ui(*form).MaruImage->isVisible());
    QVERIFY(!ui(*form).HidariYubi[3]->isVisible());
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(lineText(*form), QStringLiteral("あ"));
}

void TestTyping::wordSlotsFollowTheTyping_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("first");  // slot of the first character
    QTest::addColumn<int>("typed");

    // Centred in 16 slots: five characters leave 11, of which five go to the left, so the first
    // slot is 6. Four characters leave 12, six to the left, so it is 7. Both rows type two
    // characters and stop inside the word.
    QTest::newRow("alphanumeric") << InputMode::Alphanumeric << QStringLiteral("Kyoto") << 6 << 2;
    QTest::newRow("kana, small tsu and a mark") << InputMode::Kana << QStringLiteral("きっふ゜") << 7 << 2;
}

void TestTyping::wordSlotsFollowTheTyping() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(int, first);
    QFETCH(int, typed);

    TempProgramDir dir;
    RecordingBoxes boxes;
    // The file holds this one word, so every question of the drill is the same and the next can be
    // compared with it too.
    writeWordFile(dir, mode, word);
    auto form = openAt(dir, 2, mode);
    space(*form);
    QCOMPARE(lineText(*form), word);
    QCOMPARE(slotColor(*form, first), Aqua);
    for (int i = 0; i < typed; ++i)
        typeExpected(*form);

    for (int slot = 1; slot <= 16; ++slot) {
        const int at = slot - first;
        // For Kyoto, first is 6 and typed is 2: slots 6 and 7 are fuchsia, 8 is aqua, and the
        // others are white, both the letters still to come and the empty slots around the word.
        const QColor want = at >= 0 && at < typed ? Fuchsia : at == typed ? Aqua : White;
        QVERIFY2(slotColor(*form, slot) == want, qPrintable(QStringLiteral("slot %1").arg(slot)));
    }
    snapshot(*form, QStringLiteral("word-slots-") + (mode == InputMode::Alphanumeric ? "abc" : "kana"));

    // The rest of the word, then the same word again with every slot fresh.
    while (ui(*form).MondaiKazuLabel->text() == QStringLiteral("0"))
        typeExpected(*form);
    // The question count has left 0, so this is the second question. Its text is the same as
    // before, and only the colours show that the typing starts over.
    QCOMPARE(lineText(*form), word);
    QCOMPARE(slotColor(*form, first), Aqua);
    QCOMPARE(slotColor(*form, first + 1), White);
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
}

void TestTyping::drillPlayedToItsBestTime_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<InputMode>("mode");
    // The name the best time is stored under in the settings file, before the rank: OneAbc gives
    // OneAbc_1.
    QTest::addColumn<QString>("drill");
    QTest::addColumn<int>("questions");

    const auto abc = InputMode::Alphanumeric;
    const auto kana = InputMode::Kana;
    // Levels 0 and 1 ask single characters, 46 in alphanumeric and 45 in kana; levels 2 and 3 ask
    // 30 and 60 words.
    QTest::newRow("OneAbc") << 0 << abc << "OneAbc" << 46;
    QTest::newRow("OneKana") << 0 << kana << "OneKana" << 45;
    QTest::newRow("OneAbcRandom") << 1 << abc << "OneAbcRandom" << 46;
    QTest::newRow("OneKanaRandom") << 1 << kana << "OneKanaRandom" << 45;
    QTest::newRow("WordAbc30") << 2 << abc << "WordAbc30" << 30;
    QTest::newRow("WordKana30") << 2 << kana << "WordKana30" << 30;
    QTest::newRow("WordAbc60") << 3 << abc << "WordAbc60" << 60;
    QTest::newRow("WordKana60") << 3 << kana << "WordKana60" << 60;
}

void TestTyping::drillPlayedToItsBestTime() {
    QFETCH(int, level);
    QFETCH(InputMode, mode);
    QFETCH(QString, drill);
    QFETCH(int, questions);

    TempProgramDir dir;
    RecordingBoxes boxes;
    // Words of different lengths with capitals, digits and marks; the kana file has small kana,
    // voicing marks typed as characters of their own, and katakana.
    dir.writeProgramFile(QStringLiteral("abc5.txt"), sjis(QStringLiteral("Tokyo\r\na/b\r\nZ-9@\r\n")));
    dir.writeProgramFile(QStringLiteral("kana5.txt"),
                         sjis(QStringLiteral("きっふ゜\r\nか゛っこう\r\nねこ\r\nシャツ\r\n")));
    auto form = openAt(dir, level, mode);
    // A fixed seed makes the random questions the same on every run. The formula gives each row
    // its own, from 0 for level 0 alphanumeric to 7 for level 3 kana.
    ProgramRandom::seed(quint32(level * 2 + (mode == InputMode::Kana)));
    space(*form);
    QCOMPARE(boxes.texts(), QStringList());

    // A key every so often the clock ticks; one wrong key on the way.
    int keys = 0;
    int seconds = 0;
    bool shiftedKeyTyped = false;
    while (!ui(*form).EndTimer->isActive()) {
        // Far above what a drill needs: 60 words of at most five characters are 300 keys.
        QVERIFY2(keys < 1000, "the drill does not end");
        // A tick falls before keys 0, 7, 14 and so on. The 46 keys of OneAbc give ticks at 0 to
        // 42, which makes 7 seconds; 300 keys give 43, so the time stays under a minute.
        if (keys % 7 == 0) {
            form->session().clockTick();
            ++seconds;
        }
        if (keys == 3) {
            // The wrong key is Q, or W when Q is the one asked. The keys are compared and not the
            // characters, so this works in kana mode too.
            const bool targetIsQ = expectedKey(form->session().display()).key == jisKeyNamed(u"Q");
            typeChar(*form, targetIsQ ? QLatin1Char('W') : QLatin1Char('Q'));
            QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
            // Without these two ticks the right key typed below would be swallowed by the mark.
            form->session().missMarkTick();
            form->session().missMarkTick();
        }
        // Read before typing, because the key moves the display on to the next character.
        shiftedKeyTyped |= expectedKey(form->session().display()).shift;
        typeExpected(*form);
        // A check that fails inside typeExpected returns from that helper only; without this line
        // the loop would type on after the failure.
        if (QTest::currentTestFailed()) return;
        ++keys;
    }
    // Shift is needed only by the small kana in the word drills. Capitals such as the T of Tokyo
    // are right without it, and the single-character drills have none that need it.
    QCOMPARE(shiftedKeyTyped, level >= 2 && mode == InputMode::Kana);
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QString::number(questions));
    QCOMPARE(lineText(*form), QStringLiteral("おしまい"));
    QVERIFY(!ui(*form).TypeTimer->isActive());
    // Padded to two digits: 7 seconds become 00分07秒.
    const QString time = QStringLiteral("00分%1秒").arg(seconds, 2, 10, QLatin1Char('0'));
    QCOMPARE(ui(*form).TimeLabel->text(), time);
    for (QWidget* button : form->commandButtons())
        QVERIFY(!button->isEnabled());

    // The result sequence ignores keys and Space.
    typeChar(*form, QLatin1Char('q'));
    space(*form);
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
    QCOMPARE(lineText(*form), QStringLiteral("おしまい"));

    QStringList lines;
    // Keeps the text shown after each tick, so lines[0] belongs to the first. It stops when the
    // timer does, and the limit of 12 keeps a sequence that never ends from hanging the test.
    for (int tick = 1; tick <= 12 && ui(*form).EndTimer->isActive(); ++tick) {
        form->session().resultTick();
        lines << lineText(*form);
    }
    // value() gives an empty string past the end, so a sequence that is too short fails the
    // comparison instead of reading outside the list.
    QCOMPARE(lines.value(1), QStringLiteral("まちがい数　1回"));
    // The folder is new and holds no earlier best, so the time must be announced as a record
    // whatever it is.
    QCOMPARE(lines.value(4), QStringLiteral("タイム　") + time + QStringLiteral("　新記録！"));
    QVERIFY(!ui(*form).EndTimer->isActive());
    QVERIFY(form->session().waitingForStart());
    QCOMPARE(lineText(*form), StartPrompt);
    QVERIFY(ui(*form).HelpBtn->isEnabled());

    // The file keeps the time in whole seconds, not as the text shown: OneAbc_1=7 for 00分07秒.
    QCOMPARE(rankingValue(dir, drill + QStringLiteral("_1")), QString::number(seconds));
}

QTEST_MAIN(TestTyping)
#include "tst_typing.moc"
