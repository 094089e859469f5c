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
#include "ui/widgets/led.h"
#include "ui/practice/type_unit.h"
#include "test_support.h"

namespace {
// Fourteen characters, so on the line of 16 slots it fills 2 to 15 and leaves one empty at either
// end.
const QString Prompt = QStringLiteral("スペースキーで、練習スタート");

// Writes an underscore for an empty slot so that a comparison also checks where the text stands.
// "ABC" in slots 7 to 9 reads as six underscores, ABC and seven underscores.
QString lineText(const TTypeForm& f) {
    QString s;
    for (int n = 1; n <= 16; ++n) s += f.WL[n]->text().isEmpty() ? QStringLiteral("_") : f.WL[n]->text();
    return s;
}

// Hands the event straight to the widget, whatever lies on top of it. The window and global
// positions are worked out from the widget's place at the time of the call, so they follow a
// window that has already moved.
void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint local) {
    QMouseEvent e(type, QPointF(local), QPointF(w->mapTo(w->window(), local)), QPointF(w->mapToGlobal(local)),
                  button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press on a control, drag by (30, 20), release; returns how far the window moved.
QPoint dragAt(TTypeForm& f, QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint before = f.pos();
    sendMouse(w, QEvent::MouseButtonPress, button, button, p);
    // A move names no button as its cause; the one being held is passed in the set of buttons.
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, button, p + QPoint(30, 20));
    // By now the widget has travelled with the window, so the same local point lies a further (30,
    // 20) away on the screen. A result of (30, 20) therefore also shows that the release does not
    // move the window again.
    sendMouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, p + QPoint(30, 20));
    return f.pos() - before;
}

// Drags from the middle of the widget, away from its edges.
QPoint drag(TTypeForm& f, QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    return dragAt(f, w, QPoint(w->width() / 2, w->height() / 2), button);
}
}  // namespace

