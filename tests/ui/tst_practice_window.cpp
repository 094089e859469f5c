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
#include "test_support.h"

namespace {
// Fourteen characters, so centred on the sixteen slots it fills 2 to 15 and leaves one blank at
// either end.
const QString Prompt = QStringLiteral("スペースキーで、練習スタート");

// Reads slots 1 to 16 in order and writes an underscore for an empty one, so a single string
// comparison checks both the text and where it stands.
QString lineText(const PracticeWindow& f) {
    QString s;
    for (int n = 1; n <= 16; ++n)
        s += ui(f).WL[n]->text().isEmpty() ? QStringLiteral("_") : ui(f).WL[n]->text();
    return s;
}

// The event carries the same point in widget, window and screen coordinates. The screen point is
// worked out at call time, so it already includes any move of the window caused by an earlier
// event. sendEvent delivers at once, and the result can be checked as soon as this returns.
void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               QPoint local) {
    QMouseEvent e(type, QPointF(local), QPointF(w->mapTo(w->window(), local)), QPointF(w->mapToGlobal(local)),
                  button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press on a control, drag by (30, 20), release; returns how far the window moved.
QPoint dragAt(PracticeWindow& f, QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint before = f.pos();
    sendMouse(w, QEvent::MouseButtonPress, button, button, p);
    // A move has no button of its own; the held one goes into the button set instead. The press
    // and this move use the same window position, so the pointer travels exactly (30, 20) on
    // screen.
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, button, p + QPoint(30, 20));
    // If the window has followed the move, this local point now lies another (30, 20) further on
    // screen. A release that moved the window again would therefore show up in the returned
    // distance.
    sendMouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, p + QPoint(30, 20));
    return f.pos() - before;
}

QPoint drag(PracticeWindow& f, QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    return dragAt(f, w, QPoint(w->width() / 2, w->height() / 2), button);
}
}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to supply the
// rows for its namesake. Tests that open a window create TempProgramDir before calling showForm,
// so that the settings come from that folder; being declared first, it is also destroyed after the
// window.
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
    void markingPaintsOnlyValidSlots();
    void resetToIdleLeavesWhatCallersOwn();
    void draggingMovesWindowOnlyFromItsBody();
    void buttonsNeverTakeTheFocus();
    void closeButtonClosesAndEscDoesNot();
    void unwritableSettingsAreReportedAndWindowStillCloses();
    void errorBoxAppendsFullStop_data();
    void errorBoxAppendsFullStop();
};

void TestPracticeWindow::firstStartOpensIdleAtSiroutoRoma() {
    TempProgramDir dir;
    auto f = showForm();
    QCOMPARE(f->session().level(), 0);
    QVERIFY(f->session().isRoma());
    QVERIFY(ui(*f).MainImage->isVisible());
    QVERIFY(!ui(*f).MainImage2->isVisible());
    QVERIFY(ui(*f).RomaBtn->isChecked());
    QVERIFY(ui(*f).RomaBtn->font().bold());
    QVERIFY(!ui(*f).KanaBtn->isChecked());
    QVERIFY(!ui(*f).KanaBtn->font().bold());

    QVERIFY(f->session().WaitingForStart());
    // The prompt is on the line and also queued in PendingKeys, with LinePos on its first slot.
    QCOMPARE(lineText(*f), QStringLiteral("_") + Prompt + QStringLiteral("_"));
    QCOMPARE(S(*f).LinePos, 2);
    QCOMPARE(S(*f).PendingKeys.join(QString()), Prompt);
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
    // Keys go to the widget with the focus, so the panel must hold it from the start. Input
    // methods are off for both window and panel, since composition would otherwise swallow
    // keystrokes before they arrive as plain key events.
    QVERIFY(ui(*f).MainPanel->hasFocus());
    QCOMPARE(f->size(), QSize(575, 384));
    QVERIFY(!f->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!ui(*f).MainPanel->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(S(*f).ExeDir, QDir::toNativeSeparators(dir.programDir()));
    // No settings file appears before anything is written.
    QVERIFY(dir.settings().isEmpty());
}

// The stored level is one higher than level(): 3 gives 2, and hexadecimal 0x4 gives 3. Values
// outside 1 to 4 and words fall back to level 0. For the key mode only 0 selects kana; 2 or a word
// leaves roma on.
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
    QTest::addRow("kana") << QByteArray("[Key]\nMode=0\n") << 0 << false;
    QTest::addRow("key two") << QByteArray("[Key]\nMode=2\n") << 0 << true;
    QTest::addRow("key word") << QByteArray("[Key]\nMode=no\n") << 0 << true;
    // Section and key names match in any case, blanks around the equals sign are ignored, and a
    // comment line does no harm.
    QTest::addRow("odd case") << QByteArray("; mine\r\n[KEY]\r\nmode = 0\r\n[level]\r\nMODE=2\r\n") << 1
                              << false;
}

