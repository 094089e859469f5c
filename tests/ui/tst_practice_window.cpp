// The practice window: first start, settings at show and close, the question
// line, the idle state, dragging, focus and keys, and closing.
#include <QAbstractButton>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ui/shell/pico_application.h"
#include "ui/widgets/lamp.h"
#include "ui/practice/practice_window.h"
#include "drill_keys.h"
#include "test_support.h"

// Drives a live practice window with synthetic mouse and key events and compares its labels,
// colours, buttons and settings file with expected values. Files a case needs are put into its
// TempProgramDir first, then the window is opened, because stored values are checked straight
// after it shows. Time never has to pass: the clock, hint and miss mark are moved on by calling
// the session's tick methods. Levels count from 0 in the session but from 1 in the settings file,
// so level 2 is stored as Mode=3. The metatype declaration lets InputMode travel through the test
// data tables.
Q_DECLARE_METATYPE(InputMode)

namespace {
// Expected slot colours: White for an unmarked slot, Aqua for the character being asked, Fuchsia
// for one already typed right.
const QColor White(255, 255, 255);
const QColor Aqua(0, 255, 255);
const QColor Fuchsia(255, 0, 255);
// Sirouto and Syodan cleared: KirikaeBtn goes up twice.
const QByteArray TwoLevelsCleared(
    "[Ranking]\r\nOneAbc_1=50\r\nOneKana_1=50\r\nOneAbcRandom_1=70\r\nOneKanaRandom_1=70\r\n");

// Delivers one mouse event synchronously. `button` is the one that changed and `buttons` those
// held afterwards, so a move passes NoButton with the held button. The global point is worked out
// from where the window stands at the time of the call.
void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               QPoint local) {
    QMouseEvent e(type, QPointF(local), QPointF(w->mapTo(w->window(), local)), QPointF(w->mapToGlobal(local)),
                  button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press on a control, drag by (30, 20), release; returns how far the window moved.
QPoint dragAt(PracticeWindow& f, QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    // The window moves between these events, so the release is mapped from its new place: its
    // global point lies a further (30, 20) on. A result of exactly (30, 20) therefore also shows
    // that the release itself moves nothing.
    const QPoint before = f.pos();
    sendMouse(w, QEvent::MouseButtonPress, button, button, p);
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, button, p + QPoint(30, 20));
    sendMouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, p + QPoint(30, 20));
    return f.pos() - before;
}

// Drags from the middle of the control, a point inside it whatever its size.
QPoint drag(PracticeWindow& f, QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    return dragAt(f, w, QPoint(w->width() / 2, w->height() / 2), button);
}
}  // namespace

// Qt Test runs each private slot as a case, and a slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. The names must stay paired.
class TestPracticeWindow : public QObject {
    Q_OBJECT
private slots:
    void firstStartOpensIdleAtSiroutoRoma();
    void storedLevelAndModeAreRestored_data();
    void storedLevelAndModeAreRestored();
    void closeWritesLevelAndModeAndKeepsForeignLines();
    void levelAndModeSurviveAReopen();
    void questionLineCentresText_data();
    void questionLineCentresText();
    void typingAWordMovesTheMark_data();
    void typingAWordMovesTheMark();
    void restartMidDrillShowsIdleAndLetsTheMissMarkRunOut();
    void draggingMovesWindowOnlyFromItsBody();
    void buttonsNeverTakeTheFocus();
    void closeButtonClosesAndEscDoesNot();
    void unwritableSettingsAreReportedAndWindowStillCloses();
    void errorBoxAppendsFullStop_data();
    void errorBoxAppendsFullStop();
};

