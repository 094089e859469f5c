// Program entry: one copy per user, the notice for a second start, a copy that was
// killed not blocking the next, and what picoram --check concludes of a file.
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <csignal>

#include "app/single_instance.h"
#include "app/startup.h"
#include "core/record/record_store.h"
#include "core/settings/platform.h"
#include "ui/course/course_window.h"
#include "record_fixture.h"
#include "test_files.h"
#include "test_support.h"

namespace {

// The real `picoram --check` on the given files: its exit status and the lines of its
// verdict on each file (those after the arrow).
struct CheckRun {
    int status = -1;
    QStringList verdicts;
};
CheckRun runCheck(const QStringList& files) {
    QProcess p;
    p.start(QStringLiteral(PICORAM_BINARY_DIR "/picoram"), QStringList{QStringLiteral("--check")} + files);
    CheckRun run;
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit) return run;
    run.status = p.exitCode();
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("  → "))) run.verdicts << line.mid(4);
    return run;
}

}  // namespace

class TestApp : public QObject {
    Q_OBJECT
private slots:
    void secondStartShowsNoticeAndCreatesNoWindow();
    void oneGuardPerLock();
    void killedCopyDoesNotBlockTheNext();
    void realBoxesShowCaptionIconAndOneOk();
    void lockErrorIsNoRunningCopy();
    void readOnlyRuntimeFolderStillStarts();
    void unknownProgramFolderIsTold();
    void firstStartOffersTheCourse_data();
    void firstStartOffersTheCourse();
    void helpAndVersionNeedNoDisplay();
    void checkCommandSumsUpEachFile_data();
    void checkCommandSumsUpEachFile();
    void checkCommandPassesTheShippedFiles();
};

void TestApp::checkCommandSumsUpEachFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("verdicts");
    QTest::addColumn<int>("status");
    QTest::newRow("kana, every line asked") << "kana7.txt"
                                            << "がっこう\r\nこんにちは\r\n"
                                            << QStringList{"2 行のうち 2 行を出題します"} << 0;
    QTest::newRow("abc, every line asked") << "abc3.txt"
                                           << "abc\r\nQ-W\r\n"
                                           << QStringList{"2 行のうち 2 行を出題します"} << 0;
    QTest::newRow("a line that breaks a rule") << "kana7.txt"
                                               << "ねこ\r\n漢字\r\n"
                                               << QStringList{"2 行のうち 1 行を出題します"} << 0;
    QTest::newRow("a mark romaji passes over")
        << "kana7.txt"
        << "あ゛い\r\nねこ\r\n"
        << QStringList{"2 行のうち 2 行を出題します",
                       "ローマ字では 1 行に打てない文字があります（その文字はとばします）"}
        << 0;
    QTest::newRow("a line of ゛ alone")
        << "kana7.txt"
        << "゛\r\nねこ\r\n"
        << QStringList{"2 行のうち 2 行を出題します",
                       "ローマ字では 1 行に打てる文字がありません（その行は出題しません）"}
        << 0;
    // The romaji drills refuse it, though the kana drills ask it.
    QTest::newRow("nothing to type in romaji")
        << "kana7.txt"
        << "゛\r\n゜\r\n"
        << QStringList{"2 行のうち 2 行を出題します",
                       "ローマ字の練習には使えません（ローマ字で打てる行がありません）"}
        << 1;
    QTest::newRow("no line asked") << "kana7.txt"
                                   << "漢字\r\n"
                                   << QStringList{"練習に使えません（kana7.txt の 1 行目：使えない文字「漢」があります"
                                                  "（漢字は使えません。かなで書きます））"}
                                   << 1;
}

// The last words on a file: how many of its lines are asked, or that it cannot serve.
void TestApp::checkCommandSumsUpEachFile() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QStringList, verdicts);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    writeBytes(path, sjis(text));
    const CheckRun run = runCheck({path});
    QCOMPARE(run.verdicts, verdicts);
    QCOMPARE(run.status, status);
}

