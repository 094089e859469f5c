// The record window's module missing, broken or foreign: F2 and the information
// dialog's button say so in a box, and the practice window goes on as after any box.
// The module is looked for beside the program and in the installed folder, never in
// the working folder where a learner's question files lie.
#include <QtTest>

#include "ui/info/info_dialog.h"
#include "ui/record/record_window.h"
#include "drill_keys.h"

using namespace drill;

namespace {

const QString ModuleName = QStringLiteral("libpicoram_record.so");
const QString Told = QStringLiteral("きろくの画面を開けません。ピコラムを入れ直してください。\n");

QByteArray moduleWithoutEntry() {
    QFile f(QStringLiteral(MODULE_WITHOUT_ENTRY));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// F2 while idle: one box with this reason, and the window ready for the next drill.
void pressF2AndExpect(PracticeWindow& form, RecordingBoxes& boxes, const QString& reason) {
    typeKey(form, Qt::Key_F2, QString());
    QCOMPARE(boxes.texts(), QStringList{Told + QStringLiteral("（%1）").arg(reason)});
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Information);
    QVERIFY(ui(form).MainPanel->hasFocus());
    QVERIFY(form.session().waitingForStart());
    space(form);
    QVERIFY(!form.session().waitingForStart());
}

}  // namespace

class TestFaultRecordModule : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { RecordWindow::setModuleDirForTesting(QStringLiteral(PICORAM_BINARY_DIR)); }
    void unusableModuleIsTold_data();
    void unusableModuleIsTold();
    void informationDialogTellsAndStays();
    void lookedForBesideTheProgramThenInstalled_data();
    void lookedForBesideTheProgramThenInstalled();
};

void TestFaultRecordModule::unusableModuleIsTold_data() {
    QTest::addColumn<QByteArray>("file");  // the module file's bytes; null: no file
    QTest::addColumn<QString>("reason");   // %1: the module's path
    QTest::newRow("missing") << QByteArray() << "きろくの部品 libpicoram_record.so が見つかりません";
    QTest::newRow("empty file") << QByteArray("") << "きろくの部品 %1 を読み込めません";
    QTest::newRow("not a library") << QByteArray(4096, 'x') << "きろくの部品 %1 を読み込めません";
    QTest::newRow("another library") << moduleWithoutEntry() << "きろくの部品 %1 がこのピコラムと合いません";
}

void TestFaultRecordModule::unusableModuleIsTold() {
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QTemporaryDir modules;
    const QString path = modules.filePath(ModuleName);
    if (!file.isNull()) writeBytes(path, file);
    RecordWindow::setModuleDirForTesting(modules.path());
    RecordingBoxes boxes;
    TempProgramDir dir;
    auto form = showForm();
    pressF2AndExpect(*form, boxes, reason.contains(QLatin1String("%1")) ? reason.arg(path) : reason);
}

void TestFaultRecordModule::informationDialogTellsAndStays() {
    QTemporaryDir modules;
    RecordWindow::setModuleDirForTesting(modules.path());
    RecordingBoxes boxes;
    TempProgramDir dir;
    auto form = showForm();
    bool stayed = false;
    InfoDialog::modalHookForTesting() = [&](InfoDialog& d) {
        d.KirokuBtn->click();
        stayed = d.isVisible();
    };
    ui(*form).HelpBtn->click();
    InfoDialog::modalHookForTesting() = nullptr;
    QVERIFY(stayed);
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(boxes.boxes[0].text.startsWith(Told));
}

void TestFaultRecordModule::lookedForBesideTheProgramThenInstalled_data() {
    QTest::addColumn<QStringList>("places");  // where a module file (an empty one) lies
    QTest::addColumn<QString>("tried");       // which of them is loaded; empty: none found
    const QString beside = QStringLiteral("program");
    const QString installed = QStringLiteral("program/" RECORD_FROM_BIN);
    const QString work = QStringLiteral("work");
    QTest::newRow("working folder only") << QStringList{work} << QString();
    QTest::newRow("installed folder") << QStringList{work, installed} << installed;
    QTest::newRow("beside the program first") << QStringList{installed, beside} << beside;
}

// The real places, from the program's folder; an empty file shows which one was loaded.
void TestFaultRecordModule::lookedForBesideTheProgramThenInstalled() {
    QFETCH(QStringList, places);
    QFETCH(QString, tried);
    RecordWindow::setModuleDirForTesting(QString());
    RecordingBoxes boxes;
    TempProgramDir dir;
    const QString root = QFileInfo(dir.programDir()).absolutePath();
    for (const QString& place : places) {
        QVERIFY(QDir(root).mkpath(place));
        writeBytes(root + QLatin1Char('/') + place + QLatin1Char('/') + ModuleName, QByteArray());
    }
    auto form = showForm();
    pressF2AndExpect(
        *form, boxes,
        tried.isEmpty()
            ? QStringLiteral("きろくの部品 libpicoram_record.so が見つかりません")
            : QStringLiteral("きろくの部品 %1 を読み込めません")
                  .arg(QDir::cleanPath(root + QLatin1Char('/') + tried + QLatin1Char('/') + ModuleName)));
}

QTEST_MAIN(TestFaultRecordModule)
#include "tst_fault_record_module.moc"
