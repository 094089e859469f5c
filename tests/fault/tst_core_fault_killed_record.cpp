// The record when the program is killed (kill -9) between drills or in the middle of
// writing one: the database stays whole, every drill it holds has all its keys, and
// the next program goes on writing.
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <thread>

#include "core/record/record_store.h"

namespace {
// Each round starts a new writer on the same file, so drills pile up from round to round.
constexpr int Rounds = 12;

// Returns the first column of the first row, or an invalid QVariant if the query fails or finds
// nothing. The query object is gone on return, so it does not keep the connection busy.
QVariant scalar(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}
}  // namespace

class TestKilledRecord : public QObject {
    Q_OBJECT
private slots:
    void killBetweenAndDuringDrills();
};

void TestKilledRecord::killBetweenAndDuringDrills() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picoram/record.sqlite"));
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    qInfo("seed %u", seed);

    int committed = 0;  // drills the writers said were done
    for (int round = 0; round < Rounds; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(RECORD_KILL_WRITER), {path});
        QVERIFY(writer.waitForStarted());
        // The first output comes after the first commit, so each round adds at least one drill
        // before the kill.
        QVERIFY2(writer.waitForReadyRead(10000), writer.readAllStandardError().constData());
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(30000)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));
        // A writer that stopped by itself on a store error would show a normal exit and fail here.
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        const QList<QByteArray> said = writer.readAllStandardOutput().trimmed().split('\n');
        // Each writer counts from 1 again, so its last line is this round's total: after "1", "2",
        // "3" it adds 3.
        committed += said.last().toInt();

        {
            // The inner block destroys db before removeDatabase, which must not run while a
            // connection object is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QCOMPARE(scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            const int drills = scalar(db, QStringLiteral("SELECT count(*) FROM drill")).toInt();
            // A drill that was being written when the kill came may be there or not.
            QVERIFY2(drills == committed || drills == committed + 1,
                     qPrintable(QStringLiteral("round %1: %2 drills, %3 committed")
                                    .arg(round)
                                    .arg(drills)
                                    .arg(committed)));
            // Carries on from what the file holds. With 7 reported and 8 found, the next round
            // starts from 8, so the unreported drill is not counted as an error later.
            committed = drills;
            // Counts the drills whose number of key rows is neither 45 nor 46; a half-written
            // drill would show up here.
            QCOMPARE(scalar(db, QStringLiteral(
                                    "SELECT count(*) FROM drill d WHERE (SELECT count(*) FROM drill_key k"
                                    " WHERE k.drill_id = d.id) NOT IN (45, 46)"))
                         .toInt(),
                     0);
            // The writer gives each drill one confused key, hence one row per drill.
            QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM drill_confusion")).toInt(), drills);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }
    // One commit a round would give just 12, so at least one round must have got further.
    QVERIFY(committed > Rounds);
    RecordStore store(path);
    QVERIFY(store.open());
    QCOMPARE(store.drillCount(), committed);
}

QTEST_GUILESS_MAIN(TestKilledRecord)
#include "tst_core_fault_killed_record.moc"