// Every file the program ships is good for practice, and --check says so.
void TestApp::checkCommandPassesTheShippedFiles() {
    const QDir data(QStringLiteral(PICORAM_SOURCE_DIR "/data"));
    QStringList shipped;
    for (const QString& name : data.entryList({QStringLiteral("abc*.txt"), QStringLiteral("kana*.txt")}))
        shipped << data.filePath(name);
    QVERIFY(shipped.size() >= 2);
    const CheckRun run = runCheck(shipped);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.verdicts.size(), shipped.size());
    for (const QString& verdict : run.verdicts)
        QVERIFY2(verdict.endsWith(QStringLiteral("行を出題します")), qPrintable(verdict));
}

// No program file to go by: the learner is told where the settings go instead.
void TestApp::unknownProgramFolderIsTold() {
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    Platform::forgetProgramFileForTesting();
    RecordingBoxes boxes;
    SingleInstanceGuard guard(dir.path() + QStringLiteral("/t.lock"));
    QTimer::singleShot(0, [] { QApplication::closeAllWindows(); });
    QCOMPARE(runTrainer(guard), 0);
    Platform::setProgramFilePathForTesting(QString());
    // Then, as no settings were there, the course is offered.
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(
        boxes.boxes[0].text,
        QStringLiteral("ピコラムのフォルダが見つかりません。設定は %1/picoram/Picoram.ini に保存します。")
            .arg(dir.path()));
    QCOMPARE(boxes.boxes[1].kind, RecordingBoxes::Question);
    QVERIFY(QFile::exists(dir.path() + QStringLiteral("/picoram/Picoram.ini")));  // written at close
}

// Only a first start, with nothing kept (no settings file, no drill in the record), offers
// the course; はい opens it over the window, いいえ leaves the window as it is.
void TestApp::firstStartOffersTheCourse_data() {
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("drillInRecord");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("offered");
    QTest::newRow("first start, はい") << false << false << true << true;
    QTest::newRow("first start, いいえ") << false << false << false << true;
    QTest::newRow("settings kept") << true << false << true << false;
    QTest::newRow("a drill in the record") << false << true << true << false;
}

void TestApp::firstStartOffersTheCourse() {
    QFETCH(bool, settings);
    QFETCH(bool, drillInRecord);
    QFETCH(bool, answer);
    QFETCH(bool, offered);
    TempProgramDir program;
    if (settings) program.writeSettings("[Level]\r\nMode=1\r\n");
    if (drillInRecord) {
        RecordStore store(program.recordPath());
        QVERIFY(store.open());
        QVERIFY(store.add(
            recordfixture::singleKeyDrill(QDateTime::currentDateTime(), InputMode::Alphanumeric, 60)));
    }
    program.writeWorkFile(QStringLiteral("lessons_abc.txt"), "人さし指　F と J：F J\n中指　D と K：D K\n");
    RecordingBoxes boxes;
    boxes.answer = answer;
    QStringList courseSeen;
    CourseDialog::modalHookForTesting() = [&](CourseDialog& d) {
        if (auto* w = qobject_cast<CourseWindow*>(&d)) courseSeen << w->ModeLabel->text();
    };
    const auto unhook = qScopeGuard([] { CourseDialog::modalHookForTesting() = nullptr; });
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] { QApplication::closeAllWindows(); });
    closer.start(100);
    SingleInstanceGuard guard(program.programDir() + QStringLiteral("/t.lock"));
    QCOMPARE(runTrainer(guard), 0);
    QCOMPARE(boxes.boxes.size(), offered ? 1 : 0);
    if (offered) {
        QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Question);
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("はじめてコース"));
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("F4")));
    }
    QCOMPARE(courseSeen,
             offered && answer ? QStringList{QStringLiteral("はじめてコース（英数）")} : QStringList{});
}

