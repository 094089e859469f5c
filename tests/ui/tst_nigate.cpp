// にがて練習 from the windows: F3 and the record window start a drill on the weak keys
// the record keeps, it is written as its own kind with each key's time, never ranked,
// and its end tells how the keys went.
#include <QComboBox>
#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QtTest>
#include <optional>

#include "core/plans/level_table.h"
#include "core/record/record_store.h"
#include "core/record/record_writer.h"
#include "core/settings/settings_map.h"
#include "ui/record/keyboard_heat.h"
#include "ui/record/record_dialog.h"
#include "drill_keys.h"
#include "record_fixture.h"
#include "record_window_hook.h"
#include "without_root_override.h"

using namespace drill;

namespace {

const QDateTime Noon(QDate(2026, 5, 11), QTime(12, 0));
constexpr qint64 KeyMs = 300;  // every key of a test drill takes this long

// `count` single-key drills of the mode in the record, each missing `missed` once (with
// `instead` pressed) when given: a record with one weak key.
void writeDrills(const TempProgramDir& dir, InputMode mode, int count, const QString& missed = {},
                 const QString& instead = {}) {
    RecordStore store(dir.recordPath());
    QVERIFY2(store.open(), qPrintable(store.errorText()));
    for (int i = 0; i < count; ++i) {
        QList<std::pair<QString, QString>> misses;
        if (!missed.isEmpty()) misses = {{missed, instead}};
        QVERIFY(store.add(recordfixture::singleKeyDrill(Noon.addSecs(60 * i), mode, 50, misses)));
    }
}

// The learner's key clock: each look at it is KeyMs later.
void steadyKeys(PracticeWindow& form) {
    form.session().setKeyClockForTesting([t = qint64(0)]() mutable { return t += KeyMs; });
}

// Types the drill running to its end and through the result sequence; the questions asked.
QStringList typeThrough(PracticeWindow& form) {
    QStringList asked;
    for (int n = 0; n < 100 && !ui(form).EndTimer->isActive(); ++n) {
        if (form.session().mode() == InputMode::Romaji) {
            asked << lineText(form);
            // A copy: the guide changes with each key.
            const QString spelling = form.session().display().guideRest;
            typeKeys(form, spelling);
            continue;
        }
        asked << ui(form).WL[8]->text();
        typeExpected(form);
    }
    [&] { QVERIFY(ui(form).EndTimer->isActive()); }();
    tickEndTimer(form, 12);
    [&] { QVERIFY(form.session().waitingForStart()); }();
    // The record is written, then the report told.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return asked;
}

// Another program's connection to the record, for as long as it lives.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        d.setDatabaseName(path);
        QVERIFY(d.open());
    }
    ~OtherProgram() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    bool exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        return q.exec(sql);
    }

private:
    QString name_ = QStringLiteral("other-program");
};

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestNigate : public QObject {
    Q_OBJECT
private slots:
    void tooLittleRecordOffersTheNormalDrill_data();
    void tooLittleRecordOffersTheNormalDrill();
    void weakDrillOnTheFocus_data();
    void weakDrillOnTheFocus();
    void romajiWordsOnAKeyClicked();
    void romajiWordsWithoutAKanaFile();
    void romajiOverAnUnusableFileDoesNotStart();
    void noteBesideTheGuide_data();
    void noteBesideTheGuide();
    void aKeyClickedIsTheKeyReported();
    void aRecordThatCannotBeUsed_data();
    void aRecordThatCannotBeUsed();
    void aRecordBrokenInside();
    void fromTheRecordWindow();
};

void TestNigate::tooLittleRecordOffersTheNormalDrill_data() {
    QTest::addColumn<int>("drills");
    QTest::addColumn<QString>("missed");
    QTest::addColumn<QString>("told");
    QTest::addRow("no record")
        << 0 << QString() << "にがて練習には、あと8回の練習のきろくがいります。ふつうの練習をしましょう。";
    QTest::addRow("three drills")
        << 3 << QString() << "にがて練習には、あと5回の練習のきろくがいります。ふつうの練習をしましょう。";
    QTest::addRow("nothing weak") << 10 << QString()
                                  << "いまは、にがてなキーがありません。ふつうの練習をしましょう。";
}

