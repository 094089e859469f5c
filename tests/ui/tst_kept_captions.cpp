#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "drill_keys.h"
#include "ui/pictures/painting.h"
#include "ui/pictures/picture_cache.h"

using namespace drill;

// The fixed captions, the buttons at rest and the groups' frames are drawn from pictures
// kept between starts: the window looks the same to the pixel as when they are painted,
// at the ratio the test runs at (1 and 2, and 1.5, where nothing is kept).
class TestKeptCaptions : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { PictureCache::enable(QString()); }
    void keptPicturesLookAsPainted();
};

namespace {
QStringList keptFiles() {
    return QDir(PictureCache::folder())
        .entryList({QStringLiteral("caption-*"), QStringLiteral("button-*"), QStringLiteral("groupFrame-*")},
                   QDir::Files, QDir::Name);
}
}  // namespace

void TestKeptCaptions::keptPicturesLookAsPainted() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    const qreal dpr = qgetenv("QT_SCALE_FACTOR").toDouble();
    const bool whole = dpr == 1.0 || dpr == 2.0;
    // ド素人 alone open, 師範 in カナ, 名人 in ローマ字: each name lit, open and shut.
    const struct {
        int level;
        InputMode mode;
    } states[] = {{0, InputMode::Alphanumeric}, {2, InputMode::Kana}, {3, InputMode::Romaji}};
    const auto grab = [&](int i) {
        auto form = openAt(dir, states[i].level, states[i].mode);
        [&] { QCOMPARE(form->devicePixelRatioF(), dpr); }();
        const QImage image = form->grab().toImage();
        QCoreApplication::processEvents();
        return image;
    };
    QList<QImage> painted;
    for (int i = 0; i < 3; ++i)
        painted << grab(i);

    QTemporaryDir cache;
    PictureCache::enable(cache.path());
    // A first start paints them and keeps them once its frame is out; a later one draws
    // the kept pictures.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 3; ++i)
            QVERIFY2(grab(i) == painted[i], qPrintable(QStringLiteral("pass %1, state %2").arg(pass).arg(i)));
    const QStringList kept = keptFiles();
    if (!whole) {
        QVERIFY2(kept.isEmpty(), qPrintable(kept.join(u' ')));
        return;
    }
    // Thirteen captions, twelve buttons, three groups, some in more than one state.
    QVERIFY2(kept.size() >= 28, qPrintable(kept.join(u' ')));

    // They are what is drawn: each one changed shows.
    for (const QString& file : kept) {
        const QString key = file.chopped(4);  // name@ratio, without ".pic"
        const QString name = key.section(u'@', 0, 0);
        const qreal ratio = key.section(u'@', 1).toDouble();
        const QImage original = PictureCache::load(key);
        QImage red(original.size(), QImage::Format_ARGB32_Premultiplied);
        red.setDevicePixelRatio(ratio);
        red.fill(Qt::red);
        Painting::keep(name, ratio, red);
        bool shown = false;
        for (int i = 0; i < 3; ++i)
            shown = shown || grab(i) != painted[i];
        Painting::keep(name, ratio, original);
        QVERIFY2(shown, qPrintable(file));
    }
    for (int i = 0; i < 3; ++i)
        QVERIFY(grab(i) == painted[i]);
}

int main(int argc, char** argv) {
    const QByteArray scale = qgetenv("KEPT_CAPTIONS_SCALE");
    qputenv("QT_SCALE_FACTOR", scale.isEmpty() ? QByteArray("1") : scale);
    QApplication app(argc, argv);
    TestKeptCaptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kept_captions.moc"
