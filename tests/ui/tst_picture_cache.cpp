/*
 * Saves painted pictures to a temporary folder, spoils or ages what lies there, and checks what
 * can be loaded again and when Painting has to paint. The cache folder is one setting for the
 * whole process: a test turns it on with enable(), works through save(), load() and
 * Painting::cached(), and cleanup() turns it off again. Painting::cached() is given a function
 * that counts its calls or returns a known image, which tells a picture read from disk from one
 * painted anew.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/time.h>
#include <ctime>

#include "ui/pictures/painting.h"
#include "ui/pictures/picture_cache.h"
#include "ui/shell/fonts.h"

// Pictures kept on disk between starts: what comes back is what was painted, and a
// damaged or unwritable cache only costs a repaint.
class TestPictureCache : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::install(); }
    // Runs after each test row, failed ones too. By then the row's QTemporaryDir is deleted, so
    // the cache must not go on pointing at it.
    void cleanup() { PictureCache::enable(QString()); }

    void samePixelsBack_data();
    void samePixelsBack();
    void damagedFilesAreRepainted_data();
    void damagedFilesAreRepainted();
    void unwritableFolderStillPaints();
    void otherBuildsPicturesRemoved();
    void otherCopiesKeepTheirPictures();
    void offUnlessTurnedOn();
};

namespace {
// Gives an empty path unless exactly one file is there, so a save that wrote nothing, or several
// files, fails at the caller's isEmpty() check instead of damaging the wrong file.
QString onlyFile(const QString& folder) {
    const QStringList files = QDir(folder).entryList(QDir::Files);
    return files.size() == 1 ? folder + u'/' + files.first() : QString();
}
}  // namespace

void TestPictureCache::samePixelsBack_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("dpr");
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        QTest::addRow("keyboard kana @%g", dpr) << "keyboardKana" << dpr;
        QTest::addRow("left hand @%g", dpr) << "handLeft" << dpr;
        QTest::addRow("trophy @%g", dpr) << "trophy3" << dpr;
    }
}

void TestPictureCache::samePixelsBack() {
    QFETCH(QString, name);
    QFETCH(qreal, dpr);
    QTemporaryDir base;
    PictureCache::enable(base.path());
    const QImage painted = name == "keyboardKana" ? Painting::keyboard(true, dpr)
                           : name == "handLeft"   ? Painting::hand(true, dpr)
                                                  : Painting::trophyFrame(3, dpr);
    const QString key = name + u'@' + QString::number(dpr);
    PictureCache::save(key, painted);
    const QImage back = PictureCache::load(key);
    QCOMPARE(back.size(), painted.size());
    QCOMPARE(back.devicePixelRatio(), painted.devicePixelRatio());
    QCOMPARE(back.convertToFormat(painted.format()), painted);
    // The one cache hands out the picture from disk, not a repaint.
    int paints = 0;
    const QPixmap shown = Painting::cached(name, dpr, [&](qreal) {
        ++paints;
        return QImage();
    });
    QCOMPARE(paints, 0);
    QCOMPARE(shown.devicePixelRatio(), dpr);
    QCOMPARE(shown.toImage().convertToFormat(painted.format()), painted);
    // drawn the same way as a repaint: opaque pictures without their alpha
    QCOMPARE(shown.hasAlphaChannel(), QPixmap::fromImage(painted).hasAlphaChannel());
}

void TestPictureCache::damagedFilesAreRepainted_data() {
    QTest::addColumn<int>("cut");            // bytes left, -1 for the whole file
    QTest::addColumn<QByteArray>("header");  // written over the start of the file
    QTest::newRow("truncated pixels") << 200 << QByteArray();
    QTest::newRow("truncated header") << 7 << QByteArray();
    QTest::newRow("empty") << 0 << QByteArray();
    QTest::newRow("not a picture") << -1 << QByteArray("GIF89a");
    // width and height of 0x7fffffff: must not be believed
    QTest::newRow("absurd size") << -1 << QByteArray::fromHex("50435058000000027fffffff7fffffff");
}

void TestPictureCache::damagedFilesAreRepainted() {
    QFETCH(int, cut);
    QFETCH(QByteArray, header);
    QTemporaryDir base;
    PictureCache::enable(base.path());
    // a name of its own per case: the pictures in memory outlive a case
    const QString name =
        QStringLiteral("red-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    const QString key = name + QStringLiteral("@1");
    QImage painted = Painting::canvas(20, 10, 1.0);
    painted.fill(Qt::red);
    PictureCache::save(key, painted);
    const QString path = onlyFile(PictureCache::folder());
    QVERIFY(!path.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // ReadWrite opens without emptying the file, so the header replaces just the first bytes. A
    // cut of 0 is a real case, the empty file, which is why -1 stands for no cut.
    if (!header.isEmpty()) f.write(header);
    if (cut >= 0) f.resize(cut);
    f.close();

    // Has to come before Painting::cached(), which stores the picture again; after that the same
    // load succeeds.
    QVERIFY(PictureCache::load(key).isNull());
    int paints = 0;
    const QPixmap shown = Painting::cached(name, 1.0, [&](qreal) {
        ++paints;
        return painted;
    });
    QCOMPARE(paints, 1);
    QCOMPARE(shown.toImage().pixel(5, 5), QColor(Qt::red).rgb());
    QCOMPARE(PictureCache::load(key).convertToFormat(painted.format()), painted);  // mended
}

void TestPictureCache::unwritableFolderStillPaints() {
    QTemporaryDir dir;
    const QString blocked = dir.filePath(QStringLiteral("cache"));
    QFile file(blocked);  // a file where the folder should be
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // No folder can be made where a file has the name, so this fails even for a user who may write
    // anywhere.
    PictureCache::enable(blocked);
    QImage painted = Painting::canvas(8, 8, 2.0);
    painted.fill(Qt::blue);
    PictureCache::save(QStringLiteral("blue"), painted);
    QVERIFY(PictureCache::load(QStringLiteral("blue")).isNull());
    const QPixmap shown = Painting::cached(QStringLiteral("blue"), 2.0, [&](qreal) { return painted; });
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.toImage().pixel(3, 3), QColor(Qt::blue).rgb());
}

void TestPictureCache::otherBuildsPicturesRemoved() {
    QTemporaryDir base;
    // The folder holds another folder, so removing it has to go down into its contents.
    QDir(base.path()).mkpath(QStringLiteral("pictures-0123456789abcdef/sub"));
    QFile mine(base.filePath(QStringLiteral("notes.txt")));  // not ours to remove
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.close();
    PictureCache::enable(base.path());
    QImage painted = Painting::canvas(4, 4, 1.0);
    PictureCache::save(QStringLiteral("x"), painted);
    const QStringList left = QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(left.size(), 2);
    QVERIFY(left.contains(QStringLiteral("notes.txt")));
    QVERIFY(QDir(PictureCache::folder()).exists());
    QVERIFY(!left.contains(QStringLiteral("pictures-0123456789abcdef")));
}

// Another copy of the program (installed beside a portable one) keeps its current
// pictures; only this copy's older builds go, and other copies' folders stay bounded.
void TestPictureCache::otherCopiesKeepTheirPictures() {
    QTemporaryDir base;
    // Turned on only to learn this build's folder name, whose second part, between the dashes,
    // tells copies of the program apart. It is off again while the folders below are laid out.
    PictureCache::enable(base.path());
    const QString current = QFileInfo(PictureCache::folder()).fileName();
    const QString copy = current.section(QLatin1Char('-'), 1, 1);
    PictureCache::enable(QString());
    QDir dir(base.path());
    const QString olderBuild = QStringLiteral("pictures-%1-0123456789abcdef").arg(copy);
    QVERIFY(dir.mkpath(olderBuild));
    QVERIFY(dir.mkpath(current));
    QStringList others;
    for (int n = 0; n < 6; ++n) {  // n = 0 the most recently used
        others << QStringLiteral("pictures-0000000%1-0123456789abcdef").arg(n);
        QVERIFY(dir.mkpath(others.last()));
        // utimes takes the access time first, then the modification time. Each folder is a day
        // plus n minutes old; set after mkpath, which leaves them all with the present time.
        timeval used[2] = {};
        used[0].tv_sec = used[1].tv_sec = ::time(nullptr) - 86400 - 60 * n;
        QCOMPARE(::utimes(QFile::encodeName(dir.filePath(others.last())).constData(), used), 0);
    }
    PictureCache::enable(base.path());
    const QStringList left = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Of the six other copies the four most recent stay, 0 to 3; 4 and 5 go, and so does this
    // copy's older build. Nothing is saved in between, so enable() itself does the clearing.
    QStringList expected = others.mid(0, 4) << current;
    expected.sort();
    QCOMPARE(left, expected);
}

// After the other tests this shows that enable(QString()) really turns the cache off; run alone,
// that it starts off. With no folder, load() gives a null image even straight after save().
void TestPictureCache::offUnlessTurnedOn() {
    QVERIFY(PictureCache::folder().isEmpty());
    QImage painted = Painting::canvas(4, 4, 1.0);
    PictureCache::save(QStringLiteral("y"), painted);
    QVERIFY(PictureCache::load(QStringLiteral("y")).isNull());
}

QTEST_MAIN(TestPictureCache)
#include "tst_picture_cache.moc"
