// Settings files that are not what they should be: a FIFO or a device in their
// place, a file too large to hold, links, a folder that takes no new files, and
// what killed writes leave behind. Nothing hangs, nothing is cut, nothing is lost.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include "../support/without_root_override.h"
#include "core/settings/ini_file.h"
#include "core/settings/pico_error.h"
#include "core/settings/profile_file.h"
#include "test_files.h"

namespace {

bool saves(IniFile& ini, int value) {
    try {
        ini.SaveInteger("Level", "Mode", value);
        return true;
    } catch (const PicoError&) {
        return false;
    }
}

void makeOld(const QString& path) {
    const struct utimbuf old = {::time(nullptr) - 3600, ::time(nullptr) - 3600};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &old), 0);
}

}  // namespace

class TestOddFiles : public QObject {
    Q_OBJECT
private slots:
    void notRegularFileReadsAsEmpty_data();
    void notRegularFileReadsAsEmpty();
    void largeFileReadUpToBoundAndNeverRewritten();
    void hugeSparseFileUnderMemoryLimit();
    void linksKeptAndCreated();
    void readOnlyFolderWritesInPlace();
    void staleTemporariesRemoved();
};

void TestOddFiles::notRegularFileReadsAsEmpty_data() {
    QTest::addColumn<QString>("kind");
    QTest::addRow("FIFO") << "fifo";
    QTest::addRow("link to /dev/zero") << "zero";
}

void TestOddFiles::notRegularFileReadsAsEmpty() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("Picoram.ini");
    const QByteArray name = QFile::encodeName(path);
    if (kind == "fifo")
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);

    IniFile ini;
    ini.setFileName(path);
    auto read = std::async(std::launch::async, [&] { return ini.LoadInteger("Level", "Mode", 1); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let a reader stuck in open() go, or the test would never end.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        QFAIL("reading the settings file hangs");
    }
    QCOMPARE(read.get(), 1);

    try {
        ini.SaveInteger("Level", "Mode", 2);
        QFAIL("a write into a non-file was not refused");
    } catch (const PicoError& e) {
        QCOMPARE(e.message(), path + " に書き込めません");
    }
    struct stat st = {};
    QCOMPARE(::stat(name.constData(), &st), 0);
    QVERIFY(kind == "fifo" ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"Picoram.ini"});
}

// A key beyond the bound is not seen, and the file is never rewritten shorter.
void TestOddFiles::largeFileReadUpToBoundAndNeverRewritten() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Picoram.ini");
    QByteArray bytes = "[Level]\nMode=3\n";
    const QByteArray filler = "; a comment line that someone pasted a great many times\n";
    while (bytes.size() < ProfileFile::kMaxFileBytes - 8)
        bytes += filler;
    bytes += "[Key]\nMode=0\n";  // straddles the bound
    writeBytes(path, bytes);
    IniFile ini;
    ini.setFileName(path);
    QCOMPARE(ini.LoadInteger("Level", "Mode", 1), 3);
    QCOMPARE(ini.LoadBoolean("Key", "Mode", true), true);
    QVERIFY(!saves(ini, 2));
    QCOMPARE(readBytes(path), bytes);
}

// 64 GB of holes under a memory limit: read quickly up to the bound, no bad_alloc.
void TestOddFiles::hugeSparseFileUnderMemoryLimit() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than the limit allows");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath("Picoram.ini");
    writeBytes(path, "[Level]\nMode=4\n");
    if (!QFile::resize(path, qint64(64) << 30)) QSKIP("the file system takes no 64 GB sparse file");

    const pid_t child = ::fork();
    if (child == 0) {
        struct rlimit limit = {};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = 1024ul << 20;
        ::setrlimit(RLIMIT_AS, &limit);
        int code = 0;
        try {
            IniFile ini;
            ini.setFileName(path);
            code = ini.LoadInteger("Level", "Mode", 1);
        } catch (const std::bad_alloc&) {
            code = 100;
        }
        ::_exit(code);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 4);
    QCOMPARE(QFileInfo(path).size(), qint64(64) << 30);
}

void TestOddFiles::linksKeptAndCreated() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString target = dir.filePath("real/settings.ini");
    const QString path = dir.filePath("Picoram.ini");
    IniFile ini;
    ini.setFileName(path);

    // A link to a file not yet there: the write creates that file.
    QVERIFY(QFile::link("real/settings.ini", path));
    QVERIFY(saves(ini, 2));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("[Level]\nMode=2\n"));
    QVERIFY(saves(ini, 3));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(ini.LoadInteger("Level", "Mode", 1), 3);

    // A hard link: both names still name the one file after the write.
    const QString other = dir.filePath("backup.ini");
    QVERIFY(QFile::remove(path));
    writeBytes(path, "[Level]\nMode=1\n");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    QVERIFY(saves(ini, 4));
    QCOMPARE(readBytes(other), QByteArray("[Level]\nMode=4\n"));
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(int(st.st_nlink), 2);
}

// A folder the user may not write, holding a settings file the user may: the file
// is kept up to date in place. A write past the size limit still leaves it whole.
void TestOddFiles::readOnlyFolderWritesInPlace() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("program");
    QVERIFY(QDir(dir.path()).mkdir("program"));
    const QString path = folder + "/Picoram.ini";
    const QByteArray old = "; mine\n[Level]\nMode=1\n";
    writeBytes(path, old);
    QVERIFY(
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
    IniFile ini;
    ini.setFileName(path);
    IniFile missing;
    missing.setFileName(folder + "/Other.ini");
    {
        WithoutRootOverride asUser;
        if (QFile(folder + "/probe").open(QIODevice::WriteOnly))
            QSKIP("this user writes into read-only folders");

        QVERIFY(saves(ini, 3));
        QCOMPARE(readBytes(path), QByteArray("; mine\n[Level]\nMode=3\n"));
        QVERIFY(saves(ini, 12));  // longer
        QVERIFY(saves(ini, 2));   // shorter again
        QCOMPARE(readBytes(path), QByteArray("; mine\n[Level]\nMode=2\n"));
        QVERIFY(!saves(missing, 2));  // no new file in such a folder

        struct rlimit saved = {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = saved;
        limited.rlim_cur = rlim_t(QFileInfo(path).size());
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool grew = saves(ini, 123456);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!grew);
        QCOMPARE(readBytes(path), QByteArray("; mine\n[Level]\nMode=2\n"));
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Picoram.ini"});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestOddFiles::staleTemporariesRemoved() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Picoram.ini");
    writeBytes(path, "[Level]\nMode=2\n");
    const QStringList old = {"Picoram.ini.Ab12Cd", "Picoram.ini.bak", "Picoram.ini.Ab12Cde",
                             "Other.ini.Qw12Er"};
    for (const QString& name : old) {
        writeBytes(dir.filePath(name), "[Level]\nMode=");
        makeOld(dir.filePath(name));
    }
    writeBytes(dir.filePath("Picoram.ini.Xy34Zw"), "[Level]\n");  // a write under way elsewhere
    ProfileFile::removeStaleTemporaries(path);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"Other.ini.Qw12Er", "Picoram.ini", "Picoram.ini.Ab12Cde", "Picoram.ini.Xy34Zw",
                          "Picoram.ini.bak"}));
    QCOMPARE(readBytes(path), QByteArray("[Level]\nMode=2\n"));
}

QTEST_GUILESS_MAIN(TestOddFiles)
#include "tst_core_fault_odd_files.moc"
