// The learner's record against a real SQLite file in a temporary folder.
#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "core/keyboard/input_modes.h"
#include "core/record/record_store.h"
#include "core/record/record_writer.h"
#include "../support/record_fixture.h"
#include "../support/without_root_override.h"

using recordfixture::keyDrill;
using recordfixture::KeySpec;
using recordfixture::singleKeyDrill;

// Drives the learner's record through its public calls on SQLite files and compares what comes
// back with worked-out figures. A typical test writes drills through a writable RecordStore,
// closes it, then reads them through a second, read-only store or a raw SQL connection, so the
// file is judged and not a cache. Older files are built by hand, stripped down from a current one
// or copied from fixtures, read unmigrated, then upgraded and compared again. Obstacles such as
// locks, permissions and damage are set up first and cleared before the file's bytes are compared.
// The metatype serves the drill-list column of focusFromTheRecord_data.
Q_DECLARE_METATYPE(QList<DrillResult>)

namespace {

// Local time, as no time spec is given. The fixture files hold UTC times, so tests that add drills
// to them build their own UTC dates instead of counting from here.
const QDateTime Noon(QDate(2024, 5, 10), QTime(12, 0));

// A second connection, as another program (or the test) would have it.
class Peer {
public:
    // The connection name is the same for each Peer, so let one go before making the next: Qt
    // replaces a connection when its name is added again. A failed QVERIFY here leaves the
    // constructor alone, not the test that made the Peer.
    explicit Peer(const QString& path) {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        d.setDatabaseName(path);
        QVERIFY(d.open());
    }
    // The handle lives in an inner block because removeDatabase() wants no QSqlDatabase copy left
    // in use; with the handle still in scope Qt warns and the connection's queries stop working.
    ~Peer() {
        {
            // False keeps Qt from opening the connection again just to close it.
            QSqlDatabase d = QSqlDatabase::database(name_, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    // Gives the first column of the first row. A failed query and one without a row both give an
    // invalid QVariant, which reads as 0 through toInt() and as an empty string through
    // toString(); use rows() where the two must be told apart.
    QVariant value(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.exec(sql) || !q.next()) return {};
        return q.value(0);
    }
    bool exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        return q.exec(sql);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    // Each row of a query, its values spaced.
    QStringList rows(const QString& sql) {
        QSqlQuery q(db());
        QStringList out;
        // A failed query comes back as one row carrying its SQL, so a list comparison fails with
        // the statement in view instead of matching an empty result.
        if (!q.exec(sql)) return {QStringLiteral("failed: ") + sql};
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            out << values.join(QLatin1Char(' '));
        }
        return out;
    }

private:
    // QSqlDatabase keeps connections by name for the whole process, so this must differ from the
    // names other code in the test program uses.
    QString name_ = QStringLiteral("peer");
};

// Ten keys typed steadily at 300 ms, each asked `n` times, then the keys under test.
QList<KeySpec> steady(int n, const QList<KeySpec>& keys) {
    // The ten letters are a baseline: clean and at one speed, so that a key under test stands out
    // against them. A KeySpec reads key, times asked, misses, milliseconds a press; {"Q", 4, 2,
    // 300} is four right presses of 300 ms and two misses.
    QList<KeySpec> all;
    for (const char* k : {"A", "S", "D", "F", "G", "H", "J", "K", "L", "E"})
        all.append(KeySpec{QString::fromLatin1(k), n, 0, 300});
    return all + keys;
}

// Alphanumeric drills a minute apart.
QList<DrillResult> script(const QList<QList<KeySpec>>& drills) {
    QList<DrillResult> list;
    // The size is read before the append, so the drills fall at 12:00, 12:01, 12:02 and so on.
    // Tests that add part of a script and the rest later rely on these times staying in order.
    for (const QList<KeySpec>& keys : drills)
        list.append(keyDrill(Noon.addSecs(60 * list.size()), InputMode::Alphanumeric, keys));
    return list;
}

// "K:streak" for each focus key, in key order.
QString focusText(const QList<FocusKey>& focus) {
    // Sorting makes the text independent of the order in which the store returns its focus keys.
    // Two keys just come in read "W:0 X:0"; one that has had a good drill since reads "Q:1".
    QStringList keys;
    for (const FocusKey& k : focus)
        keys.append(QStringLiteral("%1:%2").arg(k.key).arg(k.goodStreak));
    keys.sort();
    return keys.join(QLatin1Char(' '));
}

// For weighted sums, where the test and the store may add the same terms in another order and
// differ in the last bits. The tolerance is absolute, for miss rates below 1 as for mean times in
// the hundreds.
bool near(double a, double b) { return qAbs(a - b) < 1e-9; }

// A file that is missing or cannot be opened gives the same empty array as an empty file, so a
// before-and-after comparison means something just where the file was readable the first time.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A record the program of schema version 6 (commit b619a98) wrote through its
// RecordStore: ten drills over two days, 10 May and 11 May 2024 at noon UTC. Two ranked
// OneAbc drills that put Q in the focus, an unranked OneKanaRandom, OneRomaji,
// WordRomaji30, WeakAbc (given level 2, kept as 0), then OneAbc twice, WordKana60 and
// WeakKana, which put た in the kana focus.
const QString Version6File = QStringLiteral(PICORAM_SOURCE_DIR "/tests/data/record-v6.sqlite");
// In the order the drills were written, which is both the order of drills() and that of the row
// ids. The version 6 file has no column for these names; the reader works them out, and the
// migration stores them.
const QStringList Version6Ids = {"OneAbc",  "OneAbc", "OneKanaRandom", "OneRomaji",  "WordRomaji30",
                                 "WeakAbc", "OneAbc", "OneAbc",        "WordKana60", "WeakKana"};

// A record the program of schema version 7 (commit aa24941) wrote through its
// RecordStore: OneAbc (2 misses), OneKana (1), WordRomaji30, WeakKana on 3 June 2024, then
// OneAbc, WordKana60 and an OneAbcRandom whose keys were not kept on 4 June, at noon UTC.
const QString Version7File = QStringLiteral(PICORAM_SOURCE_DIR "/tests/data/record-v7.sqlite");

// A working copy: the file under tests/ is never opened itself.
bool copyOf(const QString& fixture, const QString& path) {
    // QFile::copy() refuses to overwrite, so a copy left at the same path has to go first.
    QFile::remove(path);
    // The folder may not exist yet, as init() just makes up a path. QFile::copy() also takes over
    // the permissions of its source, so a fixture from a read-only source tree would give a copy
    // no migration could write; the owner's rights are set afterwards.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && QFile::copy(fixture, path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
bool copyOfVersion6(const QString& path) { return copyOf(Version6File, path); }

// Everything the record gives back, as text: each drill with its keys, each chart line
// with its days, and each mode's focus.
QStringList contents(RecordStore& store) {
    // Used as a fingerprint: taken from a file read as it is and again after the upgrade, the two
    // lists must be equal. A field added to the record is covered by those tests once it is
    // printed here.
    QStringList out;
    for (const DrillRow& d : store.drills()) {
        out << QStringLiteral("drill %1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(d.id)
                       .arg(d.when.toSecsSinceEpoch())
                       .arg(d.drill)
                       .arg(d.level)
                       .arg(int(d.mode))
                       .arg(d.seconds)
                       .arg(d.misses)
                       .arg(d.ranked)
                       .arg(d.weak) +
                   QStringLiteral(" right %1 ms %2 characters %3")
                       .arg(d.rightKeys)
                       .arg(d.elapsedMs)
                       .arg(d.characters);
        // Tallies are looked up by the drill's id, so a migration that renumbered drills without
        // their key rows would show up here as keys under the wrong drill.
        for (const KeyTally& k : store.keysOf(d.id)) {
            QString key = QStringLiteral("  %1 %2 %3 %4 %5")
                              .arg(k.key)
                              .arg(k.asked)
                              .arg(k.missed)
                              .arg(k.timed)
                              .arg(k.totalMs);
            for (auto it = k.pressedInstead.cbegin(); it != k.pressedInstead.cend(); ++it)
                key += QStringLiteral(" %1:%2").arg(it.key()).arg(it.value());
            out << key;
        }
    }
    // With 0 as the most dots allowed, a line that has been played holds its days' bests, so this
    // reads the day figures rather than the single drills.
    for (const ProgressLine& line : store.progress(0)) {
        QString text = QStringLiteral("line %1 %2 %3 %4 played %5 slowest %6:")
                           .arg(line.drill)
                           .arg(line.level)
                           .arg(int(line.mode))
                           .arg(line.weak)
                           .arg(line.played)
                           .arg(line.slowest);
        // The time is cast to an integer because QString::arg() prints a double with six
        // significant digits by default: times in milliseconds would turn into 1.71534e+12 and
        // different days would look the same.
        for (const QPointF& p : line.points)
            text += QStringLiteral(" %1=%2").arg(qint64(p.x())).arg(p.y());
        out << text;
    }
    // The focus and the focus of the last drill are both printed, as they can differ: a key that
    // came in with the last drill is in the first and not in the second.
    for (const InputMode mode : {InputMode::Alphanumeric, InputMode::Kana, InputMode::Romaji})
        out << QStringLiteral("focus %1 %2, last %3, needed %4")
                   .arg(int(mode))
                   .arg(focusText(store.focus(mode)))
                   .arg(focusText(store.lastDrillFocus(mode)))
                   .arg(store.samplesNeeded(mode));
    return out;
}

}  // namespace

// Qt Test runs the private slots in the order declared, calling init() before each test and before
// each data row; a slot ending in _data supplies the rows of the test it is named after. No test
// depends on a file another one wrote, since init() gives each its own path.
class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void init();
    void drillsComeBackAsWritten();
    void aDrillIsWrittenWholeOrNotAtAll();
    void periodsAndConfusions();
    void recorderWritesAfterTheEventAndTellsOnce_data();
    void recorderWritesAfterTheEventAndTellsOnce();
    void recordingGoesOnOnceTheObstacleIsGone();
    void migratesFromVersion1();
    void dailyBestsFromEveryVersion();
    void dailyBestsAtLocalNoonAcrossClockChanges();
    void csvForATeacher();
    void recordLocation();
    void keyTimes();
    void migratesFromVersion4();
    void weakDrillsAKindOfTheirOwnFromVersion5();
    void drillsNamedByIdFromARealVersion6File();
    void drillsOfOneLevelAndModeKeptApartById();
    void lessonsAndSentencesAreKindsOfTheirOwn();
    void measuresFromARealOlderFile_data();
    void measuresFromARealOlderFile();
    void version6FileThatCannotBeWrittenIsLeftAlone_data();
    void version6FileThatCannotBeWrittenIsLeftAlone();
    void focusFromTheRecord_data();
    void focusFromTheRecord();
    void beforeAndAfterTheLastDrill();
    void samplesNeededBeforeAFocus();
    void keysPractisedBeforeAndAfter();
    void unusableRecordToldAtOnceAndLeftAlone_data();
    void unusableRecordToldAtOnceAndLeftAlone();

private:
    // One folder for the whole run, removed with its contents when the test object goes. A test
    // that takes write permission from a folder inside it must give it back, or the removal fails.
    QTemporaryDir dir_;
    // Set afresh by init(). At that point neither the file nor its folder has to exist: a writable
    // RecordStore makes the folder itself, while a test that starts with a Peer or a QFile calls
    // mkpath() first.
    QString path_;
};

// The row's tag, without its spaces, is added after the file name, as in
// tversion6FileThatCannotBeWrittenIsLeftAlone/picoram/record.sqliteread-onlyfile. Rows of one test
// thus have files of their own but share the folder, so its permissions must be restored before
// the next row. The tag is null for a test without rows, hence the check.
void TestRecord::init() {
    QVERIFY(dir_.isValid());
    path_ = dir_.filePath(
        QStringLiteral("t%1/picoram/record.sqlite").arg(QTest::currentTestFunction()) +
        QString::fromLatin1(QTest::currentDataTag() ? QTest::currentDataTag() : "").remove(' '));
}

// Writes two drills that differ in mode, level, rank and misses, lets the store go, and reads them
// through a new read-only one, so nothing compared can come from the writer's memory.
void TestRecord::drillsComeBackAsWritten() {
    DrillResult roma =
        singleKeyDrill(Noon, InputMode::Alphanumeric, 58, {{"A", "S"}, {"A", "S"}, {"B", "V"}});
    DrillResult kana = singleKeyDrill(Noon.addSecs(90), InputMode::Kana, 95, {{"た", "ち"}}, 1);
    // A second wrong key for the same kana: its tally now has two misses, one for each key pressed
    // instead.
    kana.noteMiss(QStringLiteral("た"), QStringLiteral("と"));
    // On purpose more than the two misses in the key tallies, so that a store counting misses from
    // its keys instead of keeping the given figure would return 2 here.
    kana.misses = 7;
    kana.ranked = false;
    {
        RecordStore store(path_);
        QVERIFY2(store.open(), qPrintable(store.errorText()));
        QVERIFY(store.add(roma));
        QVERIFY(store.add(kana));
    }
    // A fresh object on the same path. Drills come back oldest first, so rows[0] is the drill of
    // 12:00 and rows[1] the one 90 seconds later.
    RecordStore store(path_);
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    QCOMPARE(store.drillCount(), 2);
    const QList<DrillRow> rows = store.drills();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].when, Noon);
    QCOMPARE(rows[0].mode, InputMode::Alphanumeric);
    QCOMPARE(rows[0].seconds, 58);
    QCOMPARE(rows[0].misses, 3);
    QVERIFY(rows[0].ranked);
    QCOMPARE(rows[0].drill, QStringLiteral("OneAbc"));  // named by the record: the caller left it out
    QCOMPARE(rows[1].level, 1);
    QCOMPARE(rows[1].drill, QStringLiteral("OneKanaRandom"));
    QCOMPARE(rows[1].mode, InputMode::Kana);
    QCOMPARE(rows[1].misses, 7);
    QVERIFY(!rows[1].ranked);
    // lastDrills() counts from the newest, the other way round from drills(), so asking for one
    // gives the row that stands last above.
    QCOMPARE(store.lastDrills(1).value(0).id, rows[1].id);