void TestNigate::tooLittleRecordOffersTheNormalDrill() {
    QFETCH(int, drills);
    QFETCH(QString, missed);
    QFETCH(QString, told);
    RecordingBoxes boxes;
    TempProgramDir dir;
    if (drills > 0)
        writeDrills(dir, missed.isEmpty() ? InputMode::Alphanumeric : InputMode::Kana, drills, missed);
    auto form = openAt(dir, 0, InputMode::Alphanumeric);
    typeKey(*form, Qt::Key_F3, QString());
    QCOMPARE(boxes.texts(), QStringList{told});
    // OK, and Space starts the drill of the level.
    QVERIFY(form->session().waitingForStart());
    QVERIFY(ui(*form).MainPanel->hasFocus());
    space(*form);
    QVERIFY(!form->session().isWeakDrill());
    QCOMPARE(ui(*form).WL[8]->text(), QStringLiteral("A"));
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/46"));
}

void TestNigate::weakDrillOnTheFocus_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("weak");
    QTest::addColumn<QString>("instead");
    QTest::addRow("英数") << InputMode::Alphanumeric << "Q"
                          << "W";
    QTest::addRow("カナ") << InputMode::Kana << "た"
                          << "ち";
}

void TestNigate::weakDrillOnTheFocus() {
    QFETCH(InputMode, mode);
    QFETCH(QString, weak);
    QFETCH(QString, instead);
    RecordingBoxes boxes;
    TempProgramDir dir;
    writeDrills(dir, mode, 10, weak, instead);
    auto form = openAt(dir, 1, mode);
    const QByteArray settings = dir.settings();
    const LevelDisplay level = form->session().display().level;
    steadyKeys(*form);

    typeKey(*form, Qt::Key_F3, QString());
    QVERIFY(boxes.texts().isEmpty());
    QVERIFY(form->session().isWeakDrill());
    QCOMPARE(form->session().display().note, QStringLiteral("にがて練習（%1）").arg(weak));
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/40"));
    const QStringList asked = typeThrough(*form);
    QCOMPARE(asked.size(), 40);
    QCOMPARE(asked.count(weak), 20);

    // Its own kind in the record, every key timed; no best time, lamp or level moved.
    QCOMPARE(dir.settings(), settings);
    QCOMPARE(form->session().display().level, level);
    QCOMPARE(ui(*form).KazuLabel->text(), questionCount(1, mode));
    RecordStore store(dir.recordPath());
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    const DrillRow last = store.lastDrills(1).value(0);
    QVERIFY(last.weak);
    QVERIFY(!last.ranked);
    QCOMPARE(last.level, 0);
    QCOMPARE(last.mode, mode);
    const QList<KeyTally> keys = store.keysOf(last.id);
    for (const KeyTally& k : keys) {
        QCOMPARE(k.timed, k.asked);
        QCOMPARE(k.totalMs, KeyMs * k.asked);
    }

    // The end says how the key went: it was missed every other press, and now never.
    QCOMPARE(boxes.texts().size(), 1);
    const QString report = boxes.texts().value(0);
    QVERIFY2(report.startsWith(QStringLiteral("にがてキーの結果\n%1：まちがい 50%→").arg(weak)),
             qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("0.30秒　よくなりました")), qPrintable(report));
    QVERIFY(form->session().waitingForStart());
}