void TestApp::secondStartShowsNoticeAndCreatesNoWindow() {
    QTemporaryDir dir;
    const QString lock = dir.path() + QStringLiteral("/t.lock");
    SingleInstanceGuard running(lock);
    QVERIFY(running.tryAcquire());

    RecordingBoxes boxes;
    SingleInstanceGuard second(lock);
    QCOMPARE(runTrainer(second), 0);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Warning);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("二重起動"));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("ピコラムは、すでに起動しています。"));
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestApp::oneGuardPerLock() {
    QTemporaryDir dir;
    const QString lock = dir.path() + QStringLiteral("/t.lock");
    {
        SingleInstanceGuard a(lock);
        SingleInstanceGuard b(lock);
        QVERIFY(a.tryAcquire());
        QVERIFY(!b.tryAcquire());
    }
    SingleInstanceGuard c(lock);  // released when the holder went away
    QVERIFY(c.tryAcquire());
}

void TestApp::killedCopyDoesNotBlockTheNext() {
    // The real program in its own runtime folder, so a trainer the developer
    // has open is not disturbed.
    QTemporaryDir runtime;
    QTemporaryDir programDir;
    QVERIFY(QFile::copy(QStringLiteral(PICORAM_BINARY_DIR "/picoram"),
                        programDir.path() + QStringLiteral("/picoram")));
    QFile::setPermissions(programDir.path() + QStringLiteral("/picoram"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString lock = runtime.path() + QStringLiteral("/picoram-TTypeForm.lock");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(programDir.path() + QStringLiteral("/picoram"));
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 10000);
    SingleInstanceGuard probe(lock);
    QVERIFY(!probe.tryAcquire());  // the running copy holds it

    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished());
    QVERIFY(QFile::exists(lock));  // left behind by the dead copy

    // A new start takes over: it runs and keeps running.
    QProcess next;
    next.setProcessEnvironment(env);
    next.start(programDir.path() + QStringLiteral("/picoram"));
    QVERIFY(next.waitForStarted());
    QVERIFY(!next.waitForFinished(1500));
    SingleInstanceGuard probe2(lock);
    QVERIFY(!probe2.tryAcquire());
    next.terminate();  // closes the window the normal way
    QVERIFY(next.waitForFinished(10000));
    QCOMPARE(next.exitStatus(), QProcess::NormalExit);
    QCOMPARE(next.exitCode(), 0);
    QVERIFY(QFile::exists(programDir.path() + QStringLiteral("/Picoram.ini")));
}

// The boxes the tests record stand in for these; here the real ones are opened and
// looked at as a person would, then closed with their one button.
void TestApp::realBoxesShowCaptionIconAndOneOk() {
    struct Seen {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        Qt::TextFormat format = Qt::AutoText;
    };
    const auto openAndLook = [](const std::function<void()>& open) {
        Seen seen;
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen = {box->windowTitle(), box->text(), box->icon(), {}, box->textFormat()};
            for (QAbstractButton* b : box->buttons())
                seen.buttons << QString::number(box->standardButton(b));
            box->buttons().constFirst()->click();
        });
        open();
        return seen;
    };
    MessageBoxes& boxes = MessageBoxes::current();
    const QString ok = QString::number(QMessageBox::Ok);

    Seen info =
        openAndLook([&] { boxes.information(nullptr, QStringLiteral("クリア！！\r初段になりました。")); });
    QCOMPARE(info.caption, QStringLiteral("情報"));
    QCOMPARE(info.text, QStringLiteral("クリア！！\r初段になりました。"));
    QCOMPARE(info.icon, QMessageBox::Information);
    QCOMPARE(info.buttons, QStringList{ok});
    QCOMPARE(info.format, Qt::PlainText);

    Seen warning = openAndLook([&] {
        boxes.warning(nullptr, QStringLiteral("二重起動"),
                      QStringLiteral("ピコラムは、すでに起動しています。"));
    });
    QCOMPARE(warning.caption, QStringLiteral("二重起動"));
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.buttons, QStringList{ok});
    QCOMPARE(warning.format, Qt::PlainText);

    // A folder named like markup is shown as it is spelt, not in italics.
    Seen error = openAndLook([&] {
        boxes.error(nullptr, QStringLiteral("ピコラム"),
                    QStringLiteral("/tmp/<i>ab</i> x/Picoram.ini に書き込めません."));
    });
    QCOMPARE(error.caption, QStringLiteral("ピコラム"));
    QCOMPARE(error.text, QStringLiteral("/tmp/<i>ab</i> x/Picoram.ini に書き込めません."));
    QCOMPARE(error.format, Qt::PlainText);
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.buttons, QStringList{ok});
}