void TestPracticeWindow::storedLevelAndModeAreRestored() {
    QFETCH(QByteArray, ini);
    QFETCH(int, level);
    QFETCH(bool, roma);
    TempProgramDir dir;
    // The file must be in place before the window opens, because the level and mode are compared
    // straight afterwards with no further load.
    dir.writeSettings(ini);
    auto f = showForm();
    QCOMPARE(f->session().level(), level);
    QCOMPARE(f->session().isRoma(), roma);
    QCOMPARE(ui(*f).MainImage->isVisible(), roma);
    QCOMPARE(ui(*f).MainImage2->isVisible(), !roma);
    QCOMPARE(ui(*f).RomaBtn->isChecked(), roma);
    QCOMPARE(ui(*f).KanaBtn->isChecked(), !roma);
    QCOMPARE(ui(*f).KanaBtn->font().bold(), !roma);
}

// The unusable 9 is read as level 0 and written back as 1. The existing line is changed where it
// stands, with its own spelling of the key, while the absent Key section is added at the end with
// CRLF line ends.
void TestPracticeWindow::closeWritesLevelAndModeAndKeepsForeignLines() {
    TempProgramDir dir;
    // Foreign lines, odd case and an out-of-range level.
    dir.writeSettings("; my notes\r\n[level]\r\nmode=9\r\n[Other]\r\nX=1\r\n");
    auto f = showForm();
    QCOMPARE(f->session().level(), 0);
    f->close();
    QCOMPARE(dir.settings(),
             QByteArray("; my notes\r\n[level]\r\nmode=1\r\n[Other]\r\nX=1\r\n[Key]\r\nMode=1\r\n"));
}

void TestPracticeWindow::levelAndModeSurviveAReopen() {
    TempProgramDir dir;
    {
        auto f = showForm();
        f->session().setLevelForTesting(2);
        f->session().setInputModeDisplay(InputMode::Kana);
        f->close();
    }
    const QByteArray ini = dir.settings();
    QVERIFY2(ini.contains("[Level]") && ini.contains("Mode=3"), ini.constData());
    QVERIFY2(ini.contains("[Key]") && ini.contains("Mode=0"), ini.constData());
    auto f = showForm();
    QCOMPARE(f->session().level(), 2);
    QVERIFY(!f->session().isRoma());
    QVERIFY(ui(*f).MainImage2->isVisible());
}

// The first slot is (16 - length) / 2 + 1 in whole numbers, so an odd blank is left on the right.
// Three characters give 13 / 2 = 6, plus 1 = 7, and fill slots 7 to 9.
void TestPracticeWindow::questionLineCentresText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");  // first slot used, 0 for none
    QTest::addColumn<int>("linePos");
    QTest::addRow("empty") << QString() << 0 << 1;
    QTest::addRow("1") << QStringLiteral("A") << 8 << 8;
    QTest::addRow("2") << QStringLiteral("AB") << 8 << 8;
    QTest::addRow("3") << QStringLiteral("ABC") << 7 << 7;
    QTest::addRow("4 kana") << QStringLiteral("おしまい") << 7 << 7;
    QTest::addRow("13") << QStringLiteral("ABCDEFGHIJKLM") << 2 << 2;
    QTest::addRow("15") << QStringLiteral("ABCDEFGHIJKLMNO") << 1 << 1;
    QTest::addRow("16") << QStringLiteral("ABCDEFGHIJKLMNOP") << 1 << 1;
    // One character too many for the line: the slots stay empty and LinePos is 1, yet all
    // seventeen characters are still expected in PendingKeys.
    QTest::addRow("17") << QStringLiteral("ABCDEFGHIJKLMNOPQ") << 0 << 1;
}