// A key clicked on the letter keyboard in romaji: words of kana typed with it.
void TestNigate::romajiWordsOnAKeyClicked() {
    RecordingBoxes boxes;
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Romaji, QStringLiteral("かさ\r\nかさ\r\nねこ\r\nねこ\r\nすし\r\nすし\r\n"));
    writeDrills(dir, InputMode::Romaji, 10);
    auto form = openAt(dir, 0, InputMode::Alphanumeric);
    steadyKeys(*form);

    RecordWindowHook hook([](RecordDialog& f) {
        f.RecordTabs->setCurrentWidget(f.WeakSheet);
        f.LetterModeBox->setCurrentIndex(f.LetterModeBox->findData(int(InputMode::Romaji)));
        const QRect k = keyRectsFor(InputMode::Alphanumeric, QStringLiteral("K")).value(0);
        f.PeriodBox->setCurrentIndex(RecordDialog::All);
        QTest::mouseClick(f.Keyboards[0], Qt::LeftButton, {}, k.center());
    });
    typeKey(*form, Qt::Key_F2, QString());
    QCOMPARE(hook.opened, 1);
    QCOMPARE(form->session().mode(), InputMode::Romaji);
    QCOMPARE(form->session().display().note, QStringLiteral("にがて練習（K）"));
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/30"));
    const QStringList asked = typeThrough(*form);
    QCOMPARE(asked.size(), 30);
    for (const QString& word : asked)
        QVERIFY2(word.contains(QRegularExpression(QStringLiteral("[かきくけこ]"))), qPrintable(word));
    QVERIFY(asked.contains(QStringLiteral("かさ")));
    QVERIFY(!asked.contains(QStringLiteral("すし")));

    RecordStore store(dir.recordPath());
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    const DrillRow last = store.lastDrills(1).value(0);
    QVERIFY(last.weak);
    QCOMPARE(last.mode, InputMode::Romaji);
    const QList<KeyTally> keys = store.keysOf(last.id);
    const auto k = std::find_if(keys.begin(), keys.end(), [](const KeyTally& t) { return t.key == u"K"; });
    QVERIFY(k != keys.end());
    QVERIFY(k->asked >= 30);
    QCOMPARE(k->totalMs, KeyMs * k->timed);
    // K was not in the focus, yet it was practised: the report is of K alone (its
    // presses before were untimed).
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral("にがてキーの結果\nK：まちがい 0%→0%、0.30秒　かわりません")});
}

// The report is of the keys practised, not of the record's focus: A is slow (0.60 s
// against 0.30 s) but Z, B, M and N, missed every other press, fill the focus.
void TestNigate::aKeyClickedIsTheKeyReported() {
    RecordingBoxes boxes;
    TempProgramDir dir;
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        QList<recordfixture::KeySpec> keys{
            {"A", 1, 0, 600}, {"S", 1, 0, 300}, {"D", 1, 0, 300}, {"F", 1, 0, 300}, {"G", 1, 0, 300}};
        for (const char* k : {"Z", "B", "M", "N"})
            keys.append({QString::fromLatin1(k), 1, 1, 300});
        for (int i = 0; i < 10; ++i)
            QVERIFY(store.add(recordfixture::keyDrill(Noon.addSecs(60 * i), InputMode::Alphanumeric, keys)));
        QStringList focus;
        for (const FocusKey& k : store.focus(InputMode::Alphanumeric))
            focus << k.key;
        focus.sort();
        QCOMPARE(focus, (QStringList{"B", "M", "N", "Z"}));
    }
    auto form = openAt(dir, 0, InputMode::Alphanumeric);
    steadyKeys(*form);

    RecordWindowHook hook([](RecordDialog& f) {
        f.RecordTabs->setCurrentWidget(f.WeakSheet);
        f.PeriodBox->setCurrentIndex(RecordDialog::All);
        const QRect a = keyRectsFor(InputMode::Alphanumeric, QStringLiteral("A")).value(0);
        QTest::mouseClick(f.Keyboards[0], Qt::LeftButton, {}, a.center());
    });
    typeKey(*form, Qt::Key_F2, QString());
    QCOMPARE(hook.opened, 1);
    QCOMPARE(form->session().display().note, QStringLiteral("にがて練習（A）"));
    const QStringList asked = typeThrough(*form);
    QCOMPARE(asked.count(QStringLiteral("A")), 20);
    // Twenty presses at 0.30 s now against ten at 0.60 s, weighed by age: 0.33 s.
    QCOMPARE(
        boxes.texts(),
        QStringList{QStringLiteral("にがてキーの結果\nA：まちがい 0%→0%、0.60秒→0.33秒　よくなりました")});

    // F3 then practises the focus, and reports on it.
    boxes.boxes.clear();
    typeKey(*form, Qt::Key_F3, QString());
    const QString note = form->session().display().note;
    QVERIFY2(note.startsWith(QStringLiteral("にがて練習（")) && note.endsWith(u'）'), qPrintable(note));
    QStringList practised = note.mid(6, note.size() - 7).split(u'・');
    practised.sort();
    QCOMPARE(practised, (QStringList{"B", "M", "N", "Z"}));
    typeThrough(*form);
    const QStringList lines = boxes.texts().value(0).split(u'\n');
    QCOMPARE(lines.size(), 5);
    QStringList reported;
    for (const QString& line : lines.mid(1))
        reported << line.section(u'：', 0, 0);
    reported.sort();
    QCOMPARE(reported, (QStringList{"B", "M", "N", "Z"}));
}