void TestPracticeWindow::firstStartOpensIdleAtSiroutoRoma() {
    // Declared before the window, so it is destroyed after it; the order of these two locals
    // matters in each case that opens a window.
    TempProgramDir dir;
    auto f = showForm();
    QCOMPARE(f->session().level(), 0);
    QVERIFY(f->session().mode() == InputMode::Alphanumeric);
    QVERIFY(ui(*f).MainImage->isVisible());
    QVERIFY(!ui(*f).MainImage2->isVisible());
    QVERIFY(ui(*f).RomaBtn->isChecked());
    // Bold type follows the checked state: the chosen mode's button has both and the other has
    // neither.
    QVERIFY(ui(*f).RomaBtn->font().bold());
    QVERIFY(!ui(*f).KanaBtn->isChecked());
    QVERIFY(!ui(*f).KanaBtn->font().bold());

    QVERIFY(f->session().waitingForStart());
    QCOMPARE(drill::lineText(*f, u"_"), QStringLiteral("_") + drill::StartPrompt + QStringLiteral("_"));
    // Slots are numbered 1 to 16, and the WL array is indexed by the same numbers.
    for (int n = 1; n <= 16; ++n) {
        QCOMPARE(slotColor(*f, n), QColor(255, 255, 255));
        QCOMPARE(ui(*f).WL[n]->palette().color(QPalette::Window), QColor(0, 128, 0));
    }
    QCOMPARE(ui(*f).MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(*f).MondaiKazuLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(*f).TimeLabel->text(), QStringLiteral("00分00秒"));
    for (int i = 1; i <= 5; ++i) {
        QVERIFY(!ui(*f).HidariYubi[i]->isVisible());
        QVERIFY(!ui(*f).MigiYubi[i]->isVisible());
    }
    QVERIFY(!ui(*f).MatigaeLabel->isVisible());
    QVERIFY(!ui(*f).MaruImage->isVisible());
    QVERIFY(!ui(*f).MaruImage2->isVisible());
    for (QWidget* b : f->commandButtons())
        QVERIFY(b->isEnabled());
    QVERIFY(ui(*f).MainPanel->hasFocus());
    QCOMPARE(f->size(), QSize(575, 414));
    // With an input method on, keys could go into its composition instead of arriving as plain key
    // presses, so both the window and the focused panel must have it off.
    QVERIFY(!f->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!ui(*f).MainPanel->testAttribute(Qt::WA_InputMethodEnabled));
    // No settings file appears before anything is written.
    QVERIFY(dir.settings().isEmpty());
}

// Mode under [Level] is valid from 1 to 4 and gives the level plus one, in decimal or hex: 0x4 is
// level 3. Zero, five, a negative number or a word falls back to level 0.
void TestPracticeWindow::storedLevelAndModeAreRestored_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("roma");
    QTest::addRow("Sihan") << QByteArray("[Level]\nMode=3\n") << 2 << true;
    QTest::addRow("Meijin hex") << QByteArray("[Level]\nMode=0x4\n") << 3 << true;
    QTest::addRow("zero") << QByteArray("[Level]\nMode=0\n") << 0 << true;
    QTest::addRow("five") << QByteArray("[Level]\nMode=5\n") << 0 << true;
    QTest::addRow("minus one") << QByteArray("[Level]\nMode=-1\n") << 0 << true;
    QTest::addRow("word") << QByteArray("[Level]\nMode=two\n") << 0 << true;
    // Under [Key] only 0 selects kana. Another number, a word or a missing entry leaves the
    // alphanumeric mode.
    QTest::addRow("kana") << QByteArray("[Key]\nMode=0\n") << 0 << false;
    QTest::addRow("key two") << QByteArray("[Key]\nMode=2\n") << 0 << true;
    QTest::addRow("key word") << QByteArray("[Key]\nMode=no\n") << 0 << true;
    // Section and key names match in any case, spaces round the equals sign are allowed, and a
    // comment line is passed over. MODE=2 gives level 1 and mode = 0 gives kana.
    QTest::addRow("odd case") << QByteArray("; mine\r\n[KEY]\r\nmode = 0\r\n[level]\r\nMODE=2\r\n") << 1
                              << false;
}

void TestPracticeWindow::storedLevelAndModeAreRestored() {
    QFETCH(QByteArray, ini);
    QFETCH(int, level);
    QFETCH(bool, roma);
    TempProgramDir dir;
    dir.writeSettings(ini);
    auto f = showForm();
    QCOMPARE(f->session().level(), level);
    QCOMPARE(f->session().mode() == InputMode::Alphanumeric, roma);
    // The two pictures, like the two buttons, exclude each other, so both sides are checked
    // against the one flag.
    QCOMPARE(ui(*f).MainImage->isVisible(), roma);
    QCOMPARE(ui(*f).MainImage2->isVisible(), !roma);
    QCOMPARE(ui(*f).RomaBtn->isChecked(), roma);
    QCOMPARE(ui(*f).KanaBtn->isChecked(), !roma);
    QCOMPARE(ui(*f).KanaBtn->font().bold(), !roma);
}

