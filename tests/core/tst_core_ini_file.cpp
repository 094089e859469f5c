/*
 * Checks how settings are read from and written to an INI file, down to the exact bytes left on
 * disk. Most tests put a prepared file into a temporary directory, point an IniFile at it through
 * setUp(), call one load or save and compare the result, the file or the raised PicoError. The
 * directory is shared by the whole class and emptied before each test or data row, and the program
 * path is overridden so that the default file lands inside it. Further tests cover the naming and
 * path rules, the number parser and the lower profile layer on their own.
 */
#include "core/settings/ini_file.h"
#include "core/settings/pico_error.h"
#include "core/settings/platform.h"
#include "core/settings/profile_file.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Hidden entries are listed too, so a leftover temporary file with a leading dot would be noticed.
// Sorting by name lets callers compare against a fixed list.
QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Comments (one in Shift-JIS), foreign lines, odd spacing and case, a second
// section of the same name, CRLF line ends.
const QByteArray kMixedFile =
    "; \x83\x73\x83\x52\x83\x89\x83\x80 settings\r\n"
    "foreign line before sections\r\n"
    "\r\n"
    "  [ Level ]  \r\n"
    "  MODE   =  2   \r\n"
    "note without equals\r\n"
    ";Mode=9\r\n"
    "\r\n"
    "[Other]\r\n"
    "Mode=7\r\n"
    "[level]\r\n"
    "Mode=5\r\n"
    "Late=8\r\n";

}  // namespace