    // The equal sizes and the lookup by key together show that the stored keys are those of the
    // drill, in whatever order they come. The comparison of whole tallies then covers the wrong
    // keys and the times too.
    for (const auto& [row, drill] : {std::pair{rows[0], roma}, std::pair{rows[1], kana}}) {
        const QList<KeyTally> keys = store.keysOf(row.id);
        QCOMPARE(keys.size(), drill.keys.size());
        for (const KeyTally& k : keys) {
            const KeyTally* want = drill.tally(k.key);
            QVERIFY2(want, qPrintable(k.key));
            QCOMPARE(k, *want);
        }
    }
    // Asked once by the drill, missed once through singleKeyDrill's list and once through
    // noteMiss().
    const KeyTally* ta = kana.tally(QStringLiteral("た"));
    QCOMPARE(ta->asked, 1);
    QCOMPARE(ta->missed, 2);
    QCOMPARE(ta->pressedInstead.value(QStringLiteral("と")), 1);
}

// Makes the database refuse a row in the middle of a drill, then counts rows from another
// connection. What is left must be the first drill and nothing of the second, not even its drill
// row or the keys inserted before the refusal.
void TestRecord::aDrillIsWrittenWholeOrNotAtAll() {
    RecordStore store(path_);
    QVERIFY(store.open());
    QVERIFY(store.add(singleKeyDrill(Noon, InputMode::Alphanumeric, 50)));
    {
        // The database itself refuses one key row halfway through the drill.
        Peer peer(path_);
        // The trigger is stored in the file, so it also stops the store's connection after this
        // Peer has closed. RAISE(ABORT) undoes just the failing statement; taking back the rows
        // before it is up to the store's own transaction.
        QVERIFY(
            peer.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON drill_key WHEN NEW.key = 'Q'"
                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    // The A/S miss gives this drill a confusion row as well, so the count of drill_confusion below
    // covers the third table.
    QVERIFY(!store.add(singleKeyDrill(Noon.addSecs(60), InputMode::Alphanumeric, 51, {{"A", "S"}})));
    QVERIFY(store.errorText().contains(QStringLiteral("書き込めません")));

    Peer peer(path_);
    QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill")).toInt(), 1);
    // An alphanumeric single-key drill has a row for each of its 46 keys. A larger count would be
    // rows left from the refused drill.
    QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill_key")).toInt(), 46);
    QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill_confusion")).toInt(), 0);
    // The journal mode is kept in the file, so another connection can see what the store set.
    QCOMPARE(peer.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // The next drill is not stuck behind the failed one.
    QVERIFY(store.add(singleKeyDrill(Noon.addSecs(120), InputMode::Kana, 52)));
    // The trigger is still there, but a kana drill has no key Q to set it off. Had the failed add
    // left its transaction open, this second drill would not be visible from here.
    QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill")).toInt(), 2);
}

// Dates count back from the present and each query's start from the same `now`, so a drill's
// distance from the limit is a whole number of days whenever the test runs.
void TestRecord::periodsAndConfusions() {
    const QDateTime now = QDateTime::currentDateTime();
    RecordStore store(path_);
    QVERIFY(store.open());
    // Ten days ago: た for ち three times. Yesterday: た for と twice, し for い once. Today: ち for た.
    QVERIFY(store.add(
        singleKeyDrill(now.addDays(-10), InputMode::Kana, 90, {{"た", "ち"}, {"た", "ち"}, {"た", "ち"}})));
    QVERIFY(store.add(
        singleKeyDrill(now.addDays(-1), InputMode::Kana, 80, {{"た", "と"}, {"た", "と"}, {"し", "い"}})));
    QVERIFY(store.add(singleKeyDrill(now, InputMode::Kana, 70, {{"ち", "た"}})));
    QVERIFY(store.add(singleKeyDrill(now, InputMode::Alphanumeric, 70, {{"A", "S"}})));

    // An absent key gives a default KeyStat, so a missing key fails the comparison that follows
    // instead of stopping the test.
    const auto statOf = [](const QList<KeyStat>& stats, const QString& key) {
        for (const KeyStat& s : stats)
            if (s.key == key) return s;
        return KeyStat{};
    };
    // Three kana drills ask た once each, with 3, 2 and 0 misses: asked 3, missed 5. The miss rate
    // divides by all presses, right and wrong, so it is 5 / (3 + 5) = 0.625 and stays below 1 even
    // when a key is missed more often than asked.
    const QList<KeyStat> all = store.keyStats(InputMode::Kana);
    QCOMPARE(all.size(), 45);  // Roma keys stay out
    QCOMPARE(statOf(all, QStringLiteral("た")).asked, 3);
    QCOMPARE(statOf(all, QStringLiteral("た")).missed, 5);
    QCOMPARE(statOf(all, QStringLiteral("た")).missRate(), 5.0 / 8);
    // Six days back leaves out the drill of ten days ago, so た is asked 2 times and missed 2.
    const QList<KeyStat> week = store.keyStats(InputMode::Kana, now.addDays(-6));
    QCOMPARE(statOf(week, QStringLiteral("た")).asked, 2);
    QCOMPARE(statOf(week, QStringLiteral("た")).missed, 2);
    QCOMPARE(statOf(store.keyStats(InputMode::Alphanumeric), QStringLiteral("A")).missed, 1);

    // Confusions are counted per pair over all drills and sorted by count: た for ち 3, た for と 2,
    // then two pairs with 1 each. Those two are tied, so just the first two places are checked.
    const QList<Confusion> top = store.confusions(InputMode::Kana);
    QCOMPARE(top.size(), 4);
    QCOMPARE(top[0].key + top[0].pressed, QStringLiteral("たち"));
    QCOMPARE(top[0].times, 3);
    QCOMPARE(top[1].key + top[1].pressed, QStringLiteral("たと"));
    // Without the oldest drill three pairs are left, and the last argument cuts them to two. た for
    // と now leads with 2.
    const QList<Confusion> recent = store.confusions(InputMode::Kana, now.addDays(-6), 2);
    QCOMPARE(recent.size(), 2);
    QCOMPARE(recent[0].key + recent[0].pressed, QStringLiteral("たと"));
    // drills() has a start but no mode, so the alphanumeric drill of today is counted with the two
    // kana ones.
    QCOMPARE(store.drills(now.addDays(-6)).size(), 3);
    QCOMPARE(store.drills().size(), 4);
}

// The first column picks the set-up in the test by name, the second is a piece of the message the
// learner should read. The row without an obstacle expects no message and takes the other branch
// at the end.
void TestRecord::recorderWritesAfterTheEventAndTellsOnce_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("told");
    QTest::newRow("folder in the way") << "folder"
                                       << "を開けません";
    QTest::newRow("corrupt file") << "corrupt"
                                  << "が壊れています";
    QTest::newRow("newer program's file") << "newer"
                                          << "新しい版";
    QTest::newRow("locked by another program") << "locked"
                                               << "書き込めません";
    QTest::newRow("read-only file") << "readonly"
                                    << "書き込めません";
    QTest::newRow("no obstacle") << ""
                                 << "";
}

// Puts the obstacle in place, sends three drills through a RecordWriter and then looks at its
// signals. The order matters: the obstacle must stand before the recorder is made, and it is
// cleared before the checks, which may leave the function early.
void TestRecord::recorderWritesAfterTheEventAndTellsOnce() {
    QFETCH(QString, obstacle);
    QFETCH(QString, told);
    QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
    if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path_));
    } else if (obstacle == QLatin1String("corrupt")) {
        QFile f(path_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Starts like a database and goes on as nonsense: 15 characters of the usual header, then
        // 4000 equal bytes, 4015 in all. The real header has a zero byte after the text, which is
        // missing here.
        f.write(QByteArray("SQLite format 3").append(4000, '\x5a'));
    } else if (obstacle == QLatin1String("newer")) {
        // Creates a database that holds a version number and no tables, so it has to be refused
        // for its version alone.
        Peer peer(path_);
        QVERIFY(peer.exec(QStringLiteral("PRAGMA user_version = 99")));
    } else if (obstacle == QLatin1String("readonly")) {
        // Root ignores the permission bits, so the obstacle would not be one.
        if (geteuid() == 0) QSKIP("root writes a read-only file anyway");
        {
            RecordStore s(path_);
            QVERIFY(s.open());
        }
        // Both the file and its folder lose write permission, since SQLite also creates its
        // journal files beside the database. The folder keeps the execute bit, without which the
        // file could not be reached at all.
        QFile::setPermissions(path_, QFile::ReadOwner);
        QFile::setPermissions(QFileInfo(path_).absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
    }
    // Taken once the file stands as the obstacle leaves it. It is compared at the end for the
    // corrupt and the newer file; for a folder in the way there are no bytes to read.
    const QByteArray before = fileBytes(path_);
    std::unique_ptr<Peer> holder;
    if (obstacle == QLatin1String("locked")) {
        {
            RecordStore s(path_);
            QVERIFY(s.open());
        }
        holder = std::make_unique<Peer>(path_);
        // The file was made by a store and is in WAL mode, where BEGIN EXCLUSIVE keeps other
        // writers out but still lets readers in. That is enough here, as the recorder has to
        // write.
        QVERIFY(holder->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }

    RecordWriter recorder(path_);
    QSignalSpy failed(&recorder, &RecordWriter::failed);
    QSignalSpy written(&recorder, &RecordWriter::written);
    // Three drills for one obstacle, so that a message repeated for each drill would be counted.
    for (int n = 0; n < 3; ++n) {
        recorder.record(singleKeyDrill(Noon.addSecs(60 * n), InputMode::Alphanumeric, 50 + n));
        // Nothing is written inside the caller's event; it waits for the event loop.
        QCOMPARE(recorder.pending(), 1);
        // QTRY_COMPARE runs the event loop until the queue is empty. It empties with an obstacle
        // too: a drill that could not be written is not kept for another try.
        QTRY_COMPARE(recorder.pending(), 0);
    }
    if (holder) holder->exec(QStringLiteral("ROLLBACK"));
    // Done for each row and before any check, as a failed check returns at once. The rows share
    // this folder, and the next one has to create its file in it.
    QFile::setPermissions(QFileInfo(path_).absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    if (told.isEmpty()) {
        QCOMPARE(failed.size(), 0);
        QCOMPARE(written.size(), 3);
        RecordStore store(path_);
        QVERIFY(store.open(RecordStore::Access::ReadOnly));
        QCOMPARE(store.drillCount(), 3);
        return;
    }
    QCOMPARE(failed.size(), 1);  // once per session, however many drills follow
    // The signal's first argument is the text meant for the learner. Besides the cause it must say
    // that practice can go on, which the next checks look for.
    const QString message = failed.at(0).at(0).toString();
    QVERIFY2(message.contains(told), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("練習はこのまま続けられます")), qPrintable(message));
    QVERIFY(recorder.hasFailed());
    // The other obstacles are left out: a folder has no bytes to compare, and the lock and the
    // permissions do not change what the file holds.
    if (obstacle == QLatin1String("corrupt") || obstacle == QLatin1String("newer"))
        QCOMPARE(fileBytes(path_), before);  // the learner's file is left as it was
}

// The same recorder fails once and then works again, which shows that it tries to open the file
// anew for the next drill instead of giving up for the session.
void TestRecord::recordingGoesOnOnceTheObstacleIsGone() {
    QVERIFY(QDir().mkpath(path_));  // a folder where the file belongs
    RecordWriter recorder(path_);
    QSignalSpy failed(&recorder, &RecordWriter::failed);
    recorder.record(singleKeyDrill(Noon, InputMode::Alphanumeric, 50));
    // flush() writes at once, without the event loop, so the result can be checked on the next
    // line.
    recorder.flush();
    QCOMPARE(failed.size(), 1);
    QVERIFY(QDir(path_).removeRecursively());
    recorder.record(singleKeyDrill(Noon.addSecs(60), InputMode::Alphanumeric, 49));
    recorder.flush();
    // Still the one message from before: the second drill went in without a word.
    QCOMPARE(failed.size(), 1);
    RecordStore store(path_);
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    // Just the second drill. The first was dropped when it failed and is not written later.
    QCOMPARE(store.drillCount(), 1);
}

// Builds a version 1 file by hand, reads it unmigrated, then opens it for writing and adds drills
// of the kinds the old schema did not know. The old drill must keep its id, its figures and its
// keys through this.
void TestRecord::migratesFromVersion1() {
    QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
    {
        // The first schema: drills and keys, without what was pressed instead.
        Peer peer(path_);
        // Each string is one statement, since Qt's SQLite driver runs one per exec(). Tables come
        // before the rows that refer to them.
        for (const char* sql : {
                 "CREATE TABLE drill (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
                 " level INTEGER NOT NULL CHECK (level BETWEEN 0 AND 3),"
                 " mode TEXT NOT NULL CHECK (mode IN ('Roma', 'Kana')), seconds INTEGER NOT NULL,"
                 " misses INTEGER NOT NULL, ranked INTEGER NOT NULL)",
                 "CREATE INDEX drill_by_time ON drill (played_at)",
                 "CREATE TABLE drill_key (drill_id INTEGER NOT NULL REFERENCES drill (id) ON DELETE CASCADE,"
                 " key TEXT NOT NULL, asked INTEGER NOT NULL, missed INTEGER NOT NULL,"
                 " PRIMARY KEY (drill_id, key)) WITHOUT ROWID",
                 "INSERT INTO drill VALUES (1, 1715310000, 0, 'Kana', 88, 2, 1)",
                 "INSERT INTO drill_key VALUES (1, 'た', 1, 2)",
                 "PRAGMA user_version = 1",
             })
            QVERIFY2(peer.exec(QString::fromUtf8(sql)), sql);
    }
    {
        // The window reads an old file as it is, before any drill brings it up to date.
        RecordStore reader(path_);
        // A read-only store must not migrate, so it has to do without the table of confusions: it
        // gives an empty list for them and still counts the keys.
        QVERIFY2(reader.open(RecordStore::Access::ReadOnly), qPrintable(reader.errorText()));
        QCOMPARE(reader.keyStats(InputMode::Kana).value(0).missed, 2);
        QVERIFY(reader.confusions(InputMode::Kana).isEmpty());
    }
    RecordStore store(path_);
    // Opening for writing does the migration. The CHECK above allows just Roma and Kana, so the
    // romaji drill added further down would be refused if the table had kept its old definition.
    QVERIFY2(store.open(), qPrintable(store.errorText()));
    QVERIFY(store.add(singleKeyDrill(Noon, InputMode::Kana, 70, {{"た", "ち"}})));
    QCOMPARE(store.drillCount(), 2);
    QCOMPARE(store.drills().value(0).seconds, 88);
    // Drill 1 still finds its key row. Had the migration given drills new ids, or had ON DELETE
    // CASCADE run while the table was rebuilt, this would be 0.
    QCOMPARE(store.keysOf(1).value(0).missed, 2);
    // The old drill has two misses but no wrong keys on record, so the pair found can come from
    // the new drill alone.
    QCOMPARE(store.confusions(InputMode::Kana).value(0).pressed, QStringLiteral("ち"));
    // The migrated file takes romaji drills, kept apart from the alphanumeric ones.
    QVERIFY2(store.add(singleKeyDrill(Noon, InputMode::Romaji, 90, {{"A", "K"}})),
             qPrintable(store.errorText()));
    QCOMPARE(store.lastDrills(1).value(0).mode, InputMode::Romaji);
    QCOMPARE(store.confusions(InputMode::Romaji).value(0).pressed, QStringLiteral("K"));
    // The romaji drill uses Roman letters too. An empty result shows that keys are filtered by the
    // mode of their drill and not by what they look like.
    QVERIFY(store.keyStats(InputMode::Alphanumeric).isEmpty());
    store.close();
    Peer peer(path_);
    QCOMPARE(peer.value(QStringLiteral("PRAGMA foreign_key_check")).toString(), QString());
    QCOMPARE(peer.value(QStringLiteral("PRAGMA user_version")).toInt(), RecordStore::SchemaVersion);
    QCOMPARE(peer.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// The chart's days: kept as drills are written, built by the migration from a version 2
// file, and worked out from the drills when such a file is read as it is.
// Each day's best sits at that day's local noon, also on the days the clocks change
// and in a zone far from UTC, and a drill late in the evening belongs to its local day.
void TestRecord::dailyBestsAtLocalNoonAcrossClockChanges() {
    // Whether TZ was set is kept apart from its value, as unset and empty do not mean the same to
    // the C library.
    const QByteArray before = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    // The guard runs on each way out, the skip and failed checks included, so later tests get
    // their own time zone back. Changing TZ takes effect for local times after tzset(), hence the
    // pair of calls.
    const auto restore = qScopeGuard([&] {
        hadTz ? qputenv("TZ", before) : qunsetenv("TZ");
        ::tzset();
    });
    // Two northern zones and a southern one, whose clocks change in opposite directions at the
    // same time of year. Each zone plays all the days, also those on which another zone changes.
    for (const char* zone : {"Europe/Berlin", "Australia/Sydney", "America/Los_Angeles"}) {
        if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QLatin1String(zone)))
            QSKIP("the system has no time-zone files");
        qputenv("TZ", zone);
        ::tzset();
        // The path stays the same through the loop, so the drills of the zone before must go or
        // they would be counted here.
        QFile::remove(path_);
        QList<QDate> days;
        // Spring and autumn changes of 2024 for the three zones, each with the day before and the
        // day after: 6 x 3 = 18 different days.
        for (const QDate& change : {QDate(2024, 3, 31), QDate(2024, 10, 27), QDate(2024, 4, 7),
                                    QDate(2024, 10, 6), QDate(2024, 3, 10), QDate(2024, 11, 3)})
            for (int d = -1; d <= 1; ++d)
                days << change.addDays(d);
        // The line's points come in order of time, while the changes are listed by zone.
        std::sort(days.begin(), days.end());
        {
            RecordStore store(path_);
            QVERIFY(store.open());
            // At 23:40 in Los Angeles it is already the next day in UTC, so a day taken from UTC
            // would put the point one day late.
            for (const QDate& day : days)
                QVERIFY(store.add(singleKeyDrill(QDateTime(day, QTime(23, 40)), InputMode::Kana, 70)));
        }
        RecordStore store(path_);
        QVERIFY(store.open(RecordStore::Access::ReadOnly));
        const QList<ProgressLine> lines = store.progress(0);
        QCOMPARE(lines.size(), 1);
        QList<QPointF> noons;
        // Noon is worked out from each local date. Counting in steps of 24 hours would be an hour
        // off after a change of clocks.
        for (const QDate& day : days)
            noons << QPointF(double(QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch()), 70);
        QCOMPARE(lines[0].points, noons);
    }
}

// Runs one set of checks against three states of the same drills: as written, taken back to
// version 2 and read unmigrated, and migrated again with one drill more.
void TestRecord::dailyBestsFromEveryVersion() {
    // Ten minutes before midnight, so that an offset of a few minutes decides the day: late + 20
    // minutes is 00:10 on 11 May.
    const QDateTime late(QDate(2024, 5, 10), QTime(23, 50));
    {
        RecordStore store(path_);
        QVERIFY(store.open());
        QVERIFY(store.add(singleKeyDrill(late.addSecs(-3600), InputMode::Kana, 80)));
        QVERIFY(store.add(singleKeyDrill(late, InputMode::Kana, 70)));
        QVERIFY(store.add(singleKeyDrill(late.addSecs(20 * 60), InputMode::Kana, 75)));  // the next day
        QVERIFY(store.add(singleKeyDrill(late, InputMode::Alphanumeric, 50)));
    }
    // For kana, 10 May has 80 and 70 and so a best of 70. 11 May has 75, and after the fourth
    // drill 75 and 60, so 60. The slowest stays 80. A failed check leaves the lambda, not the
    // test, so later states are still tried.
    const auto check = [&](RecordStore& store, int kanaPlayed) {
        const QList<ProgressLine> lines = store.progress(0);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].mode, InputMode::Alphanumeric);
        const ProgressLine& kana = lines[1];
        QCOMPARE(kana.mode, InputMode::Kana);
        QVERIFY(kana.daily);
        QCOMPARE(kana.played, kanaPlayed);
        QCOMPARE(kana.slowest, 80);
        QCOMPARE(kana.points.size(), 2);
        QCOMPARE(kana.points[0],
                 QPointF(double(QDateTime(late.date(), QTime(12, 0)).toMSecsSinceEpoch()), 70));
        QCOMPARE(kana.points[1].y(), kanaPlayed == 3 ? 75.0 : 60.0);
        // Played fewer times than `maxDots`, each drill is its own point.
        const QList<ProgressLine> dots = store.progress(10);
        QVERIFY(!dots[1].daily);
        QCOMPARE(dots[1].points.size(), kanaPlayed);
        QCOMPARE(dots[1].points[1], QPointF(double(late.toMSecsSinceEpoch()), 70));
    };
    {
        RecordStore store(path_);
        QVERIFY(store.open(RecordStore::Access::ReadOnly));
        check(store, 3);
    }
    {
        // Takes away what later versions added. Indexes go before the columns, since SQLite
        // refuses to drop a column that an index still uses. The version number comes last, once
        // the shape is that of version 2.
        Peer peer(path_);
        QVERIFY(peer.exec(QStringLiteral("DROP TABLE drill_day")));
        // and what version 7 added
        QVERIFY(peer.exec(QStringLiteral("DROP INDEX drill_by_drill")));
        QVERIFY(peer.exec(QStringLiteral("ALTER TABLE drill DROP COLUMN drill")));
        // and what version 5 added
        QVERIFY(peer.exec(QStringLiteral("DROP TABLE focus")));
        QVERIFY(peer.exec(QStringLiteral("DROP INDEX drill_by_mode")));
        QVERIFY(peer.exec(QStringLiteral("ALTER TABLE drill_key DROP COLUMN timed")));
        QVERIFY(peer.exec(QStringLiteral("ALTER TABLE drill_key DROP COLUMN total_ms")));
        QVERIFY(peer.exec(QStringLiteral("PRAGMA user_version = 2")));
    }
    {
        // There is no table of days to read now, so the same figures have to come from the drills
        // themselves.
        RecordStore store(path_);
        QVERIFY(store.open(RecordStore::Access::ReadOnly));
        check(store, 3);
    }
    RecordStore store(path_);
    QVERIFY(store.open());
    check(store, 3);
    // Falls at 00:20 on 11 May and is faster than the 75 of that day, so the migrated day row must
    // be brought up to date and not just added to.
    QVERIFY(store.add(singleKeyDrill(late.addSecs(30 * 60), InputMode::Kana, 60)));
    check(store, 4);
}