void TestPracticeWindow::questionLineCentresText() {
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, linePos);
    TempProgramDir dir;
    auto f = showForm();
    // Colours a slot beforehand, so that the white expected below proves that showing new text
    // also clears old marks.
    f->session().MarkCurrentSlot();
    f->session().ShowOnQuestionLine(text);
    QCOMPARE(S(*f).LinePos, linePos);
    QCOMPARE(S(*f).PendingKeys.join(QString()), text);
    // The joined text alone would not reveal how it was split; the count shows there is one entry
    // per character.
    QCOMPARE(S(*f).PendingKeys.size(), text.size());
    for (int n = 1; n <= 16; ++n) {
        // With first 7 and four characters, slots 7 to 10 are used. The test for first > 0 matters
        // for the seventeen-character row, where the range check alone would count every slot as
        // used.
        const bool used = first > 0 && n >= first && n < first + text.size();
        QCOMPARE(ui(*f).WL[n]->text(), used ? QString(text.at(n - first)) : QString());
        QCOMPARE(slotColor(*f, n), QColor(255, 255, 255));
    }
}

void TestPracticeWindow::markingPaintsOnlyValidSlots() {
    TempProgramDir dir;
    auto f = showForm();
    f->session().ShowOnQuestionLine(QStringLiteral("ABCD"));
    // ABCD starts at slot 7, so this paints slot 7. LinePos is then set by hand to 8, and marking
    // the current slot must colour that one without moving on.
    f->session().MarkSlotDone();
    S(*f).LinePos = 8;
    f->session().MarkCurrentSlot();
    QCOMPARE(slotColor(*f, 7), QColor(255, 0, 255));
    QCOMPARE(slotColor(*f, 8), QColor(0, 255, 255));
    QCOMPARE(S(*f).LinePos, 8);
    // The nearest positions outside 1 to 16 on either side. Both marking calls must leave the
    // whole line as it was.
    for (int outside : {0, 17}) {
        S(*f).LinePos = outside;
        f->session().MarkCurrentSlot();
        f->session().MarkSlotDone();
    }
    for (int n = 1; n <= 16; ++n)
        if (n != 7 && n != 8) QCOMPARE(slotColor(*f, n), QColor(255, 255, 255));
    f->session().ShowOnQuestionLine(QStringLiteral("ABCD"));
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(slotColor(*f, n), QColor(255, 255, 255));
}

// Every value checked after the reset is first moved away from its idle state, so a step dropped
// from ResetToIdle shows up as a leftover.
void TestPracticeWindow::resetToIdleLeavesWhatCallersOwn() {
    TempProgramDir dir;
    auto f = showForm();
    f->session().setRunningForTesting(true);
    // A reference to the session's own display data, so the assignments here and after the reset
    // reach what the labels show.
    DrillDisplay& shown = f->session().displayForTesting();
    S(*f).MissCount = shown.misses = 4;
    shown.answered = 12;
    shown.time = QStringLiteral("01分05秒");
    // Sixty-five seconds agrees with the caption of one minute and five seconds set above; clock
    // and caption are separate values and are reset separately.
    S(*f).Clock.setSecondsForTesting(65);
    ui(*f).TypeTimer->start();
    S(*f).HeldStroke = KeyStroke{u'Z', ssShift, QChar(u'Z')};
    S(*f).AnswerCount = 7;
    S(*f).TargetKey = QStringLiteral("z");
    S(*f).ShiftNeeded = true;
    shown.missMark = true;
    shown.commandsEnabled = false;

    f->session().ResetToIdle();
    QVERIFY(f->session().WaitingForStart());
    QCOMPARE(ui(*f).WL[2]->text(), QStringLiteral("ス"));
    QCOMPARE(S(*f).MissCount, 0);
    QCOMPARE(ui(*f).MondaiKazuLabel->text(), QStringLiteral("0"));
    QCOMPARE(ui(*f).TimeLabel->text(), QStringLiteral("00分00秒"));
    QCOMPARE(S(*f).Clock.seconds(), 0);
    QVERIFY(!ui(*f).TypeTimer->isActive());
    // A vk of 0 means that no key is being held.
    QCOMPARE(S(*f).HeldStroke.vk, 0);
    for (QWidget* b : f->commandButtons())
        QVERIFY(b->isEnabled());
    // Left for the callers to set.
    QCOMPARE(S(*f).AnswerCount, 7);
    QCOMPARE(S(*f).TargetKey, QStringLiteral("z"));
    QVERIFY(S(*f).ShiftNeeded);
    // The miss mark set before the reset is still showing, so a caller that wants it gone must
    // clear it itself.
    QVERIFY(ui(*f).MatigaeLabel->isVisible());

    // ResetClock leaves the clock's caption alone.
    shown.time = QStringLiteral("00分09秒");
    // Only the caption is checked here. ResetToIdle does put it back to zero, so that must happen
    // apart from ResetClock.
    f->session().ResetClock();
    QCOMPARE(ui(*f).TimeLabel->text(), QStringLiteral("00分09秒"));
}