// QtTest runs the private slots in order and takes the rows for a test from the slot of the same
// name ending in _data. Each test that shows a window makes its TempProgramDir first, so settings
// written there are in place before the window reads them.
class TypeFormTest : public QObject {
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

void TypeFormTest::firstStartOpensIdleAtSiroutoRoma() {
    TempProgramDir dir;
    auto f = showForm();
    QCOMPARE(int(LevelIndex), 0);
    QVERIFY(f->isRoma());
    QVERIFY(f->MainImage->isVisible());
    QVERIFY(!f->MainImage2->isVisible());
    QVERIFY(f->RomaBtn->isChecked());
    QVERIFY(f->RomaBtn->font().bold());
    QVERIFY(!f->KanaBtn->isChecked());
    QVERIFY(!f->KanaBtn->font().bold());

    QVERIFY(f->WaitingForStart);
    QCOMPARE(lineText(*f), QStringLiteral("_") + Prompt + QStringLiteral("_"));
    // LinePos is the slot of the first character, not an index into the text.
    QCOMPARE(f->LinePos, 2);
    // One entry per character: joined, they give the prompt without the empty slots around it.
    QCOMPARE(f->PendingKeys.join(QString()), Prompt);
    for (int n = 1; n <= 16; ++n) {
        QCOMPARE(slotColor(*f, n), QColor(255, 255, 255));
        QCOMPARE(f->WL[n]->palette().color(QPalette::Window), QColor(0, 128, 0));
    }
    QCOMPARE(f->MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(f->MondaiKazuLabel->text(), QStringLiteral("0"));
    QCOMPARE(f->TimeLabel->text(), QStringLiteral("00分00秒"));
    for (int i = 1; i <= 5; ++i) {
        QVERIFY(!f->HidariYubi[i]->isVisible());
        QVERIFY(!f->MigiYubi[i]->isVisible());
    }
    QVERIFY(!f->MatigaeLabel->isVisible());
    QVERIFY(!f->MaruImage->isVisible());
    QVERIFY(!f->MaruImage2->isVisible());
    for (QWidget* b : f->commandButtons()) QVERIFY(b->isEnabled());
    QVERIFY(f->MainPanel->hasFocus());
    QCOMPARE(f->size(), QSize(575, 361));
    // With input methods off, typing arrives as plain key events instead of going into a
    // composition.
    QVERIFY(!f->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!f->MainPanel->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(f->ExeDir, QDir::toNativeSeparators(dir.programDir()));
    // No settings file appears before anything is written.
    QVERIFY(dir.settings().isEmpty());
}

void TypeFormTest::storedLevelAndModeAreRestored_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("roma");
    // The file counts levels from 1 and LevelIndex from 0, so Mode=3 becomes 2.
    QTest::addRow("Sihan") << QByteArray("[Level]\nMode=3\n") << 2 << true;
    // Hexadecimal is read as well: 0x4 is 4, which becomes index 3, the highest level.
    QTest::addRow("Meijin hex") << QByteArray("[Level]\nMode=0x4\n") << 3 << true;
    // A value outside 1 to 4, or one that is no number, falls back to the first level. It is not
    // moved to the nearest valid one: 5 gives index 0, not 3.
    QTest::addRow("zero") << QByteArray("[Level]\nMode=0\n") << 0 << true;
    QTest::addRow("five") << QByteArray("[Level]\nMode=5\n") << 0 << true;
    QTest::addRow("minus one") << QByteArray("[Level]\nMode=-1\n") << 0 << true;
    QTest::addRow("word") << QByteArray("[Level]\nMode=two\n") << 0 << true;
    // In the Key section 0 alone means kana; 2 and a word both give roma, as a missing entry does.
    QTest::addRow("kana") << QByteArray("[Key]\nMode=0\n") << 0 << false;
    QTest::addRow("key two") << QByteArray("[Key]\nMode=2\n") << 0 << true;
    QTest::addRow("key word") << QByteArray("[Key]\nMode=no\n") << 0 << true;
    // Section and key names match in any case, blanks around the equals sign are dropped and the
    // comment line is passed over. MODE=2 gives index 1 and mode = 0 gives kana.
    QTest::addRow("odd case") << QByteArray("; mine\r\n[KEY]\r\nmode = 0\r\n[level]\r\nMODE=2\r\n") << 1 << false;
}

void TypeFormTest::storedLevelAndModeAreRestored() {
    QFETCH(QByteArray, ini);
    QFETCH(int, level);
    QFETCH(bool, roma);
    TempProgramDir dir;
    // Must come before showForm, since the stored values are applied when the window is shown.
    dir.writeSettings(ini);
    auto f = showForm();
    QCOMPARE(int(LevelIndex), level);
    QCOMPARE(f->isRoma(), roma);
    QCOMPARE(f->MainImage->isVisible(), roma);
    QCOMPARE(f->MainImage2->isVisible(), !roma);
    QCOMPARE(f->RomaBtn->isChecked(), roma);
    QCOMPARE(f->KanaBtn->isChecked(), !roma);
    QCOMPARE(f->KanaBtn->font().bold(), !roma);
}

void TypeFormTest::closeWritesLevelAndModeAndKeepsForeignLines() {
    TempProgramDir dir;
    // Foreign lines, odd case and an out-of-range level.
    dir.writeSettings("; my notes\r\n[level]\r\nmode=9\r\n[Other]\r\nX=1\r\n");
    auto f = showForm();
    QCOMPARE(int(LevelIndex), 0);
    f->close();
    // The level is replaced within its own line, which keeps its spelling and place, and the
    // stored 9 becomes 1 because the window had fallen back to index 0. The Key section did not
    // exist, so it is added at the end. Notes, other sections and the CRLF line ends stay as they
    // were.
    QCOMPARE(dir.settings(), QByteArray("; my notes\r\n[level]\r\nmode=1\r\n[Other]\r\nX=1\r\n[Key]\r\nMode=1\r\n"));
}

void TypeFormTest::levelAndModeSurviveAReopen() {
    TempProgramDir dir;
    {
        // This scope closes and destroys the first window before the file is read and a second
        // window is shown.
        auto f = showForm();
        LevelIndex = 2;
        f->setInputModeDisplay(TInputMode::Kana);
        f->close();
    }
    const QByteArray ini = dir.settings();
    // Index 2 is stored as 3 and kana as 0. The file's text serves as the message, so a failure
    // shows what was written.
    QVERIFY2(ini.contains("[Level]") && ini.contains("Mode=3"), ini.constData());
    QVERIFY2(ini.contains("[Key]") && ini.contains("Mode=0"), ini.constData());
    auto f = showForm();
    QCOMPARE(int(LevelIndex), 2);
    QVERIFY(!f->isRoma());
    QVERIFY(f->MainImage2->isVisible());
}

void TypeFormTest::questionLineCentresText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");  // first slot used, 0 for none
    QTest::addColumn<int>("linePos");
    // With no text no slot is filled, yet LinePos still ends on a valid slot, 1.
    QTest::addRow("empty") << QString() << 0 << 1;
    // The first slot is (16 - length) / 2 + 1 in whole numbers, so an odd slot left over goes to
    // the right. One character gives 7 + 1 = 8, with 7 free slots before it and 8 after; three
    // give 6 + 1 = 7.
    QTest::addRow("1") << QStringLiteral("A") << 8 << 8;
    QTest::addRow("2") << QStringLiteral("AB") << 8 << 8;
    QTest::addRow("3") << QStringLiteral("ABC") << 7 << 7;
    QTest::addRow("4 kana") << QStringLiteral("おしまい") << 7 << 7;
    QTest::addRow("13") << QStringLiteral("ABCDEFGHIJKLM") << 2 << 2;
    QTest::addRow("15") << QStringLiteral("ABCDEFGHIJKLMNO") << 1 << 1;
    QTest::addRow("16") << QStringLiteral("ABCDEFGHIJKLMNOP") << 1 << 1;
    // One character too many: nothing is shown and LinePos is 1, but PendingKeys still receives
    // all 17 entries.
    QTest::addRow("17") << QStringLiteral("ABCDEFGHIJKLMNOPQ") << 0 << 1;
}

void TypeFormTest::questionLineCentresText() {
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, linePos);
    TempProgramDir dir;
    auto f = showForm();
    // Colours a slot beforehand, so that the white slots checked below show that new text clears
    // old marks.
    f->MarkCurrentSlot();
    f->ShowOnQuestionLine(text);
    QCOMPARE(f->LinePos, linePos);
    QCOMPARE(f->PendingKeys.join(QString()), text);
    QCOMPARE(f->PendingKeys.size(), text.size());
    for (int n = 1; n <= 16; ++n) {
        // With first at 0 no slot counts as used, which covers both the empty text and the one
        // that is too long.
        const bool used = first > 0 && n >= first && n < first + text.size();
        QCOMPARE(f->WL[n]->text(), used ? QString(text.at(n - first)) : QString());
        QCOMPARE(slotColor(*f, n), QColor(255, 255, 255));
    }
}

