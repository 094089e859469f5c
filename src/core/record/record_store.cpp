#include "core/record/record_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QtEndian>
#include <array>
#include <atomic>

#include "core/plans/drill_catalogue.h"
#include "core/record/record_modes.h"
#include "core/settings/platform.h"

using recordmodes::modeName;

namespace {

// SQLite's own result codes, as the driver reports them (an extended code carries its
// primary one in the low byte).
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// How long a statement waits for another program's lock before it gives up. The window
// waits on every read, so never seconds: the driver's own default is five.
constexpr int BusyTimeoutMs = 200;

// A file shorter than its header says it is was cut short; SQLite would read the
// missing end as zeros, rows that are not there, and say nothing. While a journal
// beside it holds pages, the file may be behind its header and SQLite reads those.
bool cutShort(const QString& path) {
    for (const QLatin1String journal : {QLatin1String("-wal"), QLatin1String("-journal")}) {
        const QFileInfo beside(path + journal);
        if (beside.exists() && beside.size() > 0) return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return false;
    const auto u32 = [&](int at) { return qFromBigEndian<quint32>(header.constData() + at); };
    // 1 stands for 65536; the page count is valid while the change counter matches.
    const quint32 size = qFromBigEndian<quint16>(header.constData() + 16);
    const quint32 pageSize = size == 1 ? 65536 : size;
    const quint32 pages = u32(28);
    if (pages == 0 || u32(24) != u32(92)) return false;
    return file.size() < qint64(pages) * pageSize;
}

// The local date of played_at as a Julian day number.
QString localDaySql() {
    return QStringLiteral(
        "CAST(julianday(played_at, 'unixepoch', 'localtime', 'start of day') + 0.5 AS INTEGER)");
}

QString sqlText(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("''")) +
           QLatin1Char('\'');
}

// A drill row's id from what the record kept before it kept ids: its level, mode and
// にがて mark (`weak`, an expression).
QString drillIdFromKindSql(const QString& weak) {
    QString sql = QStringLiteral("CASE");
    for (const DrillEntry& e : drillEntries()) {
        // A にがて drill has no level (the record keeps 0).
        const QString kind = e.weak ? QStringLiteral("%1 <> 0").arg(weak)
                                    : QStringLiteral("%1 = 0 AND level = %2").arg(weak).arg(e.level);
        sql += QStringLiteral(" WHEN %1 AND mode = %2 THEN %3")
                   .arg(kind, sqlText(modeName(e.mode)), sqlText(e.id));
    }
    return sql + QStringLiteral(" ELSE '' END");
}

// A drill row's right keys from its keys' tallies: each right press is under its key.
QString rightKeysFromTalliesSql(const QString& row = QStringLiteral("drill")) {
    return QStringLiteral("(SELECT coalesce(sum(k.asked), 0) FROM drill_key k WHERE k.drill_id = %1.id)")
        .arg(row);
}

constexpr std::size_t StepCount = RecordStore::SchemaVersion;

// Each step brings the schema from version i to i + 1; a new file runs them all.
const std::array<QStringList, StepCount>& migrations() {
    static const std::array<QStringList, StepCount> steps{{
        {
            QStringLiteral("CREATE TABLE drill ("
                           " id INTEGER PRIMARY KEY,"
                           " played_at INTEGER NOT NULL,"  // seconds since 1970, UTC
                           " level INTEGER NOT NULL CHECK (level BETWEEN 0 AND 3),"
                           " mode TEXT NOT NULL CHECK (mode IN ('Roma', 'Kana')),"
                           " seconds INTEGER NOT NULL,"
                           " misses INTEGER NOT NULL,"
                           " ranked INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX drill_by_time ON drill (played_at)"),
            QStringLiteral("CREATE TABLE drill_key ("
                           " drill_id INTEGER NOT NULL REFERENCES drill (id) ON DELETE CASCADE,"
                           " key TEXT NOT NULL,"
                           " asked INTEGER NOT NULL,"
                           " missed INTEGER NOT NULL,"
                           " PRIMARY KEY (drill_id, key)) WITHOUT ROWID"),
        },
        {
            // Version 2 keeps what was pressed instead of each missed key.
            QStringLiteral("CREATE TABLE drill_confusion ("
                           " drill_id INTEGER NOT NULL REFERENCES drill (id) ON DELETE CASCADE,"
                           " key TEXT NOT NULL,"
                           " pressed TEXT NOT NULL,"
                           " times INTEGER NOT NULL,"
                           " PRIMARY KEY (drill_id, key, pressed)) WITHOUT ROWID"),
        },
        {
            // Version 3 keeps each day's best, slowest and count of every kind of drill, so the
            // progress chart reads a row a day instead of every drill. The day is the
            // learner's local date as a Julian day number, as QDate::toJulianDay() gives it.
            QStringLiteral("CREATE TABLE drill_day ("
                           " level INTEGER NOT NULL,"
                           " mode TEXT NOT NULL,"
                           " day INTEGER NOT NULL,"
                           " best INTEGER NOT NULL,"
                           " slowest INTEGER NOT NULL,"
                           " played INTEGER NOT NULL,"
                           " PRIMARY KEY (level, mode, day)) WITHOUT ROWID"),
            QStringLiteral(
                "INSERT INTO drill_day SELECT level, mode, %1, min(seconds), max(seconds), count(*)"
                " FROM drill GROUP BY 1, 2, 3")
                .arg(localDaySql()),
            QStringLiteral("CREATE INDEX drill_by_kind ON drill (level, mode, played_at)"),
        },
        {
            // Version 4 takes romaji drills: the mode's check is widened by building the
            // table anew (foreign keys are off while migrating, so no key row goes with it).
            QStringLiteral("CREATE TABLE drill_new ("
                           " id INTEGER PRIMARY KEY,"
                           " played_at INTEGER NOT NULL,"
                           " level INTEGER NOT NULL CHECK (level BETWEEN 0 AND 3),"
                           " mode TEXT NOT NULL CHECK (mode IN ('Roma', 'Kana', 'Romaji')),"
                           " seconds INTEGER NOT NULL,"
                           " misses INTEGER NOT NULL,"
                           " ranked INTEGER NOT NULL)"),
            QStringLiteral("INSERT INTO drill_new SELECT id, played_at, level, mode, seconds, misses, ranked "
                           "FROM drill"),
            QStringLiteral("DROP TABLE drill"),
            QStringLiteral("ALTER TABLE drill_new RENAME TO drill"),
            QStringLiteral("CREATE INDEX drill_by_time ON drill (played_at)"),
            QStringLiteral("CREATE INDEX drill_by_kind ON drill (level, mode, played_at)"),
        },
        {
            // Version 5 keeps how long the right presses of each key took, and the focus of
            // the weak keys: a key stays in it from the drill it entered with (`entered`)
            // until it has been good long enough (`left_at`, NULL while it stays).
            QStringLiteral("ALTER TABLE drill_key ADD COLUMN timed INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("ALTER TABLE drill_key ADD COLUMN total_ms INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("CREATE TABLE focus ("
                           " mode TEXT NOT NULL,"
                           " key TEXT NOT NULL,"
                           " good_streak INTEGER NOT NULL,"
                           " entered INTEGER NOT NULL,"
                           " left_at INTEGER,"
                           " PRIMARY KEY (mode, key)) WITHOUT ROWID"),
            QStringLiteral("CREATE INDEX drill_by_mode ON drill (mode)"),
        },
        {
            // Version 6 tells the にがて drills apart: a drill of its own kind, also on the
            // chart, so each day's figures are kept per kind anew.
            QStringLiteral("ALTER TABLE drill ADD COLUMN weak INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("CREATE TABLE drill_day_new ("
                           " level INTEGER NOT NULL,"
                           " mode TEXT NOT NULL,"
                           " weak INTEGER NOT NULL DEFAULT 0,"
                           " day INTEGER NOT NULL,"
                           " best INTEGER NOT NULL,"
                           " slowest INTEGER NOT NULL,"
                           " played INTEGER NOT NULL,"
                           " PRIMARY KEY (weak, level, mode, day)) WITHOUT ROWID"),
            QStringLiteral(
                "INSERT INTO drill_day_new SELECT level, mode, 0, day, best, slowest, played FROM drill_day"),
            QStringLiteral("DROP TABLE drill_day"),
            QStringLiteral("ALTER TABLE drill_day_new RENAME TO drill_day"),
        },
        {
            // Version 7 names each drill by its id; the rows from before are named from
            // their level, mode and にがて mark. Each day's figures are kept per drill, and
            // a drill's rows are found by its id.
            QStringLiteral("ALTER TABLE drill ADD COLUMN drill TEXT NOT NULL DEFAULT ''"),
            QStringLiteral("UPDATE drill SET drill = ") + drillIdFromKindSql(QStringLiteral("weak")),
            QStringLiteral("DROP INDEX IF EXISTS drill_by_kind"),
            QStringLiteral("CREATE INDEX drill_by_drill ON drill (drill, played_at)"),
            QStringLiteral("CREATE TABLE drill_day_new ("
                           " level INTEGER NOT NULL,"
                           " mode TEXT NOT NULL,"
                           " weak INTEGER NOT NULL DEFAULT 0,"
                           " drill TEXT NOT NULL,"
                           " day INTEGER NOT NULL,"
                           " best INTEGER NOT NULL,"
                           " slowest INTEGER NOT NULL,"
                           " played INTEGER NOT NULL,"
                           " PRIMARY KEY (drill, day)) WITHOUT ROWID"),
            QStringLiteral(
                "INSERT INTO drill_day_new SELECT level, mode, weak, %1, day, best, slowest, played"
                " FROM drill_day")
                .arg(drillIdFromKindSql(QStringLiteral("weak"))),
            QStringLiteral("DROP TABLE drill_day"),
            QStringLiteral("ALTER TABLE drill_day_new RENAME TO drill_day"),
        },
        {
            // Version 8 keeps the measures of each drill: its right keys, its time to the
            // millisecond and the characters a sentence drill typed. The rows from before
            // take their right keys from their keys' tallies and their time from its seconds.
            QStringLiteral("ALTER TABLE drill ADD COLUMN right_keys INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("ALTER TABLE drill ADD COLUMN elapsed_ms INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("ALTER TABLE drill ADD COLUMN characters INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("UPDATE drill SET right_keys = ") + rightKeysFromTalliesSql() +
                QStringLiteral(", elapsed_ms = seconds * 1000"),
        },
    }};
    return steps;
}

}  // namespace

QString defaultRecordPath() {
    QString base = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // The base directory rules ignore a relative value.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/picoram/record.sqlite");
}

RecordStore::RecordStore(QString path) : path_(std::move(path)) {
    static std::atomic<int> serial{0};
    connection_ = QStringLiteral("picoram-record-%1").arg(++serial);
}

RecordStore::~RecordStore() { close(); }

QString RecordStore::weakSql() const { return version_ >= 6 ? QStringLiteral("weak") : QStringLiteral("0"); }

QString RecordStore::measuresSql(const QString& row) const {
    if (version_ >= 8) return QStringLiteral("%1.right_keys, %1.elapsed_ms, %1.characters").arg(row);
    return rightKeysFromTalliesSql(row) + QStringLiteral(", %1.seconds * 1000, 0").arg(row);
}

QString RecordStore::drillSql() const {
    return version_ >= 7 ? QStringLiteral("drill") : drillIdFromKindSql(weakSql());
}

QString RecordStore::daysSql() const {
    if (version_ >= 7)
        return QStringLiteral(
            "SELECT level, mode, day AS d, best, slowest, played, weak, drill FROM drill_day");
    if (version_ >= 3)
        return QStringLiteral(
                   "SELECT level, mode, day AS d, best, slowest, played, %1 AS weak, %2 AS drill"
                   " FROM drill_day")
            .arg(weakSql(), drillSql());
    return QStringLiteral(
               "SELECT level, mode, %1 AS d, min(seconds), max(seconds), count(*), 0 AS weak, %2 AS drill"
               " FROM drill GROUP BY level, mode, d")
        .arg(localDaySql(), drillSql());
}

QSqlDatabase RecordStore::db() const { return QSqlDatabase::database(connection_, false); }

void RecordStore::close() {
    if (QSqlDatabase::contains(connection_)) {
        {
            QSqlDatabase d = db();
            d.close();
        }
        QSqlDatabase::removeDatabase(connection_);
    }
    open_ = false;
}

bool RecordStore::fail(const QString& what, const QString& detail) {
    // Not every message names the file (a missing driver has no file yet).
    error_ = what.contains(QLatin1String("%1"))
                 ? what.arg(Platform::displayPath(QDir::toNativeSeparators(path_)))
                 : what;
    if (!detail.isEmpty()) qWarning("record: %s", qPrintable(detail));
    return false;
}

bool RecordStore::failQuery(const QSqlQuery& q) {
    const QSqlError e = q.lastError();
    const int code = e.nativeErrorCode().toInt() & 0xff;
    if (code == SqliteCorrupt || code == SqliteNotADatabase)
        return fail(QStringLiteral("きろくのファイル %1 が壊れています。"), e.text());
    if (code == SqliteBusy || code == SqliteLocked)
        return fail(
            readOnly_
                ? QStringLiteral("きろくのファイル %1 は、ほかのプログラムが使っているため読めません。")
                : QStringLiteral("きろくのファイル %1 は、ほかのプログラムが使っているため書き込めません。"),
            e.text());
    if (readOnly_) return fail(QStringLiteral("きろくのファイル %1 を読めません。"), e.text());
    return fail(QStringLiteral("きろくのファイル %1 に書き込めません。"), e.text());
}

bool RecordStore::exec(const QString& sql) {
    QSqlQuery q(db());
    return q.exec(sql) || failQuery(q);
}

bool RecordStore::open(Access access) {
    close();
    error_.clear();
    readOnly_ = access == Access::ReadOnly;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(QStringLiteral("きろくに使う部品（Qt の SQLite ドライバー）が見つかりません。"), {});

    const QFileInfo file(path_);
    if (readOnly_) {
        if (!file.exists()) return fail(QStringLiteral("きろくのファイル %1 がありません。"), {});
    } else if (!QDir().mkpath(file.absolutePath())) {
        return fail(QStringLiteral("きろくのフォルダを作れません（%1）。"), {});
    }
    if (file.exists() && !file.isFile())
        return fail(QStringLiteral("きろくのファイル %1 を開けません。"), QStringLiteral("not a file"));
    if (cutShort(path_))
        return fail(QStringLiteral("きろくのファイル %1 が壊れています。"), QStringLiteral("cut short"));

    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        d.setDatabaseName(path_);
        // From the first statement on: the first read is where a lock is met.
        const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
        d.setConnectOptions(readOnly_ ? QStringLiteral("QSQLITE_OPEN_READONLY;") + busy : busy);
        if (!d.open())
            return fail(QStringLiteral("きろくのファイル %1 を開けません。"), d.lastError().text());
    }
    open_ = true;

    // SQLite opens anything; the first read tells whether it is a database at all.
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        failQuery(q);
        close();
        return false;
    }
    const int version = q.value(0).toInt();
    q.finish();
    version_ = version;
    if (version > SchemaVersion) {
        close();
        return fail(QStringLiteral("きろくのファイル %1 は、新しい版のピコラムで作られています。"), {});
    }
    if (readOnly_) {
        if (version < SchemaVersion) {
            // An older file is read as it is; what it lacks reads as empty.
            if (version < 1) {
                close();
                return fail(QStringLiteral("きろくのファイル %1 を読めません。"), {});
            }
        }
        return true;
    }

    // WAL: a killed program leaves committed drills whole and readers never block the
    // writer; NORMAL sync is safe against a crash of the program, the case that matters.
    // Migrating comes before the foreign keys: a table built anew must not take its
    // key rows with it.
    if (!exec(QStringLiteral("PRAGMA journal_mode = WAL")) ||
        !exec(QStringLiteral("PRAGMA synchronous = NORMAL")) || !migrate() ||
        !exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
        const QString keep = error_;
        close();
        error_ = keep;
        return false;
    }
    return true;
}

bool RecordStore::migrate() {
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return failQuery(q);
    const int from = q.value(0).toInt();
    q.finish();
    if (from == SchemaVersion) return true;

    QSqlDatabase d = db();
    if (!d.transaction())
        return fail(QStringLiteral("きろくのファイル %1 に書き込めません。"), d.lastError().text());
    for (int v = from; v < SchemaVersion; ++v) {
        for (const QString& sql : migrations()[std::size_t(v)]) {
            if (!exec(sql)) {
                d.rollback();
                return false;
            }
        }
    }
    version_ = SchemaVersion;
    if (from < 5 && from > 0) {
        // A record from before the focus: start it from the drills already there.
        QSqlQuery modes(db());
        if (!modes.exec(QStringLiteral("SELECT DISTINCT mode FROM drill"))) {
            failQuery(modes);
            d.rollback();
            return false;
        }
        QStringList names;
        while (modes.next())
            names.append(modes.value(0).toString());
        modes.finish();
        for (const QString& mode : names) {
            if (!updateFocus(mode)) {
                d.rollback();
                return false;
            }
        }
    }
    if (!exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)) || !d.commit()) {
        d.rollback();
        return error_.isEmpty()
                   ? fail(QStringLiteral("きろくのファイル %1 に書き込めません。"), d.lastError().text())
                   : false;
    }
    return true;
}