void TestNigate::aRecordThatCannotBeUsed_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("told");  // after the path; empty: the record is read
    QTest::newRow("garbage") << "garbage"
                             << " が壊れています。";
    QTest::newRow("cut short") << "cut"
                               << " が壊れています。";
    QTest::newRow("read-only file") << "readonly" << QString();
    QTest::newRow("read-only file and folder") << "readonly folder"
                                               << " を読めません。";
    QTest::newRow("locked by another program") << "locked"
                                               << " は、ほかのプログラムが使っているため読めません。";
    QTest::newRow("newer schema") << "newer"
                                  << " は、新しい版のピコラムで作られています。";
}

// A record of fifteen drills with Z weak, made unusable: F3 and the record window say
// at once what is wrong and where, the file stays as it was, and the usual drill starts.
void TestNigate::aRecordThatCannotBeUsed() {
    QFETCH(QString, obstacle);
    QFETCH(QString, told);
    RecordingBoxes boxes;
    TempProgramDir dir;
    const QString path = dir.recordPath();
    writeDrills(dir, InputMode::Alphanumeric, 15, QStringLiteral("Z"), QStringLiteral("X"));
    const QString folder = QFileInfo(path).absolutePath();
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    std::optional<WithoutRootOverride> asUser;
    std::optional<OtherProgram> other;
    if (obstacle == QLatin1String("garbage")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes(20000, Qt::Uninitialized);
        QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        f.write(bytes);
    } else if (obstacle == QLatin1String("cut")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() * 2 / 3));
    } else if (obstacle.startsWith(QLatin1String("readonly"))) {
        QFile::setPermissions(path, QFile::ReadOwner);
        if (obstacle.endsWith(QLatin1String("folder")))
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        asUser.emplace();
        if (QFile(path).open(QIODevice::ReadWrite)) QSKIP("this user writes read-only files");
    } else if (obstacle == QLatin1String("locked")) {
        // Exclusive, as a program that shares nothing: even reading must wait for it.
        other.emplace(path);
        QVERIFY(other->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(other->exec(QStringLiteral("CREATE TABLE held (x)")));
    } else if (obstacle == QLatin1String("newer")) {
        OtherProgram newer(path);
        QVERIFY(newer.exec(QStringLiteral("PRAGMA user_version = %1").arg(RecordStore::SchemaVersion + 1)));
    }
    const QByteArray before = bytesOf(path);
    const QString where = QStringLiteral("きろくのファイル ") + path;
    auto form = openAt(dir, 0, InputMode::Alphanumeric);

    // Loosely timed: only a wait of seconds is caught here.
    QElapsedTimer clock;
    clock.start();
    typeKey(*form, Qt::Key_F3, QString());
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    if (told.isEmpty()) {
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(form->session().display().note, QStringLiteral("にがて練習（Z）"));
        form->restart();
    } else {
        QCOMPARE(boxes.texts(),
                 QStringList{where + told +
                             QStringLiteral("\nにがて練習は、きろくを使うので、いまはできません。"
                                            "ふつうの練習をしましょう。")});
        QVERIFY(ui(*form).MainPanel->hasFocus());
    }
    QVERIFY(form->session().waitingForStart());

    QString shown;
    RecordWindowHook hook([&](RecordDialog& f) {
        shown =
            f.Pages->currentWidget() == f.EmptyLabel ? f.EmptyLabel->text() : QStringLiteral("the record");
        f.CloseBtn->click();
    });
    clock.restart();
    typeKey(*form, Qt::Key_F2, QString());
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(hook.opened, 1);
    QCOMPARE(shown, told.isEmpty() ? QStringLiteral("the record")
                                   : where + told + QStringLiteral("\n練習はこのまま続けられます。"));

    space(*form);
    QVERIFY(!form->session().isWeakDrill());
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/46"));
    other.reset();
    QCOMPARE(bytesOf(path), before);
}

