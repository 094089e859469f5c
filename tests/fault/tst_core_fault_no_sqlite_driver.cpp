// A system without Qt's SQLite driver (a package installed without it): the record
// says so in plain words, without a stray path or placeholder, and leaves no file.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "core/record/record_store.h"

class TestCoreFaultNoSqliteDriver : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void openSaysTheDriverIsMissing();

private:
    QTemporaryDir plugins_;
};

void TestCoreFaultNoSqliteDriver::initTestCase() {
    QVERIFY(plugins_.isValid());
    // No plugin folder but an empty one: the driver cannot be found.
    QCoreApplication::setLibraryPaths({plugins_.path()});
}

void TestCoreFaultNoSqliteDriver::openSaysTheDriverIsMissing() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Argument missing")));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picoram/record.sqlite"));
    RecordStore store(path);
    QVERIFY(!store.open());
    QCOMPARE(store.errorText(),
             QStringLiteral("きろくに使う部品（Qt の SQLite ドライバー）が見つかりません。"));
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestCoreFaultNoSqliteDriver)
#include "tst_core_fault_no_sqlite_driver.moc"