// A lock that cannot be made at all (here its folder is a file) is no other copy:
// the next place is tried, and with none left the program starts unguarded.
void TestApp::lockErrorIsNoRunningCopy() {
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    const QStringList paths = {dir.filePath(QStringLiteral("plain/t.lock")),
                               dir.filePath(QStringLiteral("other/t.lock"))};
    SingleInstanceGuard first(paths);
    QCOMPARE(first.acquire(), SingleInstanceGuard::Outcome::Acquired);
    QVERIFY(QFile::exists(paths[1]));
    SingleInstanceGuard second(paths);
    QCOMPARE(second.acquire(), SingleInstanceGuard::Outcome::HeldByAnother);
    SingleInstanceGuard nowhere(paths.first());
    QCOMPARE(nowhere.acquire(), SingleInstanceGuard::Outcome::NoLock);
    QVERIFY(nowhere.tryAcquire());
}

// The runtime folder exists with the right mode but takes no file (immutable, as a
// read-only mount would be): the program opens its window, not the notice.
void TestApp::readOnlyRuntimeFolderStillStarts() {
    QTemporaryDir home;
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), runtime}) != 0)
        QSKIP("chattr +i is not available here to make a folder read-only for every user");
    const auto unlock = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), runtime});
    });
    if (QFile(runtime + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        QSKIP("the immutable folder still takes files");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qputenv("XDG_CACHE_HOME", oldCache);
    });

    TempProgramDir program;
    RecordingBoxes boxes;
    bool windowSeen = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("PracticeWindow")) {
                windowSeen = true;
                w->close();
            }
    });
    closer.start(50);
    SingleInstanceGuard guard;
    QCOMPARE(runTrainer(guard), 0);
    QVERIFY(windowSeen);
    // Nothing went wrong: the one box is the course offered at a first start.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Question);
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("cache/picoram/picoram-TTypeForm.lock"))));
}

// `picoram --help` and `picoram --version` print and end, as --check does: no display
// to reach, no window, nothing written beside the program or in the runtime folder.
void TestApp::helpAndVersionNeedNoDisplay() {
    QFile cmake(QStringLiteral(PICORAM_SOURCE_DIR "/CMakeLists.txt"));
    QVERIFY(cmake.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch project =
        QRegularExpression(QStringLiteral("project\\(picoram [^)]*VERSION ([0-9.]+)")).match(cmake.readAll());
    QVERIFY(project.hasMatch());

    QTemporaryDir runtime;
    QTemporaryDir programDir;
    const QString program = programDir.filePath(QStringLiteral("picoram"));
    QVERIFY(QFile::copy(QStringLiteral(PICORAM_BINARY_DIR "/picoram"), program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(display));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("config")));
    const auto run = [&](const QString& option) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {option});
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
        }
        [&] {
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(p.readAllStandardError(), QByteArray());
        }();
        return QString::fromUtf8(p.readAllStandardOutput());
    };

    QCOMPARE(run(QStringLiteral("--version")), QStringLiteral("ピコラム Ver%1\n").arg(project.captured(1)));
    if (QTest::currentTestFailed()) return;
    const QString help = run(QStringLiteral("--help"));
    if (QTest::currentTestFailed()) return;
    QVERIFY2(help.startsWith(QStringLiteral("ピコラム：")), qPrintable(help));
    for (const char* command :
         {"  picoram\n", "  picoram --check [ファイル…]\n", "  picoram --help\n", "  picoram --version\n"})
        QVERIFY2(help.contains(QString::fromUtf8(command)), command);
    QCOMPARE(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picoram"});
    QCOMPARE(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