// Opened, then found broken as the drills are read: still no "8 more drills".
void TestNigate::aRecordBrokenInside() {
    RecordingBoxes boxes;
    TempProgramDir dir;
    const QString path = dir.recordPath();
    writeDrills(dir, InputMode::Alphanumeric, 15, QStringLiteral("Z"), QStringLiteral("X"));
    {
        // Every page but the first two, where the tables are named, overwritten.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        for (qint64 at = 2 * 4096; at < f.size(); at += 4096) {
            QByteArray page(4096, Qt::Uninitialized);
            QRandomGenerator(quint32(at)).fillRange(reinterpret_cast<quint32*>(page.data()), page.size() / 4);
            f.seek(at);
            f.write(page);
        }
    }
    auto form = openAt(dir, 0, InputMode::Alphanumeric);
    typeKey(*form, Qt::Key_F3, QString());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("きろくのファイル ") + path +
                                        QStringLiteral(" が壊れています。\nにがて練習は、きろくを使うので、"
                                                       "いまはできません。ふつうの練習をしましょう。")});
    QVERIFY(form->session().waitingForStart());

    // The record window says the same, never that there is no record yet.
    QString shown;
    RecordWindowHook hook([&](RecordDialog& f) {
        shown =
            f.Pages->currentWidget() == f.EmptyLabel ? f.EmptyLabel->text() : QStringLiteral("the record");
        f.CloseBtn->click();
    });
    typeKey(*form, Qt::Key_F2, QString());
    QCOMPARE(hook.opened, 1);
    QCOMPARE(shown, QStringLiteral("きろくのファイル ") + path +
                        QStringLiteral(" が壊れています。\n練習はこのまま続けられます。"));
}

// No kana question file anywhere: F3 in romaji still plays にがて練習, on words built
// around the kana typed with the focus key, and keeps it as such.
void TestNigate::romajiWordsWithoutAKanaFile() {
    RecordingBoxes boxes;
    TempProgramDir dir;
    writeDrills(dir, InputMode::Romaji, 10, QStringLiteral("K"), QStringLiteral("J"));
    auto form = openAt(dir, 0, InputMode::Romaji);
    const QByteArray settings = dir.settings();
    steadyKeys(*form);

    typeKey(*form, Qt::Key_F3, QString());
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QVERIFY(form->session().isWeakDrill());
    QCOMPARE(form->session().display().note, QStringLiteral("にがて練習（K）"));
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/30"));
    const QStringList asked = typeThrough(*form);
    QCOMPARE(asked.size(), 30);
    for (const QString& word : asked)
        QVERIFY2(word.contains(QRegularExpression(QStringLiteral("[かきくけこ]"))), qPrintable(word));

    QCOMPARE(dir.settings(), settings);
    RecordStore store(dir.recordPath());
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    const DrillRow last = store.lastDrills(1).value(0);
    QVERIFY(last.weak);
    QVERIFY(!last.ranked);
    QCOMPARE(last.mode, InputMode::Romaji);
}

