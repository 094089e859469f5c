// Where the settings file lives and where question files are found, with real
// folders: a portable copy, a read-only one, an installed tree, a folder whose name is
// Shift-JIS bytes, and a program whose folder cannot be found. The settings cases run
// a real process (settings_probe) copied into the folder, as `nobody` when the tests
// run as root, since root may write into any folder.
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/plans/question_file.h"
#include "core/settings/ini_file.h"
#include "core/settings/platform.h"

namespace {

// Byte paths throughout, where test_files.h takes a QString: Qt cannot hold a name
// that is no UTF-8.
void writeBytesAt(const QByteArray& path, const QByteArray& bytes, mode_t mode = 0644) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::fchmod(fd, mode), 0);  // the mode asked for, whatever the umask
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

QByteArray readBytesAt(const QByteArray& path) {
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0) return out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, n);
    ::close(fd);
    return out;
}

bool present(const QByteArray& path) {
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// The bytes of a path written so that the shell makes them again.
QByteArray shellBytes(const QByteArray& path) {
    QByteArray out = "\"$(printf '";
    for (unsigned char c : path)
        out += "\\" + QByteArray::number(c, 8);
    return out + "')\"";
}

struct Run {
    int code = -1;
    QString path;
    int value = 0;
    QString output;
};

// Starts the probe copied to program, from the folder work; as nobody when asked.
Run runProbe(const QByteArray& program, const QString& work, bool asNobody, const QString& value = {}) {
    QProcess p;
    p.setWorkingDirectory(work);
    const QString script =
        QString::fromLatin1("exec " + shellBytes(program)) + (value.isEmpty() ? "" : " " + value);
    QStringList args{QStringLiteral("-c"), script};
    QString tool = QStringLiteral("sh");
    if (asNobody) {
        args.prepend(tool);
        args.prepend(QStringLiteral("--clear-groups"));
        args.prepend(QStringLiteral("--regid=65534"));
        args.prepend(QStringLiteral("--reuid=65534"));
        tool = QStringLiteral("setpriv");
    }
    p.start(tool, args);
    p.waitForFinished(20000);
    Run r;
    r.code = p.exitCode();
    r.output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    const QStringList lines = r.output.split(u'\n');
    if (r.code == 0 && lines.size() >= 2) {
        r.path = lines.at(0);
        r.value = lines.at(1).toInt();
    }
    return r;
}

}  // namespace