void TestPracticeWindow::closeWritesLevelAndModeAndKeepsForeignLines() {
    TempProgramDir dir;
    // Foreign lines, odd case and an out-of-range level.
    dir.writeSettings("; my notes\r\n[level]\r\nmode=9\r\n[Other]\r\nX=1\r\n");
    auto f = showForm();
    // The 9 is out of range, so the session starts at level 0, and closing then stores 1 in its
    // place.
    QCOMPARE(f->session().level(), 0);
    f->close();
    // The existing entry is changed where it stands, keeping its lower-case names, while the
    // absent [Key] section is added at the end. Its Mode=1 means alphanumeric.
    QCOMPARE(dir.settings(),
             QByteArray("; my notes\r\n[level]\r\nmode=1\r\n[Other]\r\nX=1\r\n[Key]\r\nMode=1\r\n"));
}

void TestPracticeWindow::levelAndModeSurviveAReopen() {
    TempProgramDir dir;
    // Without these cleared rankings KirikaeBtn could not be relied on to go from level 0 to 1 and
    // then to 2.
    dir.writeSettings(TwoLevelsCleared);
    {
        // The inner scope destroys the first window before the second opens, leaving the settings
        // file to carry the level and mode across.
        auto f = showForm();
        QTest::mouseClick(ui(*f).KirikaeBtn, Qt::LeftButton);
        QTest::mouseClick(ui(*f).KirikaeBtn, Qt::LeftButton);
        QTest::mouseClick(ui(*f).KanaBtn, Qt::LeftButton);
        QCOMPARE(f->session().level(), 2);
        f->close();
    }
    const QByteArray ini = dir.settings();
    // The seeded rankings contain no Mode entry, so both values found here were written on
    // closing: 3 for level 2, and 0 for kana.
    QVERIFY2(ini.contains("[Level]") && ini.contains("Mode=3"), ini.constData());
    QVERIFY2(ini.contains("[Key]") && ini.contains("Mode=0"), ini.constData());
    auto f = showForm();
    QCOMPARE(f->session().level(), 2);
    QVERIFY(f->session().mode() == InputMode::Kana);
    QVERIFY(ui(*f).MainImage2->isVisible());
    QVERIFY(ui(*f).KanaBtn->isChecked());
}

// A word of each length from a question file, as the first question of a Sihan drill.
void TestPracticeWindow::questionLineCentresText_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");  // first slot used
    const InputMode abc = InputMode::Alphanumeric;
    // The first slot is (16 - length) / 2 + 1 in whole numbers, so an odd slot left over falls on
    // the right. Three characters give 13 / 2 + 1 = 7, filling slots 7 to 9; thirteen give 3 / 2 +
    // 1 = 2.
    QTest::addRow("1") << abc << QStringLiteral("A") << 8;
    QTest::addRow("2") << abc << QStringLiteral("AB") << 8;
    QTest::addRow("3") << abc << QStringLiteral("ABC") << 7;
    QTest::addRow("4 kana") << InputMode::Kana << QStringLiteral("おしまい") << 7;
    QTest::addRow("13") << abc << QStringLiteral("ABCDEFGHIJKLM") << 2;
    QTest::addRow("15") << abc << QStringLiteral("ABCDEFGHIJKLMNO") << 1;
    QTest::addRow("16") << abc << QStringLiteral("ABCDEFGHIJKLMNOP") << 1;
}

void TestPracticeWindow::questionLineCentresText() {
    QFETCH(InputMode, mode);
    QFETCH(QString, text);
    QFETCH(int, first);
    TempProgramDir dir;
    RecordingBoxes boxes;
    drill::writeWordFile(dir, mode, text);
    auto f = drill::openAt(dir, 2, mode);
    drill::space(*f);
    // No message box may have come up while the window opened and the drill began.
    QCOMPARE(boxes.texts(), QStringList());
    for (int n = 1; n <= 16; ++n) {
        // For "ABC" with first = 7 this holds for slots 7, 8 and 9. The text is indexed only when
        // it holds, so the index stays within 0 to 2.
        const bool used = n >= first && n < first + text.size();
        QCOMPARE(ui(*f).WL[n]->text(), used ? QString(text.at(n - first)) : QString());
        // The first character is the one asked; nothing else is marked.
        QCOMPARE(slotColor(*f, n), n == first ? Aqua : White);
    }
}

// Each key typed right marks its slot done and the next one current; the next word
// comes up unmarked but for its first slot.
void TestPracticeWindow::typingAWordMovesTheMark_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("first");
    QTest::addRow("centred") << QStringLiteral("ABCD") << 7;
    QTest::addRow("the whole line") << QStringLiteral("ABCDEFGHIJKLMNOP") << 1;
}