// A kana file that cannot serve: F3 names it, says the drill cannot start and stays
// idle, with nothing played or recorded.
void TestNigate::romajiOverAnUnusableFileDoesNotStart() {
    RecordingBoxes boxes;
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Romaji, QStringLiteral("漢字"));
    writeDrills(dir, InputMode::Romaji, 10, QStringLiteral("K"), QStringLiteral("J"));
    auto form = openAt(dir, 0, InputMode::Romaji);

    typeKey(*form, Qt::Key_F3, QString());
    QCOMPARE(boxes.texts().size(), 2);
    QVERIFY2(boxes.texts().value(0).startsWith(QStringLiteral("問題ファイルが正常ではありません。\nkana")),
             qPrintable(boxes.texts().value(0)));
    QCOMPARE(boxes.texts().value(1), QStringLiteral("練習がはじめられません。"));
    QVERIFY(form->session().waitingForStart());
    QVERIFY(!form->session().isWeakDrill());
    QCOMPARE(lineText(*form), QStringLiteral("スペースキーで、練習スタート"));
    QVERIFY(form->session().display().note.isEmpty());
    RecordStore store(dir.recordPath());
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    QCOMPARE(store.lastDrills(20).size(), 10);
}

// The drill's note and, in romaji, the spelling guide under the line: both in sight,
// neither over the other nor over the line, nor under the miss mark; the note under the
// line as before where no guide is.
void TestNigate::noteBesideTheGuide_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("weak");
    QTest::addColumn<QString>("line");   // the first question
    QTest::addColumn<QString>("guide");  // empty: none
    QTest::addColumn<QString>("miss");   // a key that misses it
    QTest::addRow("ローマ字") << InputMode::Romaji << "K"
                              << "がっこう"
                              << "gakkou"
                              << "q";
    QTest::addRow("カナ, no guide") << InputMode::Kana << "た" << QString() << QString() << QString();
}

void TestNigate::noteBesideTheGuide() {
    QFETCH(InputMode, mode);
    QFETCH(QString, weak);
    QFETCH(QString, line);
    QFETCH(QString, guide);
    QFETCH(QString, miss);
    RecordingBoxes boxes;
    TempProgramDir dir;
    writeWordFile(dir, mode, QStringLiteral("がっこう\r\n"));
    writeDrills(dir, mode, 10, weak, QStringLiteral("L"));
    auto form = openAt(dir, 2, mode);
    typeKey(*form, Qt::Key_F3, QString());
    QVERIFY(form->session().isWeakDrill());
    const FormView v = ui(*form);
    const QLabel* noteLabel = form->findChild<QLabel*>(QStringLiteral("NoteLabel"));
    QVERIFY(noteLabel);
    const QString note = QStringLiteral("にがて練習（%1）").arg(weak);
    QVERIFY(noteLabel->isVisible());
    QCOMPARE(noteLabel->text(), note);
    const QRect noteBox = noteLabel->geometry();
    const QRect questionLine = v.WL[1]->geometry().united(v.WL[16]->geometry());
    snapshot(*form, QStringLiteral("nigate_note_%1").arg(int(mode)));
    if (guide.isEmpty()) {
        QVERIFY(!v.RomajiGuide->isVisible());
        QCOMPARE(noteBox, QRect(2, 66, 463, 20));
        QCOMPARE(noteLabel->alignment(), Qt::AlignCenter);
        return;
    }
    QCOMPARE(lineText(*form), line);
    QVERIFY(v.RomajiGuide->isVisible());
    QTextDocument shown;
    shown.setHtml(v.RomajiGuide->text());
    QCOMPARE(shown.toPlainText(), guide);
    QVERIFY(!noteBox.intersects(v.RomajiGuide->geometry()));
    QVERIFY(!noteBox.intersects(questionLine));
    QVERIFY(v.MainPanel->rect().contains(noteBox));
    // All of the note's text in its box: the widest focus of four letters too.
    const QFontMetrics metrics(noteLabel->font());
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("にがて練習（W・W・W・W）")) <= noteBox.width());
    QVERIFY(noteLabel->alignment() & Qt::AlignRight);

    typeKeys(*form, miss);
    QCOMPARE(v.MissLabel->text(), QStringLiteral("1"));
    QVERIFY(v.MatigaeLabel->isVisible());
    QVERIFY(!v.MatigaeLabel->geometry().intersects(noteBox));
    QVERIFY(!v.MatigaeLabel->geometry().intersects(v.RomajiGuide->geometry()));
    QVERIFY(noteLabel->isVisible());
    QVERIFY(v.RomajiGuide->isVisible());
}