class TestSettingsPlace : public QObject {
    Q_OBJECT
    QTemporaryDir tmp_;
    QString config_, data_;

private slots:
    void init() {
        QVERIFY(tmp_.isValid() && QDir().mkpath(tmp_.path()));
        // nobody must reach the probe and the settings folder.
        QVERIFY(::chmod(QFile::encodeName(tmp_.path()).constData(), 0755) == 0);
        config_ = tmp_.filePath("config");
        data_ = tmp_.filePath("data");
        QVERIFY(QDir().mkpath(config_) && QDir().mkpath(data_) && QDir().mkpath(tmp_.filePath("work")));
        QVERIFY(::chmod(QFile::encodeName(config_).constData(), 0777) == 0);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_));
    }
    void cleanup() {
        Platform::setProgramFilePathForTesting(QString());
        // Read-only folders are made writable again so they can be removed.
        QProcess::execute(QStringLiteral("chmod"),
                          {QStringLiteral("-R"), QStringLiteral("u+w"), tmp_.path()});
        QDir(tmp_.path()).removeRecursively();
        QDir().mkpath(tmp_.path());
    }

    void settingsFile_data() {
        QTest::addColumn<QByteArray>("folder");  // the program's, below the temporary folder
        QTest::addColumn<bool>("installed");     // ../share/picoram beside it
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("already");         // a value in a settings file beside it, 0: none
        QTest::addColumn<bool>("besideProgram");  // where the settings are expected

        QTest::addRow("portable copy") << QByteArray("portable") << false << false << 0 << true;
        QTest::addRow("portable copy, its settings there")
            << QByteArray("portable") << false << false << 5 << true;
        QTest::addRow("read-only folder") << QByteArray("portable") << false << true << 0 << false;
        QTest::addRow("read-only folder, its settings there")
            << QByteArray("portable") << false << true << 5 << true;
        QTest::addRow("installed") << QByteArray("usr/bin") << true << false << 0 << false;
        QTest::addRow("installed, read-only") << QByteArray("usr/bin") << true << true << 0 << false;
        QTest::addRow("installed, settings beside it") << QByteArray("usr/bin") << true << false << 5 << true;
        QTest::addRow("Shift-JIS folder name")
            << QByteArray("\x83\x73\x83\x52\x83\x89\x83\x80") << false << false << 5 << true;
        QTest::addRow("Shift-JIS folder, read-only")
            << QByteArray("\x83\x73\x83\x52") << false << true << 0 << false;
    }

    // Each case writes a best time and starts again: the time is read back from the
    // same file, and nothing lands in the working folder.
    void settingsFile() {
        QFETCH(QByteArray, folder);
        QFETCH(bool, installed);
        QFETCH(bool, readOnly);
        QFETCH(int, already);
        QFETCH(bool, besideProgram);

        const QByteArray root = QFile::encodeName(tmp_.path()) + '/';
        const QByteArray dir = root + folder;
        QVERIFY(QDir().mkpath(tmp_.filePath("usr")));
        QVERIFY(::mkdir(dir.constData(), 0755) == 0);
        if (installed) QVERIFY(QDir().mkpath(tmp_.filePath("usr/share/picoram")));
        writeBytesAt(dir + "/picoram", readBytesAt(QFile::encodeName(QStringLiteral(SETTINGS_PROBE))), 0755);
        const QByteArray beside = dir + "/Picoram.ini";
        if (already) writeBytesAt(beside, "[Ranking]\nOneAbc_1=" + QByteArray::number(already) + "\n", 0666);
        if (readOnly) QVERIFY(::chmod(dir.constData(), 0555) == 0);
        const bool asNobody = readOnly && ::geteuid() == 0;
        const QString work = tmp_.filePath("work");
        const QString inConfig = config_ + "/picoram/Picoram.ini";
        const QString expected = besideProgram ? QFile::decodeName(beside) : inConfig;

        const Run first = runProbe(dir + "/picoram", work, asNobody);
        QCOMPARE(first.code, 0);
        QCOMPARE(first.path, expected);
        QCOMPARE(first.value, already);

        // A read-only folder's own file is written in place by the settings writer; only
        // the choice of the file is this test's concern there.
        if (!(readOnly && already)) {
            const Run saved = runProbe(dir + "/picoram", work, asNobody, QStringLiteral("42"));
            QVERIFY2(saved.code == 0, qPrintable(saved.output));
            const Run restarted = runProbe(dir + "/picoram", work, asNobody);
            QCOMPARE(restarted.path, expected);
            QCOMPARE(restarted.value, 42);
            const QByteArray file = besideProgram ? beside : QFile::encodeName(inConfig);
            QVERIFY(readBytesAt(file).contains("OneAbc_1=42"));
        }
        QCOMPARE(present(beside), besideProgram);
        QCOMPARE(QFileInfo::exists(inConfig), !besideProgram && !(readOnly && already));
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // A shared copy with its settings beside it, file and folder read-only: the learner's
    // own copy in the user's folder starts from that file, keeps every change, and is the
    // one read on later starts; the shared file stays as it was.
    void sharedReadOnlySettings() {
        const QByteArray dir = QFile::encodeName(tmp_.filePath("shared"));
        QVERIFY(::mkdir(dir.constData(), 0755) == 0);
        writeBytesAt(dir + "/picoram", readBytesAt(QFile::encodeName(QStringLiteral(SETTINGS_PROBE))), 0755);
        const QByteArray beside = dir + "/Picoram.ini";
        const QByteArray shared = "[Level]\nMode=2\n[Ranking]\nOneAbc_1=5\n";
        writeBytesAt(beside, shared, 0444);
        QVERIFY(::chmod(dir.constData(), 0555) == 0);
        const bool asNobody = ::geteuid() == 0;
        const QString work = tmp_.filePath("work");
        const QString own = config_ + "/picoram/Picoram.ini";

        const Run first = runProbe(dir + "/picoram", work, asNobody);
        QCOMPARE(first.code, 0);
        QCOMPARE(first.path, own);
        QCOMPARE(first.value, 5);
        const Run saved = runProbe(dir + "/picoram", work, asNobody, QStringLiteral("4"));
        QVERIFY2(saved.code == 0, qPrintable(saved.output));
        const Run restarted = runProbe(dir + "/picoram", work, asNobody);
        QCOMPARE(restarted.path, own);
        QCOMPARE(restarted.value, 4);
        const QByteArray kept = readBytesAt(QFile::encodeName(own));
        QVERIFY(kept.contains("OneAbc_1=4"));
        QVERIFY2(kept.contains("Mode=2"), kept.constData());  // the rest of the shared file came along
        QCOMPARE(readBytesAt(beside), shared);
        QCOMPARE(QDir(config_ + "/picoram").entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Picoram.ini"});
    }

    // No program file to go by: the settings go to the user's folder, made on the
    // first write, and never to the working folder.
    void programFolderUnknown() {
        Platform::forgetProgramFileForTesting();
        QVERIFY(Platform::programDir().isEmpty());
        const QString work = tmp_.filePath("work");
        const QString old = QDir::currentPath();
        QDir::setCurrent(work);
        IniFile ini;
        ini.setDefaultDir(ddApplication);
        ini.Loaded();
        QCOMPARE(ini.path(), config_ + "/picoram/Picoram.ini");
        ini.SaveInteger("Ranking", "OneAbc_1", 42);
        QDir::setCurrent(old);
        QCOMPARE(IniFile().LoadInteger("Ranking", "OneAbc_1", 0), 0);
        QCOMPARE(ini.LoadInteger("Ranking", "OneAbc_1", 0), 42);
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(Platform::questionFolders(), QStringList({QString(), data_ + "/picoram"}));
    }

    // The current folder, beside the program, the user's data folder, the installed one:
    // each file number from the first that has it.
    void questionFileOrder() {
        const QString bin = tmp_.filePath("usr/bin"), share = tmp_.filePath("usr/share/picoram");
        const QString mine = data_ + "/picoram", work = tmp_.filePath("work");
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(share) && QDir().mkpath(mine));
        Platform::setProgramFilePathForTesting(bin + "/picoram");
        const QList<QPair<int, QStringList>> files{{1, {work, bin, mine, share}},
                                                   {2, {bin, mine, share}},
                                                   {3, {mine, share}},
                                                   {4, {share}},
                                                   {5, {mine}}};
        for (const auto& [n, dirs] : files)
            for (const QString& d : dirs)
                writeBytesAt(QFile::encodeName(d + "/abc" + QString::number(n) + ".txt"), "a\n");
        const QString old = QDir::currentPath();
        QDir::setCurrent(work);
        const QStringList found = findQuestionFiles("abc", Platform::questionFolders());
        QDir::setCurrent(old);
        QCOMPARE(found, QStringList({"abc1.txt", bin + "/abc2.txt", mine + "/abc3.txt", share + "/abc4.txt",
                                     mine + "/abc5.txt"}));

        // A portable copy (no share/picoram beside it) looks in three places only.
        QVERIFY(QDir(tmp_.filePath("usr/share")).removeRecursively());
        QCOMPARE(Platform::questionFolders(), QStringList({QString(), bin, mine}));
        QVERIFY(Platform::helpPagePath().isEmpty());
        writeBytesAt(QFile::encodeName(bin + "/question_files.html"), "<html>");
        QCOMPARE(Platform::helpPagePath(), bin + "/question_files.html");
    }
};

QTEST_GUILESS_MAIN(TestSettingsPlace)
#include "tst_core_fault_settings_place.moc"