void TestPracticeWindow::typingAWordMovesTheMark() {
    QFETCH(QString, word);
    QFETCH(int, first);
    TempProgramDir dir;
    drill::writeWordFile(dir, InputMode::Alphanumeric, word);
    auto f = drill::openAt(dir, 2, InputMode::Alphanumeric);
    drill::space(*f);
    const int last = first + int(word.size()) - 1;
    // Stops one key short of the end, because the last key replaces the line with the next
    // question and leaves no finished word to look at.
    for (int typed = 1; typed < word.size(); ++typed) {
        drill::typeExpected(*f);
        for (int n = 1; n <= 16; ++n) {
            // The tests run in order, so each may assume the earlier ones failed. With "ABCD" in
            // slots 7 to 10 and two keys typed, 7 and 8 are Fuchsia, 9 is Aqua, and 10 and the
            // slots outside the word are White.
            const QColor expected = n < first || n > last ? White
                                    : n < first + typed   ? Fuchsia
                                    : n == first + typed  ? Aqua
                                                          : White;
            QCOMPARE(slotColor(*f, n), expected);
        }
    }
    drill::typeExpected(*f);
    // The next question shows the same word again, so the count and the colours, not the text,
    // tell that a new question has begun.
    QCOMPARE(ui(*f).MondaiKazuLabel->text(), QStringLiteral("1"));
    QCOMPARE(drill::lineText(*f), word);
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(slotColor(*f, n), n == first ? Aqua : White);
    QCOMPARE(ui(*f).MissLabel->text(), QStringLiteral("0"));
}

void TestPracticeWindow::restartMidDrillShowsIdleAndLetsTheMissMarkRunOut() {
    TempProgramDir dir;
    auto f = showForm();
    drill::space(*f);
    drill::typeExpected(*f);
    drill::typeExpected(*f);
    // Five direct ticks stand for five seconds, giving the 00分05秒 expected below.
    for (int i = 0; i < 5; ++i)
        f->session().clockTick();
    // Two questions are answered, so the third, C, is up; a single character sits in slot 8.
    QCOMPARE(ui(*f).WL[8]->text(), QStringLiteral("C"));
    // A wrong key adds a miss but does not answer the question: the count stays at 2.
    drill::typeChar(*f, u'q');
    QCOMPARE(ui(*f).MissLabel->text(), QStringLiteral("1"));
    QCOMPARE(ui(*f).MondaiKazuLabel->text(), QStringLiteral("2"));
    QCOMPARE(ui(*f).TimeLabel->text(), QStringLiteral("00分05秒"));
    QVERIFY(ui(*f).MatigaeLabel->isVisible());
    QVERIFY(!ui(*f).HelpBtn->isEnabled());

    QTest::mouseClick(ui(*f).RestartBtn, Qt::LeftButton);
    QVERIFY(f->session().waitingForStart());
    QCOMPARE(drill::lineText(*f, u"_"), QStringLiteral("_") + drill::StartPrompt + QStringLiteral("_"));
    QCOMPARE(ui(*f).MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(*f).MondaiKazuLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(*f).TimeLabel->text(), QStringLiteral("00分00秒"));
    QVERIFY(!ui(*f).TypeTimer->isActive());
    for (QWidget* b : f->commandButtons())
        QVERIFY(b->isEnabled());
    QVERIFY(ui(*f).MainPanel->hasFocus());

    // The miss mark keeps its two ticks whatever the drill does meanwhile.
    QVERIFY(ui(*f).MatigaeLabel->isVisible());
    // The first tick must leave the mark showing and the second must hide it, which proves that
    // the restart neither cleared nor renewed it.
    f->session().missMarkTick();
    QVERIFY(ui(*f).MatigaeLabel->isVisible());
    f->session().missMarkTick();
    QVERIFY(!ui(*f).MatigaeLabel->isVisible());

    // The next drill begins at its first question, on a clock from zero.
    drill::space(*f);
    QCOMPARE(drill::lineText(*f), QStringLiteral("A"));
    f->session().clockTick();
    // One tick reads one second, not six: the five from the abandoned drill are gone.
    QCOMPARE(ui(*f).TimeLabel->text(), QStringLiteral("00分01秒"));
}