// The record window: the button on the weak keys, the speed of each key, and the chart
// of the にがて drills.
void TestNigate::fromTheRecordWindow() {
    RecordingBoxes boxes;
    TempProgramDir dir;
    writeDrills(dir, InputMode::Kana, 3);
    writeDrills(dir, InputMode::Alphanumeric, 10, QStringLiteral("Q"), QStringLiteral("W"));
    auto form = openAt(dir, 0, InputMode::Kana);
    steadyKeys(*form);

    {
        RecordWindowHook hook([](RecordDialog& f) {
            f.RecordTabs->setCurrentWidget(f.WeakSheet);
            QCOMPARE(f.NigateKanaBtn->toolTip(), QStringLiteral("あと5回の練習のきろくがいります。"));
            QCOMPARE(f.NigateBtn->toolTip(), QStringLiteral("にがてなキー：Q"));
            QVERIFY(f.NigateBtn->isVisible());
            QTest::mouseClick(f.NigateBtn, Qt::LeftButton);
        });
        typeKey(*form, Qt::Key_F2, QString());
        QCOMPARE(hook.opened, 1);
    }
    // The drill is in the mode the button was for.
    QVERIFY(form->session().isWeakDrill());
    QCOMPARE(form->session().mode(), InputMode::Alphanumeric);
    QCOMPARE(form->session().display().note, QStringLiteral("にがて練習（Q）"));
    for (int s = 0; s < 25; ++s)
        form->session().clockTick();
    typeThrough(*form);
    QCOMPARE(boxes.texts().size(), 1);

    RecordWindowHook hook([](RecordDialog& f) {
        QCOMPARE(f.KindBox->currentText(), QStringLiteral("にがて練習（英数）"));
        QStringList names;
        for (QAbstractSeries* s : f.ProgressChart->chart()->series())
            names << s->name();
        QCOMPARE(names, QStringList{QStringLiteral("英数で入力")});  // no target line
        QCOMPARE(static_cast<QLineSeries*>(f.ProgressChart->chart()->series().value(0))->at(0).y(), 25.0);
        QVERIFY(f.KindBox->findText(QStringLiteral("ド素人")) >= 0);
        snapshot(f, QStringLiteral("record_nigate_chart"));

        f.RecordTabs->setCurrentWidget(f.WeakSheet);
        f.PeriodBox->setCurrentIndex(RecordDialog::All);
        KeyboardHeat* roma = f.Keyboards[0];
        const QRect q = keyRectsFor(InputMode::Alphanumeric, QStringLiteral("Q")).value(0);
        QCOMPARE(roma->toolTipAt(q.center()),
                 QStringLiteral("「Q」 出題 30回・まちがい 10回（おした数の25%）・平均 0.30秒"));
        QCOMPARE(roma->colourOf(QStringLiteral("Q")), missRateColour(0.25));
        f.HeatBox->setCurrentIndex(1);
        QCOMPARE(roma->colourOf(QStringLiteral("Q")), slownessColour(1.0));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("LegendHigh"))->text(), QStringLiteral("2倍おそい"));
        snapshot(f, QStringLiteral("record_speed"));
        f.CloseBtn->click();
    });
    typeKey(*form, Qt::Key_F2, QString());
    QCOMPARE(hook.opened, 1);
    QVERIFY(form->session().waitingForStart());
    QVERIFY(!form->session().isWeakDrill());
}

QTEST_MAIN(TestNigate)
#include "tst_nigate.moc"