void TypeFormTest::markingPaintsOnlyValidSlots() {
    TempProgramDir dir;
    auto f = showForm();
    f->ShowOnQuestionLine(QStringLiteral("ABCD"));
    // Four characters start at slot 7, so that is the slot marked as done.
    f->MarkSlotDone();
    // The test moves on by hand; marking the current slot leaves LinePos where it is, as checked
    // below.
    f->LinePos = 8;
    f->MarkCurrentSlot();
    QCOMPARE(slotColor(*f, 7), QColor(255, 0, 255));
    QCOMPARE(slotColor(*f, 8), QColor(0, 255, 255));
    QCOMPARE(f->LinePos, 8);
    // The neighbours of the valid range 1 to 16. Marking there must neither paint a slot nor fail,
    // and the loop below finds slots 7 and 8 still the only coloured ones.
    for (int outside : {0, 17}) {
        f->LinePos = outside;
        f->MarkCurrentSlot();
        f->MarkSlotDone();
    }
    for (int n = 1; n <= 16; ++n)
        if (n != 7 && n != 8) QCOMPARE(slotColor(*f, n), QColor(255, 255, 255));
    f->ShowOnQuestionLine(QStringLiteral("ABCD"));
    for (int n = 1; n <= 16; ++n) QCOMPARE(slotColor(*f, n), QColor(255, 255, 255));
}

void TypeFormTest::resetToIdleLeavesWhatCallersOwn() {
    TempProgramDir dir;
    auto f = showForm();
    // Puts the window into the state of a running drill with values unlike those at first start,
    // so a field that was reset can be told from one that was not touched. The times agree with
    // each other: 1 minute and 5 seconds are 65 seconds.
    f->WaitingForStart = false;
    f->MissLabel->setText(QStringLiteral("4"));
    f->MondaiKazuLabel->setText(QStringLiteral("12"));
    f->TimeLabel->setText(QStringLiteral("01分05秒"));
    f->Minutes = 1;
    f->Seconds = 5;
    f->TotalSeconds = 65;
    f->TypeTimer->start();
    f->ShiftedKeyText = QStringLiteral("z ssShift");
    f->AnswerCount = 7;
    f->TargetKey = QStringLiteral("z");
    f->ShiftNeeded = true;
    f->MatigaeLabel->show();
    for (QWidget* b : f->commandButtons()) b->setEnabled(false);

    f->ResetToIdle();
    QVERIFY(f->WaitingForStart);
    // The prompt begins in slot 2, so its first character there shows that the line was written
    // again.
    QCOMPARE(f->WL[2]->text(), QStringLiteral("ス"));
    QCOMPARE(f->MissCount(), 0);
    QCOMPARE(f->MondaiKazuLabel->text(), QStringLiteral("0"));
    QCOMPARE(f->TimeLabel->text(), QStringLiteral("00分00秒"));
    QCOMPARE(f->TotalSeconds, 0);
    QVERIFY(!f->TypeTimer->isActive());
    QVERIFY(f->ShiftedKeyText.isEmpty());
    for (QWidget* b : f->commandButtons()) QVERIFY(b->isEnabled());
    // Left for the callers to set.
    QCOMPARE(f->AnswerCount, 7);
    QCOMPARE(f->TargetKey, QStringLiteral("z"));
    QVERIFY(f->ShiftNeeded);
    QVERIFY(f->MatigaeLabel->isVisible());

    // ResetClock leaves the clock's caption alone.
    f->TimeLabel->setText(QStringLiteral("00分09秒"));
    f->ResetClock();
    QCOMPARE(f->TimeLabel->text(), QStringLiteral("00分09秒"));
}