class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Must equal the path the component derives from the program name set in init(): picoram gives
    // Picoram.ini. Tests write here directly and expect the component to find the file.
    QString iniPath_;

    // The component as the practice window sets it up, with the program in dir_.
    void setUp(IniFile& ini) {
        // Loaded() comes last, as the step after which a component without a file name has the
        // default one. A name assigned before setUp() is kept, which the path tests rely on.
        ini.setDefaultDir(ddApplication);
        ini.setFence(fnParenthesis);
        ini.Loaded();
    }

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees the files
    // of the one before.
    void init() {
        QVERIFY(dir_.isValid());
        for (const QString& e : entriesOf(dir_.path())) {
            QFileInfo fi(dir_.filePath(e));
            // QFile::remove does not delete directories, and some tests create them, so those are
            // removed with their contents.
            if (fi.isDir())
                QDir(fi.filePath()).removeRecursively();
            else
                QFile::remove(fi.filePath());
        }
        // Without this the default name and the application directory would follow the real test
        // program, and the tests would read and write beside it. cleanup() takes the override
        // back.
        Platform::setProgramFilePathForTesting(dir_.filePath("picoram"));
        iniPath_ = dir_.filePath("Picoram.ini");
    }
    void cleanup() { Platform::setProgramFilePathForTesting(QString()); }

    // The default is 1, so an expected 1 means the text was refused. No row here holds a valid 1
    // that could be mistaken for that.
    void loadInteger_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected");
        QTest::addRow("decimal") << QByteArray("3") << 3;
        QTest::addRow("0x hex") << QByteArray("0x4") << 4;
        QTest::addRow("0X hex") << QByteArray("0X1f") << 31;
        QTest::addRow("$ hex") << QByteArray("$4") << 4;
        QTest::addRow("x hex") << QByteArray("xA") << 10;
        QTest::addRow("X hex") << QByteArray("Xff") << 255;
        QTest::addRow("letters") << QByteArray("abc") << 1;
        QTest::addRow("digit then letter") << QByteArray("3a") << 1;
        QTest::addRow("empty") << QByteArray("") << 1;
        QTest::addRow("blanks only") << QByteArray("   ") << 1;
        QTest::addRow("blanks around") << QByteArray("  \t4 \t") << 4;
        // Only the first 2047 characters of a value are read.
        QTest::addRow("5 as character 2047") << QByteArray(2046, '0') + "5" << 5;
        QTest::addRow("5 as character 2048, cut off") << QByteArray(2047, '0') + "5" << 0;
        QTest::addRow("inner blank") << QByteArray("4 2") << 1;
        // A sign is accepted once and only before decimal digits; the rows below show that it is
        // refused before each of the hex prefixes.
        QTest::addRow("plus") << QByteArray("+7") << 7;
        QTest::addRow("minus") << QByteArray("-7") << -7;
        QTest::addRow("sign alone") << QByteArray("-") << 1;
        QTest::addRow("two signs") << QByteArray("--7") << 1;
        QTest::addRow("sign before $") << QByteArray("-$4") << 1;
        QTest::addRow("sign before x") << QByteArray("+x4") << 1;
        QTest::addRow("sign before 0x") << QByteArray("-0x4") << 1;
        QTest::addRow("leading zeros") << QByteArray("0004") << 4;
        QTest::addRow("0x alone") << QByteArray("0x") << 1;
        QTest::addRow("$ alone") << QByteArray("$") << 1;
        QTest::addRow("hex bad digit") << QByteArray("$4g") << 1;
        QTest::addRow("8 hex digits") << QByteArray("$7FFFFFFF") << 2147483647;
        // Eight hex digits fill 32 bits and are taken as a signed pattern, so $FFFFFFFF is -1 and
        // 0x80000000 the smallest int, while decimal numbers beyond the int range are refused.
        QTest::addRow("8 hex digits, top bit") << QByteArray("$FFFFFFFF") << -1;
        QTest::addRow("0x 8 digits") << QByteArray("0x80000000") << int(0x80000000u);
        QTest::addRow("9 hex digits") << QByteArray("$100000000") << 1;
        // The limit counts digits, not size: this would be 4, but nine digits are refused even
        // with leading zeros.
        QTest::addRow("9 hex digits, zero first") << QByteArray("$000000004") << 1;
        QTest::addRow("int max") << QByteArray("2147483647") << 2147483647;
        QTest::addRow("int max + 1") << QByteArray("2147483648") << 1;
        QTest::addRow("int min") << QByteArray("-2147483648") << int(-2147483647 - 1);
        QTest::addRow("int min - 1") << QByteArray("-2147483649") << 1;
        QTest::addRow("huge") << QByteArray("99999999999999999999") << 1;
        // The UTF-8 bytes of a full-width 3; only plain ASCII digits count.
        QTest::addRow("full-width digit") << QByteArray("\xEF\xBC\x93") << 1;
        // A matching pair of quotes is taken off before the number is parsed. A single quote mark
        // stays in the text and makes it invalid.
        QTest::addRow("double quotes") << QByteArray("\"3\"") << 3;
        QTest::addRow("single quotes") << QByteArray("'3'") << 3;
        QTest::addRow("unmatched quote") << QByteArray("\"3") << 1;
        QTest::addRow("decimal point") << QByteArray("3.0") << 1;
    }
    // [Level] Mode, read with the default 1, for the value text in the file.
    void loadInteger() {
        QFETCH(QByteArray, value);
        QFETCH(int, expected);
        writeBytes(iniPath_, "[Level]\nMode=" + value + "\n");
        IniFile ini;
        setUp(ini);
        QCOMPARE(ini.LoadInteger("Level", "Mode", 1), expected);
    }

    // Text handed to the parser directly, without the trimming of the file reader.
    void parseRawText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        // Blanks and tabs in front are skipped, but one behind the number makes it fail. Through a
        // file this difference does not show, as the reader trims both ends first.
        QTest::addRow("leading blanks") << QString("  12") << true << 12;
        QTest::addRow("leading tab") << QString("\t12") << true << 12;
        QTest::addRow("trailing blank") << QString("12 ") << false << 0;
        QTest::addRow("blanks before $") << QString("  $10") << true << 16;
        // Unlike $, the 0x prefix is recognised only at the very start: after a blank the 0 is
        // read as a decimal digit and the x then spoils the number.
        QTest::addRow("blanks before 0x") << QString(" 0x10") << false << 0;
        QTest::addRow("blank after sign") << QString("- 1") << false << 0;
        QTest::addRow("empty") << QString() << false << 0;
    }
    void parseRawText() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        int got = 0;
        QCOMPARE(IniFile::parseInteger(text, &got), ok);
        // The output is compared only on success, so the 0 in the failing rows is a filler and
        // promises nothing about what a failed parse leaves behind.
        if (ok) QCOMPARE(got, value);
    }

    void missingFileGivesDefaults() {
        IniFile ini;
        setUp(ini);
        QCOMPARE(ini.LoadInteger("Level", "Mode", 1), 1);
        QCOMPARE(ini.LoadInteger("SetDlg", "ActivePage", 3), 3);
        // Both defaults are tried, since a reader that returned one fixed value would pass with
        // either alone.
        QCOMPARE(ini.LoadBoolean("Key", "Mode", true), true);
        QCOMPARE(ini.LoadBoolean("Key", "Mode", false), false);
        QVERIFY(!QFile::exists(iniPath_));  // reading creates nothing
    }

    void loadBoolean_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        // Booleans are stored as integers, and anything other than 0 counts as true, negative
        // numbers included.
        QTest::addRow("2") << QByteArray("[Key]\nMode=2\n") << false << true;
        QTest::addRow("-1") << QByteArray("[Key]\nMode=-1\n") << false << true;
        QTest::addRow("1") << QByteArray("[Key]\nMode=1\n") << false << true;
        QTest::addRow("0") << QByteArray("[Key]\nMode=0\n") << true << false;
        QTest::addRow("missing, default true") << QByteArray("[Key]\n") << true << true;
        QTest::addRow("missing, default false") << QByteArray("[Key]\n") << false << false;
        // The word is not a number, so it does not turn the setting on; the answer stays at the
        // default false.
        QTest::addRow("word true") << QByteArray("[Key]\nMode=true\n") << false << false;
        QTest::addRow("empty value") << QByteArray("[Key]\nMode=\n") << true << true;
    }
    void loadBoolean() {
        QFETCH(QByteArray, file);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        writeBytes(iniPath_, file);
        IniFile ini;
        setUp(ini);
        QCOMPARE(ini.LoadBoolean("Key", "Mode", defaultValue), expected);
    }

    // The second save replaces the digit in place. The final load passes true as the default, so a
    // false can only come from the stored 0.
    void saveBooleanWritesDigits() {
        IniFile ini;
        setUp(ini);
        ini.SaveBoolean("Key", "Mode", true);
        QCOMPARE(readBytes(iniPath_), QByteArray("[Key]\nMode=1\n"));
        ini.SaveBoolean("Key", "Mode", false);
        QCOMPARE(readBytes(iniPath_), QByteArray("[Key]\nMode=0\n"));
        QVERIFY(!ini.LoadBoolean("Key", "Mode", true));
    }

    // All rows read kMixedFile with the default -1, a value it does not contain, so -1 means the
    // entry was not found. Names match whatever their case and the blanks around them.
    void lookup_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        QTest::addRow("spaced and upper-case in file") << "Level"
                                                       << "Mode" << 2;
        QTest::addRow("lower-case asked") << "level"
                                          << "mode" << 2;
        QTest::addRow("upper-case asked") << "LEVEL"
                                          << "MODE" << 2;
        QTest::addRow("other section") << "Other"
                                       << "Mode" << 7;
        // Only the first section of a name is searched. Late stands in the second [level], so it
        // is not found, and Mode is 2, not 5.
        QTest::addRow("only in the second [level]") << "Level"
                                                    << "Late" << -1;
        QTest::addRow("line without =") << "Level"
                                        << "note without equals" << -1;
        QTest::addRow("comment") << "Level"
                                 << ";Mode" << -1;
        QTest::addRow("missing section") << "Ranking"
                                         << "Mode" << -1;
        QTest::addRow("line before any section") << ""
                                                 << "foreign line before sections" << -1;
    }
    void lookup() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, expected);
        writeBytes(iniPath_, kMixedFile);
        IniFile ini;
        setUp(ini);
        QCOMPARE(ini.LoadInteger(section, key, -1), expected);
    }

    void lowerCaseNamesInFile() {
        writeBytes(iniPath_, "[level]\nmode=2\n");
        IniFile ini;
        setUp(ini);
        QCOMPARE(ini.LoadInteger("Level", "Mode", 1), 2);
        // The save finds the entry by the same case-blind match and keeps the file's own spelling
        // instead of adding a second [Level] or Mode.
        ini.SaveInteger("Level", "Mode", 3);
        QCOMPARE(readBytes(iniPath_), QByteArray("[level]\nmode=3\n"));
    }

    // Load and save must pick the same duplicate. If the save changed the second line, the next
    // load would still return the old value from the first.
    void duplicateKeyFirstCounts() {
        writeBytes(iniPath_, "[Level]\nMode=2\nmode=4\n");
        IniFile ini;
        setUp(ini);
        QCOMPARE(ini.LoadInteger("Level", "Mode", 1), 2);
        ini.SaveInteger("Level", "Mode", 3);
        QCOMPARE(readBytes(iniPath_), QByteArray("[Level]\nMode=3\nmode=4\n"));
    }

    // Every byte but the written entry survives; added lines take the file's line end.
    void write_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("after");

        QByteArray replaced = kMixedFile;
        // Only the digit differs: the blanks before the name, around the equals sign and after the
        // value stay as they were.
        replaced.replace("  MODE   =  2   \r\n", "  MODE   =  4   \r\n");
        QTest::addRow("replace, odd spacing kept") << true << kMixedFile << "level"
                                                   << "mode" << 4 << replaced;

        QByteArray added = kMixedFile;
        // The new line goes behind the last non-blank line of the first [Level], here a comment,
        // and in front of the blank line that separates it from [Other].
        added.replace(";Mode=9\r\n", ";Mode=9\r\nExtra=-12\r\n");
        QTest::addRow("new key at end of section") << true << kMixedFile << "Level"
                                                   << "Extra" << -12 << added;

        QTest::addRow("new section at end, CRLF")
            << true << kMixedFile << "Ranking"
            << "OneAbc_1" << 42 << kMixedFile + "[Ranking]\r\nOneAbc_1=42\r\n";

        // With no line end in the file to copy, a plain LF is used; the same holds for the empty
        // file and the lone comment below.
        QTest::addRow("missing file") << false << QByteArray() << "Level"
                                      << "Mode" << 3 << QByteArray("[Level]\nMode=3\n");
        QTest::addRow("empty file") << true << QByteArray() << "Level"
                                    << "Mode" << 3 << QByteArray("[Level]\nMode=3\n");
        QTest::addRow("no line end at all") << true << QByteArray("; c") << "Level"
                                            << "Mode" << 3 << QByteArray("; c\n[Level]\nMode=3\n");
        QTest::addRow("replace on last line without line end") << true << QByteArray("[Key]\nMode=0") << "Key"
                                                               << "Mode" << 1 << QByteArray("[Key]\nMode=1");
        // The added key takes over the missing line end: the old last line gains one and the new
        // last line has none. A new section, in the next row, does end with a line end.
        QTest::addRow("add after last line without line end")
            << true << QByteArray("[Key]\nMode=0") << "Key"
            << "Other" << 1 << QByteArray("[Key]\nMode=0\nOther=1");
        QTest::addRow("new section after last line without line end")
            << true << QByteArray("[Key]\nMode=0") << "New"
            << "A" << 1 << QByteArray("[Key]\nMode=0\n[New]\nA=1\n");
        // The key goes directly under the header, before the blank line, so it does not slip
        // towards [Level].
        QTest::addRow("empty section header only")
            << true << QByteArray("[Key]\r\n\r\n[Level]\r\n") << "Key"
            << "Mode" << 0 << QByteArray("[Key]\r\nMode=0\r\n\r\n[Level]\r\n");
        QTest::addRow("empty value filled") << true << QByteArray("[Key]\nMode=\n") << "Key"
                                            << "Mode" << 1 << QByteArray("[Key]\nMode=1\n");
        // Everything from the value to the end of the line is replaced, so the quotes and the
        // trailing remark go, while the blank after the equals sign stays.
        QTest::addRow("value with trailing text replaced")
            << true << QByteArray("[Key]\nMode = \"0\" ; why\n") << "Key"
            << "Mode" << 1 << QByteArray("[Key]\nMode = 1\n");
        // The mark must be passed over when the first line is read, or [Level] would not be
        // recognised and a second section would be appended.
        QTest::addRow("byte-order mark kept")
            << true << QByteArray("\xEF\xBB\xBF[Level]\r\nMode=2\r\n") << "Level"
            << "Mode" << 3 << QByteArray("\xEF\xBB\xBF[Level]\r\nMode=3\r\n");
        // Mode stands before any header here and so belongs to no section: it is left alone and a
        // new [Level] is added.
        QTest::addRow("byte-order mark, key on first line of no section")
            << true << QByteArray("\xEF\xBB\xBFMode=2\n") << "Level"
            << "Mode" << 3 << QByteArray("\xEF\xBB\xBFMode=2\n[Level]\nMode=3\n");
    }
    void write() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(QByteArray, after);
        // The missing-file row must not create the file, or it would repeat the empty-file case.
        if (exists) writeBytes(iniPath_, before);
        IniFile ini;
        setUp(ini);
        ini.SaveInteger(section, key, value);
        QCOMPARE(readBytes(iniPath_), after);
        // No row stores -99, so getting the value back proves that the entry can be found again
        // and that the default was not returned.
        QCOMPARE(ini.LoadInteger(section, key, -99), value);
        QCOMPARE(entriesOf(dir_.path()), QStringList{"Picoram.ini"});  // no temporary left
    }

    // A change made by someone else between two calls is seen: nothing is cached.
    void readsTheFileEachTime() {
        IniFile ini;
        setUp(ini);
        ini.SaveInteger("Ranking", "OneAbc_1", 50);
        writeBytes(iniPath_, "[Ranking]\nOneAbc_1=40\n");
        QCOMPARE(ini.LoadInteger("Ranking", "OneAbc_1", 0), 40);
        // The save works on the file as it is now. Writing back a remembered copy would turn the
        // 40 into the earlier 50.
        ini.SaveInteger("Ranking", "OneAbc_2", 45);
        QCOMPARE(readBytes(iniPath_), QByteArray("[Ranking]\nOneAbc_1=40\nOneAbc_2=45\n"));
    }

    // The directory and the last extension are dropped, the first letter is raised, the others are
    // lowered and .ini is added: /opt/x/TRAINER.EXE gives Trainer.ini.
    void defaultFileName_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("expected");
        QTest::addRow("upper") << "/opt/x/TRAINER.EXE"
                               << "Trainer.ini";
        QTest::addRow("mixed") << "/opt/x/Trainer.exe"
                               << "Trainer.ini";
        QTest::addRow("lower") << "/opt/x/trainer.exe"
                               << "Trainer.ini";
        QTest::addRow("digit inside") << "typing2.exe"
                                      << "Typing2.ini";
        QTest::addRow("no extension") << "/usr/bin/picoram"
                                      << "Picoram.ini";
        QTest::addRow("two dots") << "/a/my.app.exe"
                                  << "My.app.ini";
        // The extension is looked for in the last path part only; cutting at the dot of /a.b would
        // lose the program name.
        QTest::addRow("dot in directory only") << "/a.b/picoram"
                                               << "Picoram.ini";
        QTest::addRow("trailing dot") << "/a/picoram."
                                      << "Picoram.ini";
        // A dot at the very start belongs to the name and begins no extension, so nothing is cut.
        // The p after it is not raised, just as the letter after the digit in the next row is not.
        QTest::addRow("hidden name") << "/a/.picoram"
                                     << ".picoram.ini";
        QTest::addRow("starts with digit") << "/a/2TYPE"
                                           << "2type.ini";
        QTest::addRow("non-ASCII kept") << QString("/a/ÄBC.EXE") << QString("Äbc.ini");
    }
    void defaultFileName() {
        QFETCH(QString, program);
        QFETCH(QString, expected);
        QCOMPARE(IniFile::defaultFileName(program), expected);
    }

    void pathRules() {
        const QString programDir = dir_.path() + "/";
        IniFile ini;
        // A new component has a fence value but counts as unassigned until setFence is called, so
        // the flag has to be checked apart from the value.
        QVERIFY(ini.FenceUnassigned());
        QCOMPARE(ini.Fence(), fnNone);
        QCOMPARE(ini.DefaultDir(), ddApplication);
        setUp(ini);
        QVERIFY(!ini.FenceUnassigned());
        QCOMPARE(ini.Fence(), fnParenthesis);
        QCOMPARE(ini.FileName(), QString("Picoram.ini"));
        QCOMPARE(ini.path(), programDir + "Picoram.ini");

        // The path follows each change of rule, so one object can be switched about without
        // another Loaded().
        ini.setDefaultDir(ddNone);
        QCOMPARE(ini.path(), QString("Picoram.ini"));
        // ddWindows is the user's configuration folder here.
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // A failing QCOMPARE returns early, so the guard restores the variable on every way out. A
        // null value means it was not set, and then it is removed instead of set to an empty text.
        const auto restoreConfig = qScopeGuard([&] {
            if (oldConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        ini.setDefaultDir(ddWindows);
        QCOMPARE(ini.path(), dir_.filePath("config/Picoram.ini"));
        ini.setDefaultDir(ddApplication);
        QCOMPARE(ini.path(), programDir + "Picoram.ini");

        // A name with a directory part is used unchanged under every rule.
        ini.setFileName("/elsewhere/sub/Mine.INI");
        for (IniFileDir dir : {ddApplication, ddWindows, ddNone}) {
            ini.setDefaultDir(dir);
            QCOMPARE(ini.path(), QString("/elsewhere/sub/Mine.INI"));
        }
        ini.setFileName("rel/Mine.ini");
        QCOMPARE(ini.path(), QString("rel/Mine.ini"));

        // A name given beforehand is not replaced by the default one.
        IniFile named;
        // The name is set before setUp(), so Loaded() finds one already there. The bare name still
        // gets the program directory in front.
        named.setFileName("Other.ini");
        setUp(named);
        QCOMPARE(named.path(), programDir + "Other.ini");

        // Assigning the same fence still marks it assigned.
        IniFile fresh;
        fresh.setFence(fnNone);
        QVERIFY(!fresh.FenceUnassigned());
    }

    void ddNoneUsesCurrentDirectory() {
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        IniFile ini;
        ini.setDefaultDir(ddNone);
        ini.setFileName("Here.ini");
        ini.SaveInteger("Level", "Mode", 2);
        // The current directory belongs to the whole process, so it is put back before the
        // comparison, which could leave the function early.
        QDir::setCurrent(old);
        QCOMPARE(readBytes(dir_.filePath("Here.ini")), QByteArray("[Level]\nMode=2\n"));
    }

    // Three ways for a save to fail that do not depend on file permissions, so they also hold when
    // the tests run as root.
    void unwritable_data() {
        QTest::addColumn<QString>("fileName");  // relative to the temporary directory
        QTest::addRow("parent is a regular file") << "plain.txt/Picoram.ini";
        QTest::addRow("directory missing") << "missing/Picoram.ini";
        QTest::addRow("path is a directory") << "adir";
    }
    void unwritable() {
        QFETCH(QString, fileName);
        writeBytes(dir_.filePath("plain.txt"), "not a directory");
        QVERIFY(QDir(dir_.path()).mkdir("adir"));
        const QString path = dir_.filePath(fileName);
        IniFile ini;
        // Set before setUp() so that the default name does not replace it. As it has a directory
        // part, the ddApplication rule leaves it unchanged.
        ini.setFileName(path);
        setUp(ini);
        QCOMPARE(ini.path(), path);

        QCOMPARE(ini.LoadInteger("Level", "Mode", 1), 1);  // reading never fails
        const QString message = path + " に書き込めません";
        try {
            ini.SaveInteger("Level", "Mode", 2);
            // Reached only if the save returns normally; the test then fails instead of passing
            // without an exception.
            QFAIL("no error raised");
        } catch (const PicoError& e) {
            QCOMPARE(e.message(), message);
        }
        try {
            ini.SaveBoolean("Key", "Mode", true);
            QFAIL("no error raised");
        } catch (const PicoError& e) {
            QCOMPARE(e.message(), message);
        }
        // A failed save must leave nothing behind: the missing directory is not created and no
        // temporary file remains, here or inside adir.
        QCOMPARE(entriesOf(dir_.path()), (QStringList{"adir", "plain.txt"}));
        QVERIFY(entriesOf(dir_.filePath("adir")).isEmpty());
        QCOMPARE(readBytes(dir_.filePath("plain.txt")), QByteArray("not a directory"));
    }

    // The error names the full path even when the file was given by bare name.
    void unwritableBareNameGivesFullPath() {
        // A directory under the file's name makes the save fail although the parent directory can
        // be written to.
        QVERIFY(QDir(dir_.path()).mkdir("Blocked.ini"));
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        IniFile ini;
        ini.setDefaultDir(ddNone);
        ini.setFileName("Blocked.ini");
        QString message;
        try {
            ini.SaveInteger("Level", "Mode", 2);
        } catch (const PicoError& e) {
            message = e.message();
        }
        // The message is only collected in the handler and compared after the directory is
        // restored. If nothing was raised it is empty and the comparison fails.
        QDir::setCurrent(old);
        // The current directory is reported with symbolic links resolved, so the expected path
        // must be canonical too, or the test would fail where the temporary directory lies behind
        // a link.
        QCOMPARE(message, QDir(dir_.path()).canonicalPath() + "/Blocked.ini に書き込めません");
    }

#ifdef Q_OS_LINUX
    // A write that breaks off half-way (here: the file-size limit) leaves the old
    // file as it was and no temporary file beside it.
    void failedWriteKeepsOldFile() {
        // 15 bytes of settings and 20 lines of 39 bytes make 795 bytes, far above the 64 allowed
        // below, so rewriting the file has to break off.
        QByteArray old = "[Level]\nMode=2\n";
        for (int i = 0; i < 20; ++i)
            old += "; padding line to make the file longer\n";
        writeBytes(iniPath_, old);
        IniFile ini;
        setUp(ini);

        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process when the limit is hit. Ignored, it lets the write
        // fail with an error that the component can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = saved;
        // Only the soft limit is lowered. An unprivileged process could not raise the hard limit
        // again afterwards.
        limited.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        bool raised = false;
        try {
            ini.SaveInteger("Level", "Mode", 3);
        } catch (const PicoError& e) {
            raised = e.message() == iniPath_ + " に書き込めません";
        }
        // The limit applies to every file this process writes, a test log included, so it is
        // lifted before the checks can report anything.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(raised);
        QCOMPARE(readBytes(iniPath_), old);
        QCOMPARE(entriesOf(dir_.path()), QStringList{"Picoram.ini"});
        // The file still parses and holds the old 2, not the 3 of the failed save or the default
        // 1.
        QCOMPARE(ini.LoadInteger("Level", "Mode", 1), 2);
    }
#endif

    // The profile layer refuses what would break the file's lines.
    void refusesNamesThatBreakLines_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addRow("empty section") << ""
                                       << "Mode"
                                       << "1";
        // A lone blank counts as empty, since names are trimmed when read and it could not be
        // found again.
        QTest::addRow("empty key") << "Level"
                                   << " "
                                   << "1";
        // Written as it stands, this value would end its line and open a section [X].
        QTest::addRow("line break in value") << "Level"
                                             << "Mode"
                                             << "1\n[X]";
        QTest::addRow("CR in key") << "Level"
                                   << "Mo\rde"
                                   << "1";
        // The line would read Mo=de=1, which a reader splits at the first equals sign into the key
        // Mo.
        QTest::addRow("= in key") << "Level"
                                  << "Mo=de"
                                  << "1";
        QTest::addRow("] in section") << "Le]vel"
                                      << "Mode"
                                      << "1";
        QTest::addRow("key read as a comment") << "Level"
                                               << ";Mode"
                                               << "1";
        // Key and value together would form the line [Mode=], which looks like a section header.
        QTest::addRow("key read as a header") << "Level"
                                              << "[Mode"
                                              << "]";
        QTest::addRow("beyond Latin-1") << "Level"
                                        << "Mode" << QString("段");
    }
    void refusesNamesThatBreakLines() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeBytes(iniPath_, kMixedFile);
        // This layer reports a refusal by returning false, not by raising PicoError, and must do
        // so before touching the file.
        QVERIFY(!ProfileFile::writeString(iniPath_, section, key, value));
        QCOMPARE(readBytes(iniPath_), kMixedFile);
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_core_ini_file.moc"
