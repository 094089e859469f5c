// A settings file that cannot be written (a folder stands where it should be): each
// failed write is reported, and the learner can go on practising, switch modes and
// close the window. Once the obstacle is gone, the next time is stored again.
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "ui/widgets/lamp.h"
#include "drill_keys.h"

using namespace drill;

namespace {

// One drill by keys, from Space to the end of the result sequence; the clock ticks
// `seconds` times on the way. Returns the question lines of the sequence; `count`
// gets the number of questions answered as shown at the end of the drill.
QStringList playDrill(PracticeWindow& form, int seconds, QString* count = nullptr) {
    QStringList lines;
    space(form);
    for (int s = 0; s < seconds; ++s)
        form.session().clockTick();
    for (int n = 0; n < 100 && !ui(form).EndTimer->isActive(); ++n)
        typeExpected(form);
    lines << lineText(form);
    if (count) *count = ui(form).MondaiKazuLabel->text();
    for (int tick = 0; tick < 12 && ui(form).EndTimer->isActive(); ++tick) {
        form.session().resultTick();
        lines << lineText(form);
    }
    return lines;
}

}  // namespace

class TestUnwritable : public QObject {
    Q_OBJECT
private slots:
    void windowKeepsWorkingAfterFailedWrites();
};

void TestUnwritable::windowKeepsWorkingAfterFailedWrites() {
    TempProgramDir dir;
    QVERIFY(QDir().mkpath(dir.settingsPath()));
    const QString failure =
        QDir::toNativeSeparators(dir.settingsPath()) + QStringLiteral(" に書き込めません.");
    RecordingBoxes boxes;
    auto form = showForm();
    QList<bool> ranked;  // as the record has each drill
    QObject::connect(&form->session(), &DrillSession::drillFinished,
                     [&](const DrillResult& d) { ranked << d.ranked; });

    // A drill under the target: its time cannot be stored, and the learner is told.
    QStringList lines = playDrill(*form, 50);
    QCOMPARE(lines.first(), QStringLiteral("おしまい"));
    QCOMPARE(lines.size(), 9);  // the sequence ends at tick 8
    QCOMPARE(lines.last(), StartPrompt);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Error);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("ピコラム"));
    QCOMPARE(boxes.boxes[0].text, failure);
    QVERIFY(buttonsEnabled(*form));
    QVERIFY(!ui(*form).LED1->Lit());

    // The window is not stuck: the kana drill runs from Space to the last key.
    QTest::mouseClick(ui(*form).KanaBtn, Qt::LeftButton);
    QCOMPARE(form->session().mode(), InputMode::Kana);
    QVERIFY(ui(*form).MainPanel->hasFocus());
    QString answered;
    lines = playDrill(*form, 61, &answered);
    QCOMPARE(answered, QStringLiteral("45"));
    QCOMPARE(lines.value(2), QStringLiteral("まちがい数　0回"));
    QCOMPARE(lines.value(5), QStringLiteral("タイム　01分01秒　新記録！"));
    QCOMPARE(lines.last(), StartPrompt);
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes[1].text, failure);

    // The folder goes away: the next time is stored and lights the lamp.
    QVERIFY(QDir(dir.settingsPath()).removeRecursively());
    QTest::mouseClick(ui(*form).RomaBtn, Qt::LeftButton);
    lines = playDrill(*form, 45);
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(lines.value(8), QStringLiteral("英数で入力をクリア"));
    QVERIFY(ui(*form).LED1->Lit());
    QVERIFY(dir.settings().contains("OneAbc_1=45"));
    // The record says ranked only where the best time was kept.
    QCOMPARE(ranked, (QList<bool>{false, false, true}));

    // Unwritable again at close: reported, and the window closes all the same.
    QVERIFY(QFile::remove(dir.settingsPath()));
    QVERIFY(QDir().mkpath(dir.settingsPath()));
    QTest::mouseClick(ui(*form).CloseBtn, Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QCOMPARE(boxes.boxes.size(), 3);
    QCOMPARE(boxes.boxes[2].text, failure);
}

QTEST_MAIN(TestUnwritable)
#include "tst_fault_unwritable.moc"