void TypeFormTest::draggingMovesWindowOnlyFromItsBody() {
    TempProgramDir dir;
    auto f = showForm();
    // Finger pictures are hidden at first start, so this one is shown before it is dragged.
    f->HidariYubi[2]->show();
    // Naming the element type lets pointers to different widget classes share one list. These are
    // the pictures, a slot of the question line and the panel, all of which count as the window's
    // body.
    for (QWidget* w : std::initializer_list<QWidget*>{f->MainImage, f->HandHidariImage, f->HandMigiImage, f->WL[5],
                                                      f->MainPanel, f->HidariYubi[2]})
        QCOMPARE(drag(*f, w), QPoint(30, 20));
    // Controls outside that body: the same drag has to leave the window exactly where it was.
    for (QWidget* w : std::initializer_list<QWidget*>{f->GroupBox2, f->GroupBox4, f->RankLabel[1], f->TimeLabel,
                                                      f->MondaiKazuLabel})
        QCOMPARE(drag(*f, w), QPoint(0, 0));
    QCOMPARE(drag(*f, f->MainImage, Qt::RightButton), QPoint(0, 0));

    // The bare background between the controls moves it too; a disabled button does not.
    for (const QPoint& bare : {QPoint(110, 95), QPoint(300, 355)}) {
        // Makes sure the point is really bare. If the layout changed and a control came to lie
        // there, the drag would test that control instead.
        QVERIFY(!f->childAt(bare));
        QCOMPARE(dragAt(*f, f.get(), bare), QPoint(30, 20));
    }
    f->HelpBtn->setEnabled(false);
    QCOMPARE(drag(*f, f->HelpBtn), QPoint(0, 0));
}

void TypeFormTest::buttonsNeverTakeTheFocus() {
    TempProgramDir dir;
    auto f = showForm();
    // The search goes through all levels of children, so buttons inside group boxes are covered
    // too.
    for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(f->RestartBtn, Qt::LeftButton);
    // The keys are typed to the panel, so a click on a button must not take the focus from it.
    QVERIFY(f->MainPanel->hasFocus());
}

void TypeFormTest::closeButtonClosesAndEscDoesNot() {
    TempProgramDir dir;
    auto f = showForm();
    LevelIndex = 1;
    typeKey(*f, Qt::Key_Escape, QStringLiteral("\x1b"));
    QVERIFY(f->isVisible());
    // Closing writes the settings, so a file that is still empty shows that Esc did not even begin
    // to close the window.
    QVERIFY(dir.settings().isEmpty());
    QTest::mouseClick(f->CloseBtn, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    // LevelIndex 1 is stored as 2.
    QVERIFY(dir.settings().contains("Mode=2"));
}

void TypeFormTest::unwritableSettingsAreReportedAndWindowStillCloses() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    QDir().mkpath(dir.settingsPath());  // a folder where the file should be
    auto f = showForm();
    // close returns true only if the window accepted it, so the failed write does not keep the
    // window open.
    QVERIFY(f->close());
    QVERIFY(!f->isVisible());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Error);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("ピコラム"));
    // The message ends in the full stop that errorBoxText adds, as its own test shows.
    QCOMPARE(boxes.boxes[0].text, QDir::toNativeSeparators(dir.settingsPath()) + QStringLiteral(" に書き込めません."));
}

void TypeFormTest::errorBoxAppendsFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A full stop is added when the last character sorts above '.', which is 0x2E. The hyphen
    // (0x2D) and the space (0x20) sort below it and stay as they are, while the slash (0x2F) gets
    // one. A text that already ends in '.' is left alone, and an empty text becomes a single full
    // stop.
    QTest::addRow("plain") << QStringLiteral("書き込めません") << QStringLiteral("書き込めません.");
    QTest::addRow("full stop") << QStringLiteral("done.") << QStringLiteral("done.");
    QTest::addRow("hyphen sorts below") << QStringLiteral("a-") << QStringLiteral("a-");
    QTest::addRow("space sorts below") << QStringLiteral("a ") << QStringLiteral("a ");
    QTest::addRow("slash sorts above") << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::addRow("empty") << QString() << QStringLiteral(".");
}

void TypeFormTest::errorBoxAppendsFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // A plain function of the text, so no window or program folder is needed here.
    QCOMPARE(errorBoxText(message), shown);
}

QTEST_MAIN(TypeFormTest)
#include "tst_typeform.moc"