void TestPracticeWindow::draggingMovesWindowOnlyFromItsBody() {
    TempProgramDir dir;
    auto f = showForm();
    ui(*f).HidariYubi[2]->show();
    // The window is not put back between drags. That is harmless, because each drag measures only
    // the distance from its own starting position.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui(*f).MainImage, ui(*f).HandHidariImage, ui(*f).HandMigiImage,
                                         ui(*f).WL[5], ui(*f).MainPanel, ui(*f).HidariYubi[2]})
        QCOMPARE(drag(*f, w), QPoint(30, 20));
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui(*f).LevelBox, ui(*f).SiroutoKanaBox, ui(*f).RankLabel[1],
                                         ui(*f).TimeLabel, ui(*f).MondaiKazuLabel})
        QCOMPARE(drag(*f, w), QPoint(0, 0));
    QCOMPARE(drag(*f, ui(*f).MainImage, Qt::RightButton), QPoint(0, 0));

    // The bare background between the controls moves it too; a disabled button does not.
    for (const QPoint& bare : {QPoint(110, 95), QPoint(300, 355)}) {
        // Makes sure the point really is bare. If a changed layout puts a control there, the test
        // stops here instead of dragging the wrong thing.
        QVERIFY(!f->childAt(bare));
        QCOMPARE(dragAt(*f, f.get(), bare), QPoint(30, 20));
    }
    ui(*f).HelpBtn->setEnabled(false);
    QCOMPARE(drag(*f, ui(*f).HelpBtn), QPoint(0, 0));
}

void TestPracticeWindow::buttonsNeverTakeTheFocus() {
    TempProgramDir dir;
    auto f = showForm();
    // The search goes through all nested children, so a button added later is covered too. One
    // that accepted focus could take the keystrokes away from the panel.
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(ui(*f).RestartBtn, Qt::LeftButton);
    QVERIFY(ui(*f).MainPanel->hasFocus());
}

void TestPracticeWindow::closeButtonClosesAndEscDoesNot() {
    TempProgramDir dir;
    auto f = showForm();
    f->session().setLevelForTesting(1);
    typeKey(*f, Qt::Key_Escape, QStringLiteral("\x1b"));
    QVERIFY(f->isVisible());
    // Still no file, so Esc has neither closed the window nor saved the level set above.
    QVERIFY(dir.settings().isEmpty());
    QTest::mouseClick(ui(*f).CloseBtn, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    // Level 1 is stored as 2. The key mode is still roma and is written as 1, so this text can
    // only come from the level.
    QVERIFY(dir.settings().contains("Mode=2"));
}

void TestPracticeWindow::unwritableSettingsAreReportedAndWindowStillCloses() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    // A directory at that path makes opening it as a file for writing fail.
    QDir().mkpath(dir.settingsPath());  // a folder where the file should be
    auto f = showForm();
    // close() returns true only if the window accepted the close event, so the failed save must
    // not veto it.
    QVERIFY(f->close());
    QVERIFY(!f->isVisible());
    // Exactly one box, although both level and mode were due to be saved. A failed QCOMPARE leaves
    // the test, so the indexing below is not reached with an empty list.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Error);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("ピコラム"));
    QCOMPARE(boxes.boxes[0].text,
             QDir::toNativeSeparators(dir.settingsPath()) + QStringLiteral(" に書き込めません."));
}

// A full stop is added when the last character sorts above it, not merely when it differs. Hyphen
// (0x2D) and space (0x20) come before the full stop (0x2E) and are left alone; slash (0x2F) comes
// after and gets one. An empty message becomes a lone full stop.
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

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPracticeWindow)
#include "tst_practice_window.moc"