// Compares whole lines of the sheet, so a change in the order of columns, in rounding or in line
// ends shows. Three plain drills come first, then a drill with characters and one with nothing in
// it.
void TestRecord::csvForATeacher() {
    RecordStore store(path_);
    QVERIFY(store.open());
    DrillResult kana =
        singleKeyDrill(Noon, InputMode::Kana, 95, {{"た", "ち"}, {"た", "ち"}, {"ほ", "へ"}}, 1);
    // Differs from 95 whole seconds, so the sheet must show both: 95 in the time column and 95400
    // in the one for milliseconds.
    kana.elapsedMs = 95400;
    QVERIFY(store.add(kana));
    QVERIFY(store.add(singleKeyDrill(Noon.addSecs(600), InputMode::Alphanumeric, 61, {{"-", "0"}})));
    QVERIFY(store.add(singleKeyDrill(Noon.addSecs(1200), InputMode::Alphanumeric, 45)));
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(store.exportCsv(out));
    const QByteArray bytes = out.data();
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
    // Japanese text. Its three bytes are cut off before the text is split.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);  // header, three drills, the empty rest after the last line end
    // The columns of before as they were, the measures after them.
    QCOMPARE(lines[0], QStringLiteral("日時,レベル,入力,タイム(秒),まちがい数,ランキング,まちがえたキー,"
                                      "正しく打ったキー数,タイム(ミリ秒),文字数,打鍵/秒,正確率(%),文字/分"));
    const QString local = Noon.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // 45 keys in 95.4 s are 0.47 a second, shown as 0.5. Right presses over all presses are 45 /
    // 48 = 93.75 %, shown as 93: accuracy is rounded down, so 100 is not reached while there is a
    // miss. No characters counted leaves the last column empty.
    QCOMPARE(lines[1],
             local + QStringLiteral(",初段,カナ,95,3,対象,「た」2回（「ち」2回） 「ほ」1回（「へ」1回）,"
                                    "45,95400,0,0.5,93,"));
    // Without milliseconds the speed uses the whole seconds: 46 / 61 = 0.75, shown as 0.8. The
    // accuracy is 46 / 47, cut to 97.
    QVERIFY2(lines[2].endsWith(QStringLiteral(",英数,61,1,対象,「-」1回（「0」1回）,46,0,0,0.8,97,")),
             qPrintable(lines[2]));
    QVERIFY2(lines[3].endsWith(QStringLiteral(",ド素人,英数,45,0,対象,,46,0,0,1.0,100,")),
             qPrintable(lines[3]));
    // A sentence drill has characters a minute; a drill with no time and no key, no figures.
    DrillResult sentences = singleKeyDrill(Noon.addSecs(1800), InputMode::Kana, 0);
    sentences.drill = QStringLiteral("SentenceKana");
    sentences.elapsedMs = 90000;
    sentences.characters = 60;
    QVERIFY(store.add(sentences));
    // Left at its defaults but for the time. The counts come out as 0, while speed, accuracy and
    // characters a minute stay empty, as each would divide by zero.
    DrillResult nothing;
    nothing.when = Noon.addSecs(2400);
    QVERIFY(store.add(nothing));
    QBuffer more;
    QVERIFY(more.open(QIODevice::WriteOnly));
    QVERIFY(store.exportCsv(more));
    const QStringList all = QString::fromUtf8(more.data().mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(all.size(), 7);
    QVERIFY2(all[4].endsWith(QStringLiteral(",45,90000,60,0.5,100,40")), qPrintable(all[4]));
    QVERIFY2(all[5].endsWith(QStringLiteral(",対象外,,0,0,0,,,")), qPrintable(all[5]));
}

// Sets the variable to an absolute path, a relative one and nothing. The last two must give the
// same default under the home folder.
void TestRecord::recordLocation() {
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/learner/data");
    QCOMPARE(defaultRecordPath(), QStringLiteral("/srv/learner/data/picoram/record.sqlite"));
    // The XDG base directory rules have relative paths ignored. Used as given, this one would make
    // the record's place depend on the folder the program was started in.
    qputenv("XDG_DATA_HOME", "relative/ignored");
    QCOMPARE(defaultRecordPath(), QDir::homePath() + QStringLiteral("/.local/share/picoram/record.sqlite"));
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(defaultRecordPath(), QDir::homePath() + QStringLiteral("/.local/share/picoram/record.sqlite"));
    // A null value means the variable was not set before, and then it stays unset.
    if (!old.isNull()) qputenv("XDG_DATA_HOME", old);
}

// Separates being asked from being timed: a right press always counts as asked here, but its time
// enters the mean just when it lies between the limits.
void TestRecord::keyTimes() {
    DrillResult d;
    d.noteRight(QStringLiteral("A"), 400);
    d.noteRight(QStringLiteral("A"), 200);
    d.noteRight(QStringLiteral("A"), DrillResult::PauseMs + 1);  // a pause: asked, not timed
    // The negative time and the missing one below are not timed either, so of five right presses
    // two count: (400 + 200) / 2 = 300. B, at exactly PauseMs, is still timed, so the limit itself
    // is included.
    d.noteRight(QStringLiteral("A"), -5);
    d.noteRight(QStringLiteral("A"));
    d.noteRight(QStringLiteral("B"), DrillResult::PauseMs);
    const KeyTally* a = d.tally(QStringLiteral("A"));
    QCOMPARE(a->asked, 5);
    QCOMPARE(a->timed, 2);
    QCOMPARE(a->meanMs(), 300.0);
    QCOMPARE(d.tally(QStringLiteral("B"))->timed, 1);

    RecordStore store(path_);
    QVERIFY(store.open());
    QVERIFY(store.add(d));
    QVERIFY(store.add(keyDrill(Noon, InputMode::Alphanumeric, {{"A", 3, 0, 500}, {"C", 2, 1}})));
    // Index 1 is the drill added first, and its tallies must come back whole, the untimed presses
    // among them.
    QCOMPARE(store.keysOf(store.lastDrills(2).value(1).id), d.keys);
    for (const KeyStat& k : store.keyStats(InputMode::Alphanumeric)) {
        // The mean is taken over timed presses, not over drills: 2 from the first and 3 from the
        // second give 2100 / 5 = 420. A mean of the two drills' means would be 400.
        if (k.key == QLatin1String("A")) QCOMPARE(k.meanMs, (400 + 200 + 3 * 500) / 5.0);
        if (k.key == QLatin1String("C")) QCOMPARE(k.meanMs, 0.0);  // never timed
    }
}

// A file of version 4 as the previous program left it: read as it is, then brought up
// to date with every row kept and a focus from the drills already there.
void TestRecord::migratesFromVersion4() {
    // The path is made here because a Peer opens the file first, and SQLite does not create
    // folders.
    QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
    {
        Peer peer(path_);
        // The confusion row names drill 1 before that drill is inserted. This works because SQLite
        // checks foreign keys just on connections that turn them on, and Peer does not. The day
        // row must agree with the eight drills made below: seconds of 50 + id % 8 run from 51 to
        // 57 and end at 50, so best 50, slowest 57, played 8.
        QStringList sql = {
            "CREATE TABLE drill (id INTEGER PRIMARY KEY, played_at INTEGER NOT NULL,"
            " level INTEGER NOT NULL CHECK (level BETWEEN 0 AND 3),"
            " mode TEXT NOT NULL CHECK (mode IN ('Roma', 'Kana', 'Romaji')), seconds INTEGER NOT NULL,"
            " misses INTEGER NOT NULL, ranked INTEGER NOT NULL)",
            "CREATE INDEX drill_by_time ON drill (played_at)",
            "CREATE TABLE drill_key (drill_id INTEGER NOT NULL REFERENCES drill (id) ON DELETE CASCADE,"
            " key TEXT NOT NULL, asked INTEGER NOT NULL, missed INTEGER NOT NULL,"
            " PRIMARY KEY (drill_id, key)) WITHOUT ROWID",
            "CREATE TABLE drill_confusion (drill_id INTEGER NOT NULL REFERENCES drill (id) ON DELETE CASCADE,"
            " key TEXT NOT NULL, pressed TEXT NOT NULL, times INTEGER NOT NULL,"
            " PRIMARY KEY (drill_id, key, pressed)) WITHOUT ROWID",
            "CREATE TABLE drill_day (level INTEGER NOT NULL, mode TEXT NOT NULL, day INTEGER NOT NULL,"
            " best INTEGER NOT NULL, slowest INTEGER NOT NULL, played INTEGER NOT NULL,"
            " PRIMARY KEY (level, mode, day)) WITHOUT ROWID",
            "CREATE INDEX drill_by_kind ON drill (level, mode, played_at)",
            "INSERT INTO drill_confusion VALUES (1, 'Q', 'W', 1)",
            "INSERT INTO drill_day VALUES (0, 'Roma', 2460441, 50, 57, 8)",
            "INSERT INTO drill VALUES (9, 1715400000, 0, 'Romaji', 90, 0, 1)",
            "INSERT INTO drill_key VALUES (9, 'きゃ', 3, 0)",
            "PRAGMA user_version = 4",
        };
        // Eight drills in which Q goes wrong once in every three presses.
        for (int id = 1; id <= 8; ++id)
            sql << QStringLiteral("INSERT INTO drill VALUES (%1, %2, 0, 'Roma', %3, 1, 1)")
                       .arg(id)
                       .arg(Noon.toSecsSinceEpoch() + 60 * id)
                       .arg(50 + id % 8)
                << QStringLiteral("INSERT INTO drill_key VALUES (%1, 'A', 2, 0)").arg(id)
                << QStringLiteral("INSERT INTO drill_key VALUES (%1, 'Q', 2, 1)").arg(id);
        for (const QString& q : sql)
            QVERIFY2(peer.exec(q), qPrintable(q));
    }
    const QByteArray before = fileBytes(path_);
    {
        // The record window reads it before any drill brings it up to date.
        RecordStore reader(path_);
        QVERIFY2(reader.open(RecordStore::Access::ReadOnly), qPrintable(reader.errorText()));
        QCOMPARE(reader.drillCount(), 9);
        // The tallies carry no times, as the old table has no columns for them; they read as 0
        // timed and 0 ms rather than as an error.
        QCOMPARE(reader.keysOf(3), (QList<KeyTally>{{"A", 2, 0, {}}, {"Q", 2, 1, {}}}));
        const QList<KeyStat> stats = reader.keyStats(InputMode::Alphanumeric);
        QCOMPARE(stats.size(), 2);
        // One miss in each of the eight drills.
        QCOMPARE(stats[1].missed, 8);
        QCOMPARE(stats[1].meanMs, 0.0);
        // No focus was stored by this version, so the reader returns none, although
        // samplesNeeded() is already 0: there are enough presses, but the judging waits for the
        // migration.
        QVERIFY(reader.focus(InputMode::Alphanumeric).isEmpty());
        QCOMPARE(reader.samplesNeeded(InputMode::Alphanumeric), 0);
        QCOMPARE(reader.keyTrends(InputMode::Alphanumeric).value(0).key, QStringLiteral("Q"));
        QVERIFY(reader.errorText().isEmpty());
    }
    // Reading must not have changed a byte, not even the version number.
    QCOMPARE(fileBytes(path_), before);

    RecordStore store(path_);
    QVERIFY2(store.open(), qPrintable(store.errorText()));
    {
        Peer peer(path_);
        QCOMPARE(peer.value(QStringLiteral("PRAGMA user_version")).toInt(), RecordStore::SchemaVersion);
        QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill")).toInt(), 9);
        // All old key rows are there with no time: two in each of eight drills and one in the
        // romaji drill, 8 x 2 + 1 = 17.
        QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill_key WHERE timed = 0")).toInt(), 17);
        QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill_confusion")).toInt(), 1);
        QCOMPARE(peer.value(QStringLiteral("SELECT played FROM drill_day")).toInt(), 8);
        QCOMPARE(peer.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    // The migration replays the old drills to find the focus. Q, with one press in three wrong, is
    // in it; A, never missed, is not. Its streak is 0 as no good drill has followed.
    QCOMPARE(focusText(store.focus(InputMode::Alphanumeric)), QStringLiteral("Q:0"));
    QVERIFY(store.focus(InputMode::Romaji).isEmpty());
    QCOMPARE(store.keysOf(9).value(0).key, QStringLiteral("きゃ"));
    // Counted in drills, not presses: what is still missing is divided by the three presses of a
    // drill and rounded up. The romaji drill has given 3, so one more would make 6 and two make 9.
    QCOMPARE(store.samplesNeeded(InputMode::Romaji), 2);               // three presses a drill
    QVERIFY(store.lastDrillFocus(InputMode::Alphanumeric).isEmpty());  // no drill was played with it yet
    QVERIFY(store.add(
        keyDrill(Noon.addSecs(3600), InputMode::Alphanumeric, {{"A", 2, 0, 350}, {"Q", 2, 1, 600}})));
    QCOMPARE(store.drillCount(), 10);
    // Two timed presses of 600 ms. The new drill got id 10, following the 9 kept ids.
    QCOMPARE(store.keysOf(10).value(1).totalMs, 1200);
    // Now a drill has been played while Q was in the focus, so there is something to tell about
    // it.
    QCOMPARE(store.lastDrillFocus(InputMode::Alphanumeric).value(0).key, QStringLiteral("Q"));
}

// A file of version 5 keeps its drills and days; にがて drills come in as a kind of their
// own, never ranked and with no level, on the chart and in the CSV.
void TestRecord::weakDrillsAKindOfTheirOwnFromVersion5() {
    {
        // Written by the current store and stripped down afterwards, which is shorter than
        // building the tables by hand. One drill has level 1 and one level 0, so two lines are
        // expected from the old file.
        RecordStore store(path_);
        QVERIFY2(store.open(), qPrintable(store.errorText()));
        QVERIFY(store.add(singleKeyDrill(Noon, InputMode::Alphanumeric, 50, {}, 1)));
        QVERIFY(store.add(singleKeyDrill(Noon.addSecs(60), InputMode::Kana, 70)));
    }
    {
        // Back to the shape version 5 had.
        Peer peer(path_);
        // SQLite cannot change a primary key in place, so drill_day is copied into a new table
        // with the key it had then, the old one is dropped and the copy takes its name.
        // drill_by_drill goes before the column it may use.
        for (const char* sql : {
                 "ALTER TABLE drill DROP COLUMN right_keys",
                 "ALTER TABLE drill DROP COLUMN elapsed_ms",
                 "ALTER TABLE drill DROP COLUMN characters",
                 "DROP INDEX drill_by_drill",
                 "ALTER TABLE drill DROP COLUMN drill",
                 "CREATE INDEX drill_by_kind ON drill (level, mode, played_at)",
                 "ALTER TABLE drill DROP COLUMN weak",
                 "CREATE TABLE d5 (level INTEGER NOT NULL, mode TEXT NOT NULL, day INTEGER NOT NULL,"
                 " best INTEGER NOT NULL, slowest INTEGER NOT NULL, played INTEGER NOT NULL,"
                 " PRIMARY KEY (level, mode, day)) WITHOUT ROWID",
                 "INSERT INTO d5 SELECT level, mode, day, best, slowest, played FROM drill_day",
                 "DROP TABLE drill_day",
                 "ALTER TABLE d5 RENAME TO drill_day",
                 "PRAGMA user_version = 5",
             })
            QVERIFY2(peer.exec(QString::fromUtf8(sql)), sql);
    }
    {
        // The file has no mark for these drills, so the reader must take each one as an ordinary
        // drill.
        RecordStore reader(path_);
        QVERIFY2(reader.open(RecordStore::Access::ReadOnly), qPrintable(reader.errorText()));
        QCOMPARE(reader.drills().size(), 2);
        QVERIFY(!reader.drills().value(0).weak);
        QCOMPARE(reader.progress(400).size(), 2);
        QVERIFY(reader.errorText().isEmpty());
    }

    RecordStore store(path_);
    QVERIFY2(store.open(), qPrintable(store.errorText()));
    // Given a level and left ranked, against the rule for such drills. The row read back has level
    // 0 and no rank, so the store itself sets both and callers need not.
    DrillResult weak =
        keyDrill(Noon.addSecs(120), InputMode::Alphanumeric, {{"Q", 20, 0, 300}, {"A", 20, 1, 250}});
    weak.weak = true;
    weak.level = 2;
    weak.seconds = 30;
    QVERIFY(weak.ranked);
    QVERIFY(store.add(weak));
    const DrillRow row = store.lastDrills(1).value(0);
    QVERIFY(row.weak);
    QVERIFY(!row.ranked);
    QCOMPARE(row.level, 0);
    // Keys come back in order, so Q follows A. Its 20 presses of 300 ms add up to 6000.
    QCOMPARE(store.keysOf(row.id).value(1), (KeyTally{"Q", 20, 0, {}, 20, 6000}));
    // Its own line, after the levels', though the level 0 of the same mode came before.
    QVERIFY(store.add(singleKeyDrill(Noon.addSecs(180), InputMode::Alphanumeric, 40)));
    const QList<ProgressLine> lines = store.progress(400);
    // The two drills from the old file, the weak one and the level 0 drill just added. The weak
    // drill and that last one share mode and level, so a grouping by those two alone would give
    // three lines.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0].level, 0);
    QCOMPARE(lines[0].played, 1);  // the normal drill of level 0
    QVERIFY(!lines[0].weak);
    QVERIFY(lines[3].weak);
    QCOMPARE(lines[3].mode, InputMode::Alphanumeric);
    // One drill is below the limit of 400, so the point stands at the drill's own time, 12:02,
    // with its 30 seconds.
    QCOMPARE(lines[3].points, (QList<QPointF>{{double(Noon.addSecs(120).toMSecsSinceEpoch()), 30}}));
    {
        Peer peer(path_);
        QCOMPARE(peer.value(QStringLiteral("PRAGMA user_version")).toInt(), RecordStore::SchemaVersion);
        // All four were played on one day, so there is one day row for each kind.
        QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill_day")).toInt(), 4);
        QCOMPARE(peer.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    QBuffer csv;
    QVERIFY(csv.open(QIODevice::WriteOnly));
    QVERIFY(store.exportCsv(csv));
    // The place of the level's name holds the name of the weak drill, and the rank column says it
    // does not count.
    QVERIFY(QString::fromUtf8(csv.data()).contains(QStringLiteral(",にがて練習,英数,30,1,対象外,")));
}

// A real file of version 6: every drill row is named by the drill its level, mode and
// にがて mark tell, whether read as it is or brought up to date, and nothing else changes.
void TestRecord::drillsNamedByIdFromARealVersion6File() {
    // Goes through the file four times: read as it is, upgraded, opened again and added to. The
    // text from contents() must stay the same through the first three.
    QVERIFY(copyOfVersion6(path_));
    const QByteArray original = fileBytes(path_);
    QStringList before;
    {
        RecordStore reader(path_);
        QVERIFY2(reader.open(RecordStore::Access::ReadOnly), qPrintable(reader.errorText()));
        QStringList ids;
        for (const DrillRow& d : reader.drills())
            ids << d.drill;
        QCOMPARE(ids, Version6Ids);
        // The reader has already worked out the names here, so the same text is expected after the
        // upgrade, when they are read from their column.
        before = contents(reader);
        QVERIFY(reader.errorText().isEmpty());
    }
    QCOMPARE(fileBytes(path_), original);
    // In both lines the streak is 0. Q was in the focus during the last alphanumeric drill, while
    // た came in with the last kana drill, so that mode has no focus to report on for it.
    QVERIFY(before.contains(QStringLiteral("focus 0 Q:0, last Q:0, needed 0")));
    QVERIFY(before.contains(QStringLiteral("focus 1 た:0, last , needed 0")));
    // The columns both versions have. The new one for the drill's id is left out, so the same
    // query runs before and after the upgrade.
    const QString dayColumns = QStringLiteral("level, mode, weak, day, best, slowest, played");
    QStringList days;
    {
        Peer peer(path_);
        days = peer.rows(QStringLiteral("SELECT %1 FROM drill_day ORDER BY 1, 2, 3, 4").arg(dayColumns));
        // Seven kinds of drill, with OneAbc played on both days: eight rows.
        QCOMPARE(days.size(), 8);
    }

    {
        RecordStore store(path_);
        QVERIFY2(store.open(), qPrintable(store.errorText()));
        QCOMPARE(contents(store), before);
    }
    {
        Peer peer(path_);
        QCOMPARE(peer.value(QStringLiteral("PRAGMA user_version")).toInt(), RecordStore::SchemaVersion);
        QCOMPARE(peer.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(peer.value(QStringLiteral("PRAGMA foreign_key_check")).toString(), QString());
        QCOMPARE(peer.rows(QStringLiteral("SELECT drill FROM drill ORDER BY id")), Version6Ids);
        QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill_key")).toInt(), 300);
        QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill_confusion")).toInt(), 10);
        // Each day's figures as they were, now under their drill's id.
        QCOMPARE(peer.rows(QStringLiteral("SELECT %1 FROM drill_day ORDER BY 1, 2, 3, 4").arg(dayColumns)),
                 days);
        // Ties each old combination of mark, level and mode to one id. Seven rows mean that no
        // combination was given two names.
        QCOMPARE(peer.rows(QStringLiteral(
                     "SELECT DISTINCT weak, level, mode, drill FROM drill_day ORDER BY 1, 2, 3")),
                 (QStringList{"0 0 Roma OneAbc", "0 0 Romaji OneRomaji", "0 1 Kana OneKanaRandom",
                              "0 2 Romaji WordRomaji30", "0 3 Kana WordKana60", "1 0 Kana WeakKana",
                              "1 0 Roma WeakAbc"}));
    }

    // Opened again, it is left as it is.
    const QByteArray upgraded = fileBytes(path_);
    {
        // A second open for writing finds the file up to date and must not write, so the bytes are
        // compared as well as the contents.
        RecordStore again(path_);
        QVERIFY2(again.open(), qPrintable(again.errorText()));
        QCOMPARE(contents(again), before);
    }
    QCOMPARE(fileBytes(path_), upgraded);

    // A drill written now joins its day as the same drill, whether or not it names itself.
    RecordStore store(path_);
    QVERIFY(store.open());
    // In UTC like the drills of the fixture's second day, which these two should join.
    const QDateTime day2(QDate(2024, 5, 11), QTime(12, 0), Qt::UTC);
    QVERIFY(store.add(singleKeyDrill(day2.addSecs(3600), InputMode::Alphanumeric, 45)));
    DrillResult named = singleKeyDrill(day2.addSecs(7200), InputMode::Romaji, 99);
    named.drill = QStringLiteral("OneRomaji");
    QVERIFY(store.add(named));
    const QList<ProgressLine> lines = store.progress(0);
    // Still seven lines: the unnamed drill was counted as OneAbc, and naming a drill did not start
    // a line of its own.
    QCOMPARE(lines.size(), 7);
    const auto line = [&](const QString& id) {
        for (const ProgressLine& l : lines)
            if (l.drill == id) return l;
        return ProgressLine{};
    };
    // Four in the fixture and one now. The new 45 seconds are the second day's best, and there are
    // still two points.
    QCOMPARE(line("OneAbc").played, 5);
    QCOMPARE(line("OneAbc").points.size(), 2);
    QCOMPARE(line("OneAbc").points[1].y(), 45.0);
    // The fixture has OneRomaji on the first day, and the drill added now gives it a second.
    QCOMPARE(line("OneRomaji").points.size(), 2);
    QCOMPARE(store.lastDrills(1).value(0).drill, QStringLiteral("OneRomaji"));
}

void TestRecord::measuresFromARealOlderFile_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("measures");  // right keys and milliseconds of each drill
    // Known from the drills written: every key of the single-key drills once, 180 letters
    // of WordRomaji30, 300 kana keys of WordKana60, none kept for the last drill.
    QTest::newRow("version 7") << Version7File
                               << QStringList{"46 58000", "45 95000",   "180 61000", "30 17000",
                                              "46 45000", "300 140000", "0 0"};
    // An empty list skips the comparison with fixed figures. The file is then checked against the
    // sums of its own key rows.
    QTest::newRow("version 6") << Version6File << QStringList{};
}

// The measures of the drills of before, as well as they can be known: their right keys
// from their keys' tallies, their time from its seconds; the same whether the file is
// read as it is or brought up to date, and a drill written after keeps its own.
void TestRecord::measuresFromARealOlderFile() {
    // The expected measures are taken from the old file by plain SQL first, so that the reader,
    // the migration and the stored columns can each be held against figures none of them produced.
    QFETCH(QString, fixture);
    QFETCH(QStringList, measures);
    QVERIFY(copyOf(fixture, path_));
    const QByteArray original = fileBytes(path_);
    QStringList fromTallies;
    {
        Peer peer(path_);
        // coalesce() is for the drill whose keys were not kept: the sum over no rows is NULL and
        // has to count as 0.
        fromTallies = peer.rows(
            QStringLiteral("SELECT coalesce((SELECT sum(asked) FROM drill_key WHERE drill_id = d.id), 0),"
                           " seconds * 1000 FROM drill d ORDER BY id"));
    }
    if (!measures.isEmpty()) QCOMPARE(fromTallies, measures);
    // A failed query would give one row of text from rows(), and comparing two wrong lists could
    // still succeed; the count rules that out.
    QVERIFY(fromTallies.size() > 5);

    // Old drills have no characters on record. The extra entry for any other value makes the list
    // longer than expected, so the comparison fails.
    const auto measuresOfRows = [](RecordStore& store) {
        QStringList out;
        for (const DrillRow& d : store.drills()) {
            out << QStringLiteral("%1 %2").arg(d.rightKeys).arg(d.elapsedMs);
            if (d.characters != 0) out << QStringLiteral("characters!");
        }
        return out;
    };
    // Each drill of an id a point on the charts of measures.
    const auto chartOf = [](RecordStore& store, const QString& drill) {
        const MeasuresLine line = store.measuresLine(drill);
        QStringList out;
        for (const QPointF& p : line.keysPerSecond)
            out << QStringLiteral("%1 %2").arg(qint64(p.x()) / 1000).arg(p.y(), 0, 'f', 3);
        for (const QPointF& p : line.accuracy)
            out << QStringLiteral("%1 %2%").arg(qint64(p.x()) / 1000).arg(p.y(), 0, 'f', 1);
        out << QString::number(line.charactersPerMinute.size());
        return out;
    };
    QStringList before;
    QStringList charts;
    {
        RecordStore reader(path_);
        QVERIFY2(reader.open(RecordStore::Access::ReadOnly), qPrintable(reader.errorText()));
        QCOMPARE(measuresOfRows(reader), fromTallies);
        before = contents(reader);
        for (const char* drill : {"OneAbc", "WeakKana", "OneAbcRandom"})
            charts << chartOf(reader, QString::fromLatin1(drill));
    }
    if (fixture == Version7File) {
        const qint64 day1 = QDateTime(QDate(2024, 6, 3), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        const qint64 day2 = day1 + 86400;
        // 46 keys in 58 and 45 seconds, 2 misses then none; 30 keys, 4 misses in 17
        // seconds; a drill of no time and no key kept has no point.
        QCOMPARE(charts,
                 (QStringList{QStringLiteral("%1 0.793").arg(day1), QStringLiteral("%1 1.022").arg(day2),
                              QStringLiteral("%1 95.0%").arg(day1), QStringLiteral("%1 100.0%").arg(day2),
                              "0", QStringLiteral("%1 1.765").arg(day1 + 600),
                              QStringLiteral("%1 88.0%").arg(day1 + 600), "0", "0"}));
    }
    QCOMPARE(fileBytes(path_), original);

    // From here the file is upgraded, and rows, contents and charts must equal what the read-only
    // store worked out.
    RecordStore store(path_);
    QVERIFY2(store.open(), qPrintable(store.errorText()));
    QCOMPARE(measuresOfRows(store), fromTallies);
    QCOMPARE(contents(store), before);
    QStringList upgraded;
    for (const char* drill : {"OneAbc", "WeakKana", "OneAbcRandom"})
        upgraded << chartOf(store, QString::fromLatin1(drill));
    QCOMPARE(upgraded, charts);
    {
        Peer peer(path_);
        QCOMPARE(peer.value(QStringLiteral("PRAGMA user_version")).toInt(), RecordStore::SchemaVersion);
        QCOMPARE(peer.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // Read by SQL to show that the measures are now stored in their columns and not worked out
        // anew on each read.
        QCOMPARE(peer.rows(QStringLiteral("SELECT right_keys, elapsed_ms FROM drill ORDER BY id")),
                 fromTallies);
        QCOMPARE(peer.value(QStringLiteral("SELECT count(*) FROM drill WHERE characters <> 0")).toInt(), 0);
    }
    // A drill written now keeps the measures of its result, not what its tallies say.
    DrillResult sentences =
        singleKeyDrill(QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC), InputMode::Kana, 61);
    sentences.drill = QStringLiteral("SentenceKana");
    sentences.rightKeys = 300;
    sentences.elapsedMs = 61250;
    sentences.characters = 45;
    QVERIFY(store.add(sentences));
    const DrillRow last = store.lastDrills(1).value(0);
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(last.rightKeys).arg(last.elapsedMs).arg(last.characters),
             QStringLiteral("300 61250 45"));
    // 45 characters in 61.25 s are 44.08 a minute, shown as 44. With the rounded 61 seconds it
    // would be 44.26, the same text, so the milliseconds are checked by the comparison before.
    QCOMPARE(charactersPerMinuteText(last.measures()), QStringLiteral("44 文字/分"));
    QCOMPARE(store.measuresLine(QStringLiteral("SentenceKana")).charactersPerMinute.size(), 1);
    QVERIFY(store.countsCharacters(QStringLiteral("SentenceKana")));
    QVERIFY(!store.countsCharacters(QStringLiteral("OneAbc")));
}

// A drill the catalogue does not know (a later program's) is kept as named, its days
// and dots apart from the level's drill of the same mode.
void TestRecord::drillsOfOneLevelAndModeKeptApartById() {
    // The first drill names itself, the other two leave the name to the store, which takes it from
    // level 3 and kana. All three share level and mode, so just the id can keep them apart.
    RecordStore store(path_);
    QVERIFY(store.open());
    DrillResult longer = singleKeyDrill(Noon, InputMode::Kana, 300, {}, 3);
    longer.drill = QStringLiteral("WordKana90");
    QVERIFY(store.add(longer));
    QVERIFY(store.add(singleKeyDrill(Noon.addSecs(600), InputMode::Kana, 140, {}, 3)));
    QVERIFY(store.add(singleKeyDrill(Noon.addSecs(1200), InputMode::Kana, 150, {}, 3)));
    // Once as days' bests and once as single dots. 140 is both the best of 140 and 150 and the
    // first of the two dots, so one expectation serves both.
    for (const int maxDots : {0, 10}) {
        const QList<ProgressLine> lines = store.progress(maxDots);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].drill + QLatin1Char(' ') + lines[1].drill, QStringLiteral("WordKana60 WordKana90"));
        QCOMPARE(lines[0].played, 2);
        QCOMPARE(lines[0].points.value(0).y(), 140.0);
        // At noon: the drill itself, or its day's best.
        QCOMPARE(lines[1].points, (QList<QPointF>{{double(Noon.toMSecsSinceEpoch()), 300}}));
    }
    QCOMPARE(store.drills().value(0).drill, QStringLiteral("WordKana90"));
}

// A mode's lessons are one line of its course, each lesson a drill on it, named by its
// number where the level's name stands; sentence drills by their length. An id that only
// begins like a lesson's (a later program's) stays a drill of its own.
void TestRecord::lessonsAndSentencesAreKindsOfTheirOwn() {
    // Seven drills of five kinds, five minutes apart. One key per lesson is enough, since the
    // figures checked come from its presses, misses and time.
    RecordStore store(path_);
    QVERIFY(store.open());
    // Level is not set, so it stays what keyDrill() gives. Seconds are cut from the milliseconds,
    // so the two agree.
    const auto add = [&](int minutes, InputMode mode, const char* id, int right, int misses, qint64 ms,
                         int characters = 0) {
        DrillResult d = keyDrill(Noon.addSecs(60 * minutes), mode, {{QStringLiteral("F"), right, misses}});
        d.drill = QString::fromLatin1(id);
        d.seconds = int(ms / 1000);
        d.elapsedMs = ms;
        d.characters = characters;
        d.ranked = false;
        QVERIFY(store.add(d));
    };
    QVERIFY(store.add(singleKeyDrill(Noon, InputMode::Alphanumeric, 60)));
    add(5, InputMode::Alphanumeric, "LessonAbc01", 20, 1, 30000);
    add(10, InputMode::Alphanumeric, "LessonAbc02", 38, 2, 60000);
    add(15, InputMode::Kana, "LessonKana01", 10, 0, 20000);
    add(20, InputMode::Alphanumeric, "LessonAbc01", 24, 0, 36000);
    add(25, InputMode::Kana, "SentenceKana5", 90, 3, 75000, 60);
    add(30, InputMode::Alphanumeric, "LessonAbcReview", 5, 0, 5000);

    // The three LessonAbc drills are under the first limit and over the second, so the line has 3
    // points and then 1 for their one day. The other lines have one drill and keep one point.
    for (const int maxDots : {400, 2}) {
        QStringList lines;
        for (const ProgressLine& l : store.progress(maxDots))
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(l.drill, l.family ? "family" : "one", modeInfo(l.mode).name)
                         .arg(l.played)
                         .arg(l.points.size());
        lines.sort();
        // Over two drills a line is days' bests: one day.
        QCOMPARE(lines, (QStringList{
                            QStringLiteral("LessonAbc family 英数 3 %1").arg(maxDots > 2 ? 3 : 1),
                            "LessonAbcReview one 英数 1 1",
                            "LessonKana family カナ 1 1",
                            "OneAbc one 英数 1 1",
                            "SentenceKana5 one カナ 1 1",
                        }));
    }
    QStringList lessons;
    // Single drills of the family in order of time, with their minutes after noon. 20 / 21 is cut
    // to 95 %, 38 / 40 is 95 and 24 / 24 is 100. 20 keys in 30 s and 24 in 36 s both make 40 a
    // minute, 38 in 60 s makes 38.
    for (const MeasuredDrill& d : store.familyDrills(QStringLiteral("LessonAbc")))
        lessons << QStringLiteral("%1 %2 %3 %4")
                       .arg(d.drill)
                       .arg((d.whenMs - Noon.toMSecsSinceEpoch()) / 60000)
                       .arg(accuracyPercent(d.measures))
                       .arg(qRound(d.measures.keysPerSecond * 60));
    QCOMPARE(lessons, (QStringList{"LessonAbc01 5 95 40", "LessonAbc02 10 95 38", "LessonAbc01 20 100 40"}));
    QCOMPARE(store.familyDrills(QStringLiteral("LessonKana")).size(), 1);

    // The table's rows and the sheet's lines name them alike.
    const QStringList kinds{"ド素人",     "レッスン 1",   "レッスン 2", "レッスン 1",
                            "レッスン 1", "文章練習 5文", "ド素人"};
    QStringList named;
    // Both courses name their first lesson alike, as the mode has a column of its own.
    // LessonAbcReview has no number to show and falls back to the name of its level.
    for (const DrillRow& r : store.drills())
        named << r.kindName();
    QCOMPARE(named, kinds);
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(store.exportCsv(out));
    QStringList column;
    // mid(1, 7) leaves out the header and the empty rest after the last line end; section 1 is the
    // second column, where the level's name stands.
    for (const QString& line : QString::fromUtf8(out.data().mid(3)).split(QStringLiteral("\r\n")).mid(1, 7))
        column << line.section(QLatin1Char(','), 1, 1);
    QCOMPARE(column, kinds);
}

void TestRecord::version6FileThatCannotBeWrittenIsLeftAlone_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("locked by another program") << "locked";
    QTest::newRow("read-only file") << "readonly";
}

// The upgrade is one transaction: refused, it leaves the file as the older program wrote
// it, still read as it is.
void TestRecord::version6FileThatCannotBeWrittenIsLeftAlone() {
    // Opening for writing has to migrate, so it needs the right to write at once, and the obstacle
    // is met in open() and not in a later add().
    QFETCH(QString, obstacle);
    QVERIFY(copyOfVersion6(path_));
    const QByteArray original = fileBytes(path_);
    const QString folder = QFileInfo(path_).absolutePath();
    const auto writableFolder = [&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // Covers the skip and any failed check. Without it the folder would stay read-only and could
    // not be removed after the run.
    const auto restore = qScopeGuard(writableFolder);
    std::unique_ptr<Peer> holder;
    if (obstacle == QLatin1String("locked")) {
        holder = std::make_unique<Peer>(path_);
        QVERIFY(holder->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    } else {
        if (geteuid() == 0) QSKIP("root writes a read-only file anyway");
        QFile::setPermissions(path_, QFile::ReadOwner);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    {
        RecordStore store(path_);
        QVERIFY(!store.open());
        QVERIFY2(store.errorText().contains(QStringLiteral("書き込めません")), qPrintable(store.errorText()));
    }
    // The connection is closed before the bytes are read, so the file is compared with nobody
    // holding it.
    if (holder) {
        QVERIFY(holder->exec(QStringLiteral("ROLLBACK")));
        holder.reset();
    }
    QCOMPARE(fileBytes(path_), original);
    // The window reads it as it is (given a folder where SQLite may keep its journal).
    writableFolder();
    {
        // A failed upgrade must leave a file that can still be read, with its ten drills and the
        // names worked out from the old columns.
        RecordStore reader(path_);
        QVERIFY2(reader.open(RecordStore::Access::ReadOnly), qPrintable(reader.errorText()));
        QCOMPARE(reader.drillCount(), 10);
        QCOMPARE(reader.lastDrills(1).value(0).drill, QStringLiteral("WeakKana"));
    }
    QCOMPARE(fileBytes(path_), original);
}

// Each row lists drills and, for each of them, the focus expected right after it. An entry is the
// key and its count of good drills in a row.
void TestRecord::focusFromTheRecord_data() {
    QTest::addColumn<QList<DrillResult>>("drills");
    QTest::addColumn<QStringList>("focusAfter");  // after each drill

    // Two misses to four right presses, a rate of one third. After the first drill Q has four
    // samples, too few to be judged, so the focus is still empty; after the second it has eight.
    const KeySpec missedOften{"Q", 4, 2, 300};
    QTest::addRow("missed often") << script({steady(4, {missedOften}), steady(4, {missedOften})})
                                  << QStringList{"", "Q:0"};
    // Against the 300 ms of the steady keys, being slow alone must be enough.
    const KeySpec slow{"W", 4, 0, 700};
    QTest::addRow("slow, never missed")
        << script({steady(4, {slow}), steady(4, {slow})}) << QStringList{"", "W:0"};
    // Wrong as often as right, but seven samples in all, one short of the eight with which Q is
    // judged above.
    QList<QList<KeySpec>> fewSamples;
    for (int i = 0; i < 7; ++i)
        fewSamples << steady(4, {{"R", 1, 1, 300}});
    QTest::addRow("too few samples") << script(fewSamples) << QStringList(7, QString());
    // Twenty clean presses outweigh the misses before them. The first such drill raises the streak
    // to 1 while Q stays in; the second takes it out.
    const QList<KeySpec> recovered = steady(4, {{"Q", 20, 0, 300}});
    QTest::addRow("recovers: leaves after two good drills")
        << script({steady(4, {missedOften}), steady(4, {missedOften}), recovered, recovered})
        << QStringList{"", "Q:0", "Q:1", ""};
    // Weighted, the miss rate runs about 0.11 and 0.08 on alternate drills.
    QList<QList<KeySpec>> borderline;
    // Ten presses a drill are enough to judge Q at once. Misses in drills 1, 3, 5 and 7 set the
    // streak back to 0 before the clean drills between them can bring it to 2, so Q does not
    // leave.
    for (int i = 0; i < 8; ++i)
        borderline << steady(10, {{"Q", 10, i % 2 ? 0 : 2, 300}});
    QTest::addRow("borderline: in and stays")
        << script(borderline) << QStringList{"Q:0", "Q:1", "Q:0", "Q:1", "Q:0", "Q:1", "Q:0", "Q:1"};
    // Misses rise from one for V to five for Z, so V is the least weak of the five and the one
    // left out.
    const QList<KeySpec> five =
        steady(4, {{"V", 4, 1, 300}, {"W", 4, 2, 300}, {"X", 4, 3, 300}, {"Y", 4, 4, 300}, {"Z", 4, 5, 300}});
    QTest::addRow("four weakest of five") << script({five, five}) << QStringList{"", "W:0 X:0 Y:0 Z:0"};
}

void TestRecord::focusFromTheRecord() {
    QFETCH(QList<DrillResult>, drills);
    QFETCH(QStringList, focusAfter);
    RecordStore store(path_);
    QVERIFY(store.open());
    // The focus is looked at after each drill, as the streak depends on the order and the last
    // state alone would hide a wrong step.
    for (qsizetype i = 0; i < drills.size(); ++i) {
        QVERIFY(store.add(drills[i]));
        QCOMPARE(focusText(store.focus(InputMode::Alphanumeric)), focusAfter[i]);
    }
    QVERIFY(store.focus(InputMode::Kana).isEmpty());
    // What was added is what a fresh read finds.
    store.close();
    // A new store has nothing in memory, so the focus must have been saved with the drills.
    RecordStore reader(path_);
    QVERIFY(reader.open(RecordStore::Access::ReadOnly));
    QCOMPARE(focusText(reader.focus(InputMode::Alphanumeric)), focusAfter.last());
}

void TestRecord::beforeAndAfterTheLastDrill() {
    RecordStore store(path_);
    QVERIFY(store.open());
    const QList<KeySpec> weak = steady(4, {{"Q", 4, 2, 400}});
    const QList<KeySpec> better = steady(4, {{"Q", 20, 0, 250}});
    // The first three of four scripted drills. The last one is added further down from the same
    // script, so it keeps its time of 12:03.
    for (const DrillResult& d : script({weak, weak, better, better}).mid(0, 3))
        QVERIFY(store.add(d));
    QList<FocusKey> last = store.lastDrillFocus(InputMode::Alphanumeric);
    QCOMPARE(last.size(), 1);
    FocusKey q = last[0];
    QCOMPARE(q.key, QStringLiteral("Q"));
    QVERIFY(q.inFocus);
    QCOMPARE(q.goodStreak, 1);
    // Drill by drill 0.7 of the weight carries over: two weak drills, then one better.
    QVERIFY(near(q.before.missRate, (2 + 0.7 * 2) / (6 + 0.7 * 6)));
    // Before the third drill the rate is 3.4 / 10.2 = 0.333. Both weak drills took 400 ms a press,
    // so weighting does not change the mean; samples are counted without weights, 4 + 4 = 8.
    QCOMPARE(q.before.meanMs, 400.0);
    QCOMPARE(q.before.samples, 8);
    // The newest drill counts in full, the one before 0.7, the one before that 0.49. Misses are
    // 1.4 + 0.98 = 2.38, presses 20 + 4.2 + 2.94 = 27.14, so the rate falls to about 0.088.
    QVERIFY(near(q.after.missRate, (0.7 * 2 + 0.49 * 2) / (20 + 0.7 * 6 + 0.49 * 6)));
    // Times are weighted over right presses alone: (5000 + 1.19 x 1600) / 24.76, about 279 ms.
    QVERIFY(near(q.after.meanMs, (20 * 250 + (0.7 + 0.49) * 4 * 400) / (20 + (0.7 + 0.49) * 4)));
    // The drill took Q from above the threshold to below it, which is what counts as a good drill
    // and gives the streak of 1.
    QVERIFY(q.before.weakness >= WeakKeys::Threshold);
    QVERIFY(q.after.weakness < WeakKeys::Threshold);
    QCOMPARE(store.focus(InputMode::Alphanumeric).value(0).after.missRate, q.after.missRate);

    // A kana drill leaves the alphanumeric focus alone.
    QVERIFY(store.add(singleKeyDrill(Noon.addSecs(3600), InputMode::Kana, 70, {{"た", "ち"}})));
    QCOMPARE(store.lastDrillFocus(InputMode::Alphanumeric).value(0).goodStreak, 1);

    // Played in time before the kana drill just added, yet it is the last alphanumeric one: the
    // last drill is looked up within the mode.
    QVERIFY(store.add(script({weak, weak, better, better}).last()));
    last = store.lastDrillFocus(InputMode::Alphanumeric);
    QCOMPARE(last.size(), 1);
    // A key that left with the last drill is still reported for that drill, marked as no longer in
    // the focus, while focus() is already empty.
    QVERIFY(!last[0].inFocus);
    QCOMPARE(last[0].goodStreak, 2);
    QVERIFY(store.focus(InputMode::Alphanumeric).isEmpty());
}

void TestRecord::samplesNeededBeforeAFocus() {
    RecordStore store(path_);
    QVERIFY(store.open());
    // With no drill to go by, a drill is taken to ask each key once, so as many drills as samples
    // are needed.
    QCOMPARE(store.samplesNeeded(InputMode::Alphanumeric), WeakKeys::MinSamples);
    // A single-key drill asks each key once.
    for (int i = 1; i <= WeakKeys::MinSamples; ++i) {
        QVERIFY(store.add(singleKeyDrill(Noon.addSecs(60 * i), InputMode::Alphanumeric, 50)));
        QCOMPARE(store.samplesNeeded(InputMode::Alphanumeric), WeakKeys::MinSamples - i);
    }
    // The alphanumeric drills have not counted towards the kana keys.
    QCOMPARE(store.samplesNeeded(InputMode::Kana), WeakKeys::MinSamples);
    // Asked four times a drill, two drills more.
    QVERIFY(store.add(keyDrill(Noon, InputMode::Kana, {{"た", 4, 0, 300}})));
    // Four presses are in, and another drill like it brings eight.
    QCOMPARE(store.samplesNeeded(InputMode::Kana), 1);
    QVERIFY(store.focus(InputMode::Alphanumeric).isEmpty());  // judged, and nothing weak
}

// A drill on keys of the learner's choosing is told of those keys, in the focus or not.
void TestRecord::keysPractisedBeforeAndAfter() {
    RecordStore store(path_);
    // Called before open() on purpose: the store returns an empty list instead of failing.
    QCOMPARE(store.practisedKeys(InputMode::Alphanumeric, {"A"}).size(), 0);  // nothing open
    QVERIFY(store.open());
    const QList<KeySpec> weak = steady(4, {{"Q", 4, 2, 400}});
    const QList<KeySpec> better = steady(4, {{"Q", 20, 0, 250}});
    for (const DrillResult& d : script({weak, weak, better, better}))
        QVERIFY(store.add(d));
    // A is asked for twice and comes back once. P is in the list although no drill ever had it, so
    // keys without samples are not left out.
    const QList<FocusKey> keys = store.practisedKeys(InputMode::Alphanumeric, {"A", "Q", "A", "P"});
    QCOMPARE(keys.size(), 3);
    const auto key = [&](const QString& name) {
        // The iterator is dereferenced unchecked, so the name must be one of the three returned
        // keys.
        return *std::find_if(keys.begin(), keys.end(), [&](const FocusKey& k) { return k.key == name; });
    };
    // Q left the focus with the last drill, with the figures the focus has for it.
    const FocusKey q = key(QStringLiteral("Q"));
    const FocusKey left = store.lastDrillFocus(InputMode::Alphanumeric).value(0);
    QCOMPARE(left.key, QStringLiteral("Q"));
    QVERIFY(!q.inFocus);
    QCOMPARE(q.goodStreak, 2);
    QCOMPARE(q.before.missRate, left.before.missRate);
    QCOMPARE(q.after.meanMs, left.after.meanMs);
    // A never was in it: four presses a drill at 0.3 s, three drills before the last.
    const FocusKey a = key(QStringLiteral("A"));
    // inFocus is true for A, which was never in the focus, and false for Q, which has just left.
    // For practised keys it therefore tells those that left with the last drill from the rest.
    QVERIFY(a.inFocus);
    QCOMPARE(a.goodStreak, 0);
    QCOMPARE(a.before.samples, 12);
    QCOMPARE(a.after.samples, 16);
    QCOMPARE(a.after.meanMs, 300.0);
    QCOMPARE(a.after.missRate, 0.0);
    // P was never asked: nothing before or after.
    QCOMPARE(key(QStringLiteral("P")).after.samples, 0);
    QCOMPARE(key(QStringLiteral("P")).before.samples, 0);
}

// The texts are compared whole, not in part, because the wording differs between reading and
// writing and between a lock and a missing permission. Damage and a newer version read the same
// either way.
void TestRecord::unusableRecordToldAtOnceAndLeftAlone_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("toldReading");  // after the path
    QTest::addColumn<QString>("toldWriting");
    const QString broken = QStringLiteral(" が壊れています。");
    QTest::newRow("garbage") << "garbage" << broken << broken;
    QTest::newRow("cut to half") << "half" << broken << broken;
    QTest::newRow("cut a page short") << "page" << broken << broken;
    // SQLite itself reads the zeros of a page cut in the middle as rows that are not there.
    QTest::newRow("cut inside its last page") << "inside" << broken << broken;
    QTest::newRow("read-only, in a read-only folder") << "readonly"
                                                      << " を読めません。"
                                                      << " に書き込めません。";
    QTest::newRow("locked by another program") << "locked"
                                               << " は、ほかのプログラムが使っているため読めません。"
                                               << " は、ほかのプログラムが使っているため書き込めません。";
    const QString newer = QStringLiteral(" は、新しい版のピコラムで作られています。");
    QTest::newRow("newer schema") << "newer" << newer << newer;
}

// A record the program cannot use answers at once, says what is wrong and where, and
// is left as it was, whether the window reads it or a drill is to be written.
void TestRecord::unusableRecordToldAtOnceAndLeftAlone() {
    // Writes a real record, spoils it in one way, then tries to read it and to add to it, each
    // with a new store and a time limit. At the end the file must have the bytes it had when
    // spoiled.
    QFETCH(QString, obstacle);
    QFETCH(QString, toldReading);
    QFETCH(QString, toldWriting);
    {
        // Fifteen drills with a miss each make a file of many pages, so that there is something to
        // lose when it is cut.
        RecordStore store(path_);
        QVERIFY(store.open());
        for (int i = 0; i < 15; ++i)
            QVERIFY(
                store.add(singleKeyDrill(Noon.addSecs(60 * i), InputMode::Alphanumeric, 50, {{"Z", "X"}})));
    }
    const QString folder = QFileInfo(path_).absolutePath();
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    // ReadWrite opens without emptying the file, so resize() takes bytes from the end and leaves
    // the rest.
    const auto cut = [&](qint64 size) {
        QFile f(path_);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(size));
    };
    // Declared after the guard and before the connection, so these go in reverse: the connection
    // first, then this, then the folder gets its permissions back.
    std::optional<WithoutRootOverride> asUser;
    std::unique_ptr<Peer> holder;
    if (obstacle == QLatin1String("garbage")) {
        QFile f(path_);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes(20000, Qt::Uninitialized);
        // 20000 bytes are 5000 whole words, so no byte stays uninitialised. The fixed seed gives
        // the same garbage in each run.
        QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        f.write(bytes);
    } else if (obstacle == QLatin1String("half")) {
        cut(QFileInfo(path_).size() / 2);
    } else if (obstacle == QLatin1String("page")) {
        // 4096 bytes are SQLite's default page size: the file still ends at a page boundary, but
        // has one page fewer than its header says.
        cut(QFileInfo(path_).size() - 4096);
    } else if (obstacle == QLatin1String("inside")) {
        cut(QFileInfo(path_).size() - 100);
    } else if (obstacle == QLatin1String("readonly")) {
        QFile::setPermissions(path_, QFile::ReadOwner);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        asUser.emplace();
        // Tries to create a file where it should be impossible. If that works, permissions do not
        // bind this user and the row would test nothing.
        if (QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
            QSKIP("this user writes into read-only folders");
    } else if (obstacle == QLatin1String("locked")) {
        // Exclusive, as a program that shares nothing: even reading must wait for it.
        holder = std::make_unique<Peer>(path_);
        // In WAL mode BEGIN EXCLUSIVE alone would still let readers in. This mode also keeps the
        // locks after a transaction ends, so the Peer has to be closed, not just rolled back,
        // before others can use the file.
        QVERIFY(holder->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(holder->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // The table is never committed; the ROLLBACK at the end takes it back, and the file
        // compares equal.
        QVERIFY(holder->exec(QStringLiteral("CREATE TABLE held (x)")));
    } else if (obstacle == QLatin1String("newer")) {
        Peer peer(path_);
        // The first version this program does not know, so a limit that is off by one would be
        // found.
        QVERIFY(peer.exec(QStringLiteral("PRAGMA user_version = %1").arg(RecordStore::SchemaVersion + 1)));
    }
    // Read after the obstacle is in place and its Peer for the newer version has closed, which
    // moves what it wrote from SQLite's WAL into the file itself.
    const QByteArray before = fileBytes(path_);
    const QString where = QStringLiteral("きろくのファイル ") + path_;

    // Loosely timed: only a wait of seconds is caught here.
    QElapsedTimer clock;
    clock.start();
    {
        RecordStore reader(path_);
        QVERIFY(!reader.open(RecordStore::Access::ReadOnly));
        QCOMPARE(reader.errorText(), where + toldReading);
        // A store that failed to open still answers queries with empty lists, so the window has
        // nothing else to check.
        QVERIFY(reader.focus(InputMode::Alphanumeric).isEmpty());
        QVERIFY(reader.progress(400).isEmpty());
    }
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    clock.restart();
    {
        RecordStore writer(path_);
        // add() is called without open() and opens the file itself, so its message must name the
        // cause of that failure.
        QVERIFY(!writer.add(singleKeyDrill(Noon.addSecs(3600), InputMode::Alphanumeric, 40)));
        QCOMPARE(writer.errorText(), where + toldWriting);
    }
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    if (holder) {
        QVERIFY(holder->exec(QStringLiteral("ROLLBACK")));
        holder.reset();
    }
    QCOMPARE(fileBytes(path_), before);
}

// No windows are needed, but an application object is: RecordWriter's delayed writes and
// QTRY_COMPARE depend on its event loop. The .moc file is included because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_core_record.moc"