bool RecordStore::add(const DrillResult& drill) {
    error_.clear();
    if (!open_ && !open()) return false;
    if (readOnly_)
        return fail(QStringLiteral("きろくのファイル %1 に書き込めません。"),
                    QStringLiteral("opened read-only"));

    QSqlDatabase d = db();
    if (!d.transaction())
        return fail(QStringLiteral("きろくのファイル %1 に書き込めません。"), d.lastError().text());
    const auto abandon = [&](const QSqlQuery& q) {
        failQuery(q);
        d.rollback();
        return false;
    };

    // Every row names its drill; a caller that gave none played the drill of its kind.
    const QString drillId =
        drill.drill.isEmpty() ? drillIdOf(drill.weak ? 0 : drill.level, drill.mode, drill.weak) : drill.drill;
    QSqlQuery row(d);
    row.prepare(
        QStringLiteral("INSERT INTO drill (played_at, level, mode, seconds, misses, ranked, weak, drill,"
                       " right_keys, elapsed_ms, characters) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    row.addBindValue(drill.when.toSecsSinceEpoch());
    row.addBindValue(drill.weak ? 0 : drill.level);
    row.addBindValue(modeName(drill.mode));
    row.addBindValue(drill.seconds);
    row.addBindValue(drill.misses);
    row.addBindValue(drill.ranked && !drill.weak ? 1 : 0);
    row.addBindValue(drill.weak ? 1 : 0);
    row.addBindValue(drillId);
    row.addBindValue(qMax(0, drill.rightKeys));
    row.addBindValue(qMax<qint64>(0, drill.elapsedMs));
    row.addBindValue(qMax(0, drill.characters));
    if (!row.exec()) return abandon(row);
    const qint64 id = row.lastInsertId().toLongLong();

    QSqlQuery day(d);
    day.prepare(
        QStringLiteral("INSERT INTO drill_day (level, mode, weak, drill, day, best, slowest, played)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, 1)"
                       " ON CONFLICT (drill, day) DO UPDATE SET best = min(best, excluded.best),"
                       " slowest = max(slowest, excluded.slowest), played = played + 1"));
    day.addBindValue(drill.weak ? 0 : drill.level);
    day.addBindValue(modeName(drill.mode));
    day.addBindValue(drill.weak ? 1 : 0);
    day.addBindValue(drillId);
    day.addBindValue(drill.when.toLocalTime().date().toJulianDay());
    day.addBindValue(drill.seconds);
    day.addBindValue(drill.seconds);
    if (!day.exec()) return abandon(day);

    QSqlQuery key(d);
    key.prepare(QStringLiteral(
        "INSERT INTO drill_key (drill_id, key, asked, missed, timed, total_ms) VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery confusion(d);
    confusion.prepare(
        QStringLiteral("INSERT INTO drill_confusion (drill_id, key, pressed, times) VALUES (?, ?, ?, ?)"));
    for (const KeyTally& t : drill.keys) {
        key.bindValue(0, id);
        key.bindValue(1, t.key);
        key.bindValue(2, t.asked);
        key.bindValue(3, t.missed);
        key.bindValue(4, t.timed);
        key.bindValue(5, t.totalMs);
        if (!key.exec()) return abandon(key);
        for (auto it = t.pressedInstead.cbegin(); it != t.pressedInstead.cend(); ++it) {
            confusion.bindValue(0, id);
            confusion.bindValue(1, t.key);
            confusion.bindValue(2, it.key());
            confusion.bindValue(3, it.value());
            if (!confusion.exec()) return abandon(confusion);
        }
    }
    row.finish();
    day.finish();
    key.finish();
    confusion.finish();
    if (!updateFocus(modeName(drill.mode))) {
        d.rollback();
        return false;
    }
    if (!d.commit()) {
        const QString detail = d.lastError().text();
        d.rollback();
        return fail(QStringLiteral("きろくのファイル %1 に書き込めません。"), detail);
    }
    return true;
}