void TestPracticeWindow::draggingMovesWindowOnlyFromItsBody() {
    TempProgramDir dir;
    auto f = showForm();
    // A drill with its hint up: the finger for "A" shows, and HelpBtn is disabled.
    drill::space(*f);
    // Brings the hint up at once, as the finger has to be visible before it can be dragged by.
    f->session().hintTick();
    QVERIFY(ui(*f).HidariYubi[5]->isVisible());
    QVERIFY(!ui(*f).HelpBtn->isEnabled());
    // The list's type is spelt out because its members are pointers to different widget classes,
    // from which a bare braced list cannot deduce one type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui(*f).MainImage, ui(*f).HandHidariImage, ui(*f).HandMigiImage,
                                         ui(*f).WL[5], ui(*f).MainPanel, ui(*f).HidariYubi[5]})
        QCOMPARE(drag(*f, w), QPoint(30, 20));
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui(*f).LevelBox, ui(*f).SiroutoKanaBox, ui(*f).RankLabel[1],
                                         ui(*f).TimeLabel, ui(*f).MondaiKazuLabel})
        QCOMPARE(drag(*f, w), QPoint(0, 0));
    QCOMPARE(drag(*f, ui(*f).MainImage, Qt::RightButton), QPoint(0, 0));

    // The bare background between the controls moves it too; a disabled button does not.
    for (const QPoint& bare : {QPoint(110, 95), QPoint(300, 355)}) {
        // Guards the chosen points: if the layout changes and a control comes to lie there, this
        // fails before the drag could test the wrong thing.
        QVERIFY(!f->childAt(bare));
        QCOMPARE(dragAt(*f, f.get(), bare), QPoint(30, 20));
    }
    QCOMPARE(drag(*f, ui(*f).HelpBtn), QPoint(0, 0));
}

void TestPracticeWindow::buttonsNeverTakeTheFocus() {
    TempProgramDir dir;
    auto f = showForm();
    // The search goes through all nested children, so a button added later inside a box is held to
    // the same rule. NoFocus keeps a click from drawing the keyboard focus away from MainPanel.
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(ui(*f).RestartBtn, Qt::LeftButton);
    QVERIFY(ui(*f).MainPanel->hasFocus());
}

void TestPracticeWindow::closeButtonClosesAndEscDoesNot() {
    TempProgramDir dir;
    dir.writeSettings(TwoLevelsCleared);
    auto f = showForm();
    QTest::mouseClick(ui(*f).KirikaeBtn, Qt::LeftButton);
    QCOMPARE(f->session().level(), 1);
    typeKey(*f, Qt::Key_Escape, QStringLiteral("\x1b"));
    QVERIFY(f->isVisible());
    // The level has already changed to 1, yet the file is still as seeded: a level change is not
    // written until the window closes.
    QCOMPARE(dir.settings(), TwoLevelsCleared);
    QTest::mouseClick(ui(*f).CloseBtn, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QVERIFY(dir.settings().contains("Mode=2"));
}

void TestPracticeWindow::unwritableSettingsAreReportedAndWindowStillCloses() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    // A directory cannot be opened as a file for writing, so saving fails whatever rights the user
    // running the test has.
    QDir().mkpath(dir.settingsPath());  // a folder where the file should be
    auto f = showForm();
    // close() returning true means the close was accepted in spite of the failed save; exactly one
    // box must have told of it.
    QVERIFY(f->close());
    QVERIFY(!f->isVisible());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Error);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("ピコラム"));
    QCOMPARE(boxes.boxes[0].text,
             QDir::toNativeSeparators(dir.settingsPath()) + QStringLiteral(" に書き込めません."));
}

// The stop is added when the last character sorts after "." or the message is empty. A hyphen
// (0x2D) and a space (0x20) come before "." (0x2E) and are left alone; a slash (0x2F) comes after
// it and gets one.
void TestPracticeWindow::errorBoxAppendsFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addRow("plain") << QStringLiteral("書き込めません") << QStringLiteral("書き込めません.");
    QTest::addRow("full stop") << QStringLiteral("done.") << QStringLiteral("done.");
    QTest::addRow("hyphen sorts below") << QStringLiteral("a-") << QStringLiteral("a-");
    QTest::addRow("space sorts below") << QStringLiteral("a ") << QStringLiteral("a ");
    QTest::addRow("slash sorts above") << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::addRow("empty") << QString() << QStringLiteral(".");
}

void TestPracticeWindow::errorBoxAppendsFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestPracticeWindow)
#include "tst_practice_window.moc"
