/*
 * Paints the program's pictures at device pixel ratio 1.0 and above and checks sizes, colours,
 * transparency and positions at chosen pixels. keyRect() and fingerRect() give the places, and the
 * tests hold them against both fixed numbers and the painted images, so a key or finger moved in
 * one of them alone is noticed. Data functions feed the size, key and ring tests row by row. The
 * last test judges nothing about the pictures and writes them out for the eye.
 */
#include <QDir>
#include <QPainter>
#include <QtTest>
#include <QtMath>

#include "ui/shell/fonts.h"
#include "ui/pictures/pictures.h"

// Pictures are checked by their pixels. With PICORAM_SNAPSHOT_DIR set, the test
// also writes every picture (and a few compositions) there as PNG for a look.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    // Fonts come first because the data functions already paint: sizes_data() asks for both
    // keyboards with their legends, and a picture once painted is handed out again to later tests.
    void initTestCase() { Fonts::install(); }

    void sizes_data();
    void sizes();
    void surroundIsTransparent();
    void fingersAreSolidRed();
    void fingersLieOnTheirHands();
    void keyGeometry_data();
    void keyGeometry();
    void ringCentredOnKey_data();
    void ringCentredOnKey();
    void keyboardLooks();
    void keyboardsDifferInLegendsOnly();
    void closeIconGreyWhenDisabled();
    void iconsHaveAPicture();
    void trophyTurns();
    void picturesAreCached();
    void paintedAtTheScreensRatio();
    void snapshots();
};

namespace {
int alphaAt(const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)); }

bool cornersTransparent(const QImage& img) {
    const int w = img.width() - 1, h = img.height() - 1;
    return alphaAt(img, 0, 0) == 0 && alphaAt(img, w, 0) == 0 && alphaAt(img, 0, h) == 0 &&
           alphaAt(img, w, h) == 0;
}

int opaqueCount(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += alphaAt(img, x, y) > 0;
    return n;
}

// Keeps the half pixel: columns 33 to 54 give 43.5, where QRect::center() would give 43.
QPointF centreOf(const QRect& r) {
    return QPointF(r.left() + (r.width() - 1) / 2.0, r.top() + (r.height() - 1) / 2.0);
}

bool isDark(QRgb c) { return qGray(c) < 110; }
}  // namespace

void TestPictures::sizes_data() {
    QTest::addColumn<QPixmap>("pixmap");
    QTest::addColumn<QSize>("size");
    QTest::addRow("keyboardAbc") << Pictures::keyboardAbc() << QSize(436, 165);
    QTest::addRow("keyboardKana") << Pictures::keyboardKana() << QSize(435, 164);
    QTest::addRow("handLeft") << Pictures::handLeft() << QSize(88, 72);
    QTest::addRow("handRight") << Pictures::handRight() << QSize(88, 72);
    QTest::addRow("thumb") << Pictures::finger(1) << QSize(14, 23);
    QTest::addRow("index") << Pictures::finger(2) << QSize(16, 34);
    QTest::addRow("middle") << Pictures::finger(3) << QSize(16, 34);
    QTest::addRow("ring finger") << Pictures::finger(4) << QSize(16, 34);
    QTest::addRow("little") << Pictures::finger(5) << QSize(16, 30);
    QTest::addRow("ring") << Pictures::ring() << QSize(32, 32);
    QTest::addRow("programIcon") << Pictures::programIconPixmap() << QSize(32, 32);
    QTest::addRow("banner") << Pictures::banner() << QSize(85, 31);
    const QList<QPixmap> frames = Pictures::trophyFrames();
    // Checked before the rows are added, since the loop would take a shorter list without
    // complaint. Rows are named from 1, so "trophy 1" is frames[0].
    QCOMPARE(frames.size(), 12);
    for (int i = 0; i < frames.size(); ++i)
        QTest::addRow("trophy %d", i + 1) << frames[i] << QSize(31, 48);
}

void TestPictures::sizes() {
    QFETCH(QPixmap, pixmap);
    QFETCH(QSize, size);
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(pixmap.devicePixelRatio(), 1.0);
}

void TestPictures::surroundIsTransparent() {
    for (const QPixmap& pm : {Pictures::handLeft(), Pictures::handRight(), Pictures::ring()})
        QVERIFY(cornersTransparent(pm.toImage()));
    for (int f = 1; f <= 5; ++f) {
        const QImage img = Pictures::finger(f).toImage();
        // rounded top: the top corners are clear, the bottom runs into the palm
        QCOMPARE(alphaAt(img, 0, 0), 0);
        QCOMPARE(alphaAt(img, img.width() - 1, 0), 0);
    }
    const QImage ring = Pictures::ring().toImage();
    QCOMPARE(alphaAt(ring, 16, 16), 0);  // the hole
    QCOMPARE(alphaAt(ring, 8, 16), 0);
    QCOMPARE(ring.pixel(1, 16), qRgb(255, 0, 0));   // the ring's left side, about 4 wide
    QCOMPARE(ring.pixel(16, 30), qRgb(255, 0, 0));  // and its bottom
    // Column 5 may hold a smoothed edge, so it has to be less than half covered instead of clear.
    QVERIFY(alphaAt(ring, 5, 16) < 128);
    // The hands: the gap between the little and ring finger is open above the palm.
    const QImage left = Pictures::handLeft().toImage();
    QCOMPARE(alphaAt(left, 16, 10), 0);
    // The right hand mirrors the left in a width of 88: column 16 becomes 87 - 16 = 71.
    QCOMPARE(alphaAt(Pictures::handRight().toImage(), 71, 10), 0);
}

void TestPictures::fingersAreSolidRed() {
    for (int f = 1; f <= 5; ++f) {
        const QImage img = Pictures::finger(f).toImage();
        QCOMPARE(img.pixel(img.width() / 2, img.height() / 2), qRgb(255, 0, 0));
        QCOMPARE(img.pixel(0, img.height() - 1), qRgb(255, 0, 0));
        // Edge pixels may vary in alpha but not in hue. QImage::pixel() gives colours not
        // multiplied by alpha, so a whitish fringe would show up as green and blue above zero.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (alphaAt(img, x, y) > 0) QCOMPARE(qGreen(img.pixel(x, y)) + qBlue(img.pixel(x, y)), 0);
    }
    QVERIFY(Pictures::finger(0).isNull());
    QVERIFY(Pictures::finger(6).isNull());
}

// One finger picture serves both hands, so what differs by hand is just the rectangle from
// fingerRect(). Each finger is laid over its hand pixel by pixel and has to stay inside the hand's
// shape while hiding nearly all of it there.
void TestPictures::fingersLieOnTheirHands() {
    for (bool left : {true, false}) {
        const QImage hand = (left ? Pictures::handLeft() : Pictures::handRight()).toImage();
        for (int f = 1; f <= 5; ++f) {
            const QRect r = Pictures::fingerRect(left, f);
            const QImage finger = Pictures::finger(f).toImage();
            QCOMPARE(r.size(), finger.size());
            QVERIFY(QRect(0, 0, 88, 72).contains(r));
            int handPixels = 0, covered = 0;
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0; x < r.width(); ++x) {
                    const bool red = alphaAt(finger, x, y) > 0;
                    const bool pink = alphaAt(hand, r.left() + x, r.top() + y) > 0;
                    // Any alpha above zero counts as red here, so even a faint edge pixel may not
                    // stick out past the hand.
                    if (red && !pink)
                        QFAIL(qPrintable(QStringLiteral("%1 hand, finger %2: red pixel %3,%4 off the hand")
                                             .arg(left ? "left" : "right")
                                             .arg(f)
                                             .arg(x)
                                             .arg(y)));
                    handPixels += pink;
                    // Only fully opaque red counts as covering. Smoothed edges let the hand show
                    // through, and the tenth left over below allows for them: of 400 hand pixels,
                    // 360 must be covered.
                    covered += pink && alphaAt(finger, x, y) == 255;
                }
            QVERIFY2(
                covered >= handPixels * 9 / 10,
                qPrintable(QStringLiteral("finger %1 covers %2 of %3").arg(f).arg(covered).arg(handPixels)));
        }
    }
    // The window lays the fingers at these places.
    QCOMPARE(Pictures::fingerRect(true, 5), QRect(0, 6, 16, 30));
    QCOMPARE(Pictures::fingerRect(true, 1), QRect(69, 18, 14, 23));
    // Mirrored in the hand's width of 88: the thumb, 14 wide at x 69 on the left, comes to 88 - 69
    // - 14 = 5 on the right.
    QCOMPARE(Pictures::fingerRect(false, 1), QRect(5, 18, 14, 23));
    QCOMPARE(Pictures::fingerRect(false, 2), QRect(21, 2, 16, 34));
    QCOMPARE(Pictures::fingerRect(false, 5), QRect(72, 6, 16, 30));
    QVERIFY(Pictures::fingerRect(true, 0).isNull());
}

void TestPictures::keyGeometry_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QRect>("rect");  // inclusive corners
    // A QRect built from two points includes both, so columns 4 to 25 are 22 wide and rows 1 to 17
    // are 17 high.
    auto row = [](const char* name, int x1, int y1, int x2, int y2) {
        QTest::addRow("%s", name) << QString::fromUtf8(name) << QRect(QPoint(x1, y1), QPoint(x2, y2));
    };
    row("Esc", 4, 1, 25, 17);
    row("F1", 56, 1, 77, 17);
    row("F5", 190, 1, 211, 17);
    row("F12", 410, 1, 431, 17);
    row("半角/全角", 4, 30, 25, 52);
    // Within this row the keys step by 29: "1" starts at 33 and the yen key, twelve keys on, at 33
    // + 12 * 29 = 381.
    row("1", 33, 30, 54, 52);
    row("¥", 381, 30, 402, 52);
    row("BackSpace", 410, 30, 431, 52);
    row("Tab", 4, 57, 39, 79);
    row("Q", 47, 57, 68, 79);
    row("[", 366, 57, 387, 79);
    // Enter is given as the box round its L, over two rows. The box overlaps "]" in columns 395 to
    // 397, so a check of Enter alone has to keep clear of its lower left.
    row("Enter", 395, 57, 431, 106);
    row("英数", 4, 84, 49, 106);
    row("A", 57, 84, 78, 106);
    row("]", 376, 84, 397, 106);
    row("Shift", 4, 111, 58, 133);
    row("Z", 66, 111, 87, 133);
    row("\\", 356, 111, 377, 133);
    row("ShiftR", 385, 111, 431, 133);
    row("Ctrl", 4, 138, 31, 160);
    row("無変換", 109, 138, 136, 160);
    row("Space", 144, 138, 221, 160);
    row("変換", 229, 138, 256, 160);
    row("カタカナ/ひらがな", 264, 138, 291, 160);
    row("CtrlR", 404, 138, 431, 160);
}

void TestPictures::keyGeometry() {
    QFETCH(QString, key);
    QFETCH(QRect, rect);
    QCOMPARE(Pictures::keyRect(key), rect);
    // drawn where the table says: outlined in black, white face, ground outside
    for (const QImage& img : {Pictures::keyboardAbc().toImage(), Pictures::keyboardKana().toImage()}) {
        QCOMPARE(img.pixel(rect.left(), rect.top() + 5), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(rect.right(), rect.top() + 2), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(rect.center().x(), rect.top()), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(rect.left() + 2, rect.bottom()), qRgb(0, 0, 0));
        // The face is white one pixel below the top edge, so the outline is a single pixel thick
        // there.
        QCOMPARE(img.pixel(rect.left() + 2, rect.top() + 1), qRgb(255, 255, 255));
        // One column outside, the picture is light but not white, which tells the ground from the
        // face of a key drawn too wide.
        QVERIFY(qGray(img.pixel(rect.left() - 1, rect.top() + 5)) > 200);
        QVERIFY(img.pixel(rect.left() - 1, rect.top() + 5) != qRgb(255, 255, 255));
    }
}

void TestPictures::ringCentredOnKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QPoint>("offset");  // where the hint lays the ring
    QTest::addColumn<double>("slack");
    const struct {
        const char* key;
        int left;
        int top;
    } hints[] = {
        {"1", 27, 26},   {"2", 56, 26},   {"3", 86, 26},   {"4", 115, 26},  {"5", 144, 26},  {"6", 174, 26},
        {"7", 202, 26},  {"8", 231, 26},  {"9", 260, 26},  {"0", 290, 26},  {"-", 317, 26},  {"^", 346, 26},
        {"¥", 376, 26},  {"Q", 41, 53},   {"W", 70, 53},   {"E", 100, 53},  {"R", 129, 53},  {"T", 157, 53},
        {"Y", 186, 53},  {"U", 215, 53},  {"I", 244, 53},  {"O", 274, 53},  {"P", 302, 53},  {"@", 332, 53},
        {"[", 360, 53},  {"A", 52, 80},   {"S", 80, 80},   {"D", 109, 80},  {"F", 138, 80},  {"G", 167, 80},
        {"H", 196, 80},  {"J", 225, 80},  {"K", 255, 80},  {"L", 283, 80},  {";", 312, 80},  {":", 342, 80},
        {"]", 370, 80},  {"Z", 60, 107},  {"X", 89, 107},  {"C", 118, 107}, {"V", 148, 107}, {"B", 176, 107},
        {"N", 205, 107}, {"M", 234, 107}, {",", 263, 107}, {".", 292, 107}, {"/", 320, 107}, {"\\", 350, 107},
    };
    // The hint offsets are not quite on the 29 px pitch ("/" is 2 px left of its key).
    for (const auto& h : hints)
        QTest::addRow("%s", h.key) << QString::fromUtf8(h.key) << QPoint(h.left, h.top) << 2.0;
    // The second ring never moves; on the wide Shift key it sits 2.5 px right of centre.
    QTest::addRow("Shift") << QStringLiteral("Shift") << QPoint(18, 107) << 2.5;
}

void TestPictures::ringCentredOnKey() {
    QFETCH(QString, key);
    QFETCH(QPoint, offset);
    QFETCH(double, slack);
    const QRect k = Pictures::keyRect(key);
    QVERIFY(!k.isNull());
    // The ring is 32 pixels wide, so its centre lies at 15.5, counted the way centreOf() counts.
    // For Shift, columns 4 to 58, the key centre is 31 and the ring centre 18 + 15.5 = 33.5, which
    // uses its slack of 2.5 in full. Halves are exact in floating point, so <= needs no extra
    // margin.
    const QPointF ringCentre = offset + QPointF(15.5, 15.5);
    const QPointF d = ringCentre - centreOf(k);
    QVERIFY2(qAbs(d.x()) <= slack && qAbs(d.y()) <= 1.5,
             qPrintable(QStringLiteral("ring centre off by %1, %2").arg(d.x()).arg(d.y())));
}

void TestPictures::keyboardLooks() {
    for (const QImage& img : {Pictures::keyboardAbc().toImage(), Pictures::keyboardKana().toImage()}) {
        // beige ground, opaque everywhere
        const QRgb ground = img.pixel(1, 25);
        QVERIFY(qRed(ground) > qBlue(ground) + 10 && qGray(ground) > 200);
        QCOMPARE(img.pixel(2, 2), ground);
        QCOMPARE(img.pixel(img.width() - 1, img.height() - 1), ground);
        QVERIFY(img.pixelColor(200, 100).alpha() == 255);
        // the Enter is an L: the notch beside the home row is ground
        QCOMPARE(img.pixel(400, 95), ground);
        // "]" ends at column 397 and Enter at 431, so 400 falls in the notch and 420 in the foot
        // of the L.
        QCOMPARE(img.pixel(420, 95), qRgb(255, 255, 255));
        // grey shading at the lower edge of a key
        const QRect f = Pictures::keyRect(QStringLiteral("F"));
        const QRgb shade = img.pixel(f.center().x(), f.bottom() - 1);
        QVERIFY(qRed(shade) == qGreen(shade) && qGray(shade) > 100 && qGray(shade) < 230);
        // every key with a legend shows one: dark pixels on its face
        for (const char* name : {"Esc",       "F7",
                                 "半角/全角", "1",
                                 "0",         "¥",
                                 "BackSpace", "Tab",
                                 "Q",         "@",
                                 "Enter",     "英数",
                                 "J",         "]",
                                 "Shift",     "M",
                                 "\\",        "ShiftR",
                                 "Ctrl",      "無変換",
                                 "変換",      "カタカナ/ひらがな",
                                 "Alt",       "Win",
                                 "Menu"}) {
            // Trims the outline and the grey shading, so only the legend can count as dark: the
            // key "1", columns 33 to 54 and rows 30 to 52, is searched in 35 to 51 and 31 to 48.
            // Without the trim a blank key would pass on its outline.
            QRect face = Pictures::keyRect(QString::fromUtf8(name)).adjusted(2, 1, -3, -4);
            // "]" begins at row 84 beside Enter; stopping at 76 keeps the search in the upper arm
            // of the L, clear of the neighbour's pixels.
            if (QByteArray(name) == "Enter") face.setBottom(76);
            int dark = 0;
            for (int y = face.top(); y <= face.bottom(); ++y)
                for (int x = face.left(); x <= face.right(); ++x)
                    dark += isDark(img.pixel(x, y));
            QVERIFY2(dark >= 6, name);
        }
        // Space has none
        const QRect space = Pictures::keyRect(QStringLiteral("Space")).adjusted(2, 1, -3, -4);
        for (int y = space.top(); y <= space.bottom(); ++y)
            for (int x = space.left(); x <= space.right(); ++x)
                QVERIFY(!isDark(img.pixel(x, y)));
    }
}

// The two pictures differ by a pixel each way, 436 by 165 against 435 by 164, so they cannot be
// compared whole. The keys sit at the same places in both, and the comparison goes key by key
// through keyRect().
void TestPictures::keyboardsDifferInLegendsOnly() {
    const QImage abc = Pictures::keyboardAbc().toImage();
    const QImage kana = Pictures::keyboardKana().toImage();
    auto same = [&](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (abc.pixel(x, y) != kana.pixel(x, y)) return false;
        return true;
    };
    for (const char* name : {"Esc", "Tab", "Shift", "Space", "変換"})
        QVERIFY2(same(Pictures::keyRect(QString::fromUtf8(name))), name);
    QVERIFY(same(QRect(QPoint(405, 57), QPoint(431, 106))));  // Enter, clear of "]"
    for (const char* name : {"1", "F", "@", "[", "]", "Z", ",", "\\", "¥"})
        QVERIFY2(!same(Pictures::keyRect(QString::fromUtf8(name))), name);
    // the yen key and the ro key carry different pictures in both layouts
    auto faceOf = [](const QImage& img, const char16_t* key) {
        // Both keys asked for below are 22 by 23, so the trimmed copies are 17 by 18 each and can
        // differ only in their pixels, not in size.
        return img.copy(Pictures::keyRect(QString::fromUtf16(key)).adjusted(2, 1, -3, -4));
    };
    QVERIFY(faceOf(abc, u"¥") != faceOf(abc, u"\\"));
    QVERIFY(faceOf(kana, u"¥") != faceOf(kana, u"\\"));
}

void TestPictures::closeIconGreyWhenDisabled() {
    const QIcon icon = Pictures::closeIcon();
    for (int s : {16, 32}) {
        const QImage on = icon.pixmap(QSize(s, s), 1.0).toImage();
        const QImage off = icon.pixmap(QSize(s, s), 1.0, QIcon::Disabled).toImage();
        QCOMPARE(on.size(), QSize(s, s));
        const QColor red = on.pixelColor(s / 2, s / 2);
        QVERIFY(red.red() > 180 && red.green() < 60 && red.blue() < 60);
        const QColor grey = off.pixelColor(s / 2, s / 2);
        // Disabled has to be a neutral grey and still solid: a picture merely faded would fail on
        // alpha, one still tinted on the channels.
        QVERIFY(grey.alpha() == 255 && grey.red() == grey.green() && grey.green() == grey.blue());
        // Either the ends of the two middle rows are clear or the middle of the top row is, so the
        // red does not fill the whole square.
        QVERIFY(cornersTransparent(on.copy(0, s / 2 - 1, s, 2)) || alphaAt(on, s / 2, 0) == 0);
    }
}

void TestPictures::iconsHaveAPicture() {
    const struct {
        const char* name;
        QIcon icon;
    } icons[] = {{"close", Pictures::closeIcon()},
                 {"help", Pictures::helpIcon()},
                 {"restart", Pictures::restartIcon()},
                 {"kirikae", Pictures::kirikaeIcon()},
                 {"program", Pictures::programIcon()}};
    for (const auto& i : icons) {
        const QImage img = i.icon.pixmap(QSize(16, 16), 1.0).toImage();
        QVERIFY2(img.size() == QSize(16, 16), i.name);
        const int opaque = opaqueCount(img);
        QVERIFY2(opaque > 30 && opaque < 16 * 16, i.name);
    }
    // the arrows are blue
    for (const QIcon& icon : {Pictures::restartIcon(), Pictures::kirikaeIcon()}) {
        const QImage img = icon.pixmap(QSize(16, 16), 1.0).toImage();
        int blue = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor c = img.pixelColor(x, y);
                blue += c.alpha() == 255 && c.blue() > c.red() + 80;
            }
        QVERIFY(blue > 20);
        QCOMPARE(alphaAt(img, 8, 8), 0);  // round the middle, not through it
    }
    const QImage banner = Pictures::banner().toImage();
    QVERIFY(banner.pixelColor(42, 28).alpha() == 255);
}

void TestPictures::trophyTurns() {
    const QList<QPixmap> frames = Pictures::trophyFrames();
    QList<QImage> images;
    for (const QPixmap& f : frames)
        images << f.toImage();
    for (int i = 0; i < images.size(); ++i) {
        QVERIFY(cornersTransparent(images[i]));
        // golden somewhere in the bowl
        const QColor bowl = images[i].pixelColor(15, 14);
        QVERIFY(bowl.alpha() == 255 && bowl.red() > bowl.blue() + 60);
        // Starting at i + 1 takes each pair once, 66 for 12 frames. Two equal frames in a row
        // would show as a pause in the turning.
        for (int j = i + 1; j < images.size(); ++j)
            QVERIFY2(images[i] != images[j],
                     qPrintable(QStringLiteral("frames %1 and %2").arg(i + 1).arg(j + 1)));
    }
    // the handles swing in and out: the cup is widest with them at the sides
    auto width = [](const QImage& img) {
        int lo = img.width(), hi = -1;
        for (int x = 0; x < img.width(); ++x)
            if (alphaAt(img, x, 12) > 0) lo = std::min(lo, x), hi = std::max(hi, x);
        return hi - lo;
    };
    QVERIFY(width(images[0]) > width(images[3]) + 4);
}

void TestPictures::picturesAreCached() {
    // cacheKey() is equal only while two pixmaps share the same contents; a picture painted again
    // would get a new key even with identical pixels.
    QCOMPARE(Pictures::keyboardAbc().cacheKey(), Pictures::keyboardAbc().cacheKey());
    QCOMPARE(Pictures::handLeft().cacheKey(), Pictures::handLeft().cacheKey());
    QCOMPARE(Pictures::finger(3).cacheKey(), Pictures::finger(3).cacheKey());
    QCOMPARE(Pictures::trophyFrames()[5].cacheKey(), Pictures::trophyFrames()[5].cacheKey());
}

// On a screen with more device pixels to a pixel every picture keeps its size on screen
// and is painted with those pixels, not enlarged from the 1x one.
void TestPictures::paintedAtTheScreensRatio() {
    for (qreal dpr : {1.5, 2.0}) {
        const QList<QPixmap> frames = Pictures::trophyFrames(dpr);
        QCOMPARE(frames.size(), 12);
        const struct {
            const char* name;
            QPixmap at1;
            QPixmap atRatio;
        } pictures[] = {
            {"keyboardAbc", Pictures::keyboardAbc(), Pictures::keyboardAbc(dpr)},
            {"keyboardKana", Pictures::keyboardKana(), Pictures::keyboardKana(dpr)},
            {"handLeft", Pictures::handLeft(), Pictures::handLeft(dpr)},
            {"handRight", Pictures::handRight(), Pictures::handRight(dpr)},
            {"thumb", Pictures::finger(1), Pictures::finger(1, dpr)},
            {"little", Pictures::finger(5), Pictures::finger(5, dpr)},
            {"ring", Pictures::ring(), Pictures::ring(dpr)},
            {"programIcon", Pictures::programIconPixmap(), Pictures::programIconPixmap(dpr)},
            {"banner", Pictures::banner(), Pictures::banner(dpr)},
            {"trophy", Pictures::trophyFrames()[4], frames[4]},
        };
        for (const auto& pic : pictures) {
            QVERIFY2(pic.atRatio.devicePixelRatio() == dpr, pic.name);
            // A side that does not come out whole is rounded up: keyboardAbc at 1.5 is 654 by
            // 247.5, stored as 654 by 248. Back on screen that is 436 by 165.33, which toSize()
            // rounds to the 165 of the 1x picture.
            QVERIFY2(pic.atRatio.deviceIndependentSize().toSize() == pic.at1.size(), pic.name);
            const QSize enlarged(qCeil(pic.at1.width() * dpr), qCeil(pic.at1.height() * dpr));
            QVERIFY2(pic.atRatio.size() == enlarged, pic.name);
            // What plain enlarging would give; equal pixels would mean the picture was only scaled
            // up. The formats are matched before comparing, so that format alone cannot make them
            // differ.
            const QImage blown =
                pic.at1.toImage().scaled(enlarged, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY2(pic.atRatio.toImage().convertToFormat(blown.format()) != blown, pic.name);
        }
        QCOMPARE(Pictures::keyboardKana(dpr).cacheKey(), Pictures::keyboardKana(dpr).cacheKey());
    }
    // At 2x the keys lie where they lie at 1x, outlined and white-faced.
    const QImage k2 = Pictures::keyboardKana(2.0).toImage();
    for (const char* name : {"F", "Enter", "ShiftR", "\\"}) {
        const QRect r = Pictures::keyRect(QString::fromUtf8(name));
        // A 1x column x becomes columns 2x and 2x + 1. The left edge is probed in its first half
        // and the right edge in its second, so the outline has to reach the outer side of both:
        // Enter, columns 395 to 431, is black at 790 and at 863.
        QVERIFY2(k2.pixel(2 * r.left(), 2 * (r.top() + 5)) == qRgb(0, 0, 0), name);
        QVERIFY2(k2.pixel(2 * r.right() + 1, 2 * r.top() + 4) == qRgb(0, 0, 0), name);
        QVERIFY2(k2.pixel(2 * r.left() + 5, 2 * r.top() + 2) == qRgb(255, 255, 255), name);
    }
}

void TestPictures::snapshots() {
    const QString dirName = qEnvironmentVariable("PICORAM_SNAPSHOT_DIR");
    if (dirName.isEmpty()) QSKIP("set PICORAM_SNAPSHOT_DIR to write the pictures as PNG");
    QDir dir(dirName);
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    // QVERIFY returns from the lambda alone, so a failed write marks the test as failed but the
    // remaining pictures are still written.
    auto save = [&](const QImage& img, const char* name) {
        QVERIFY(img.save(dir.filePath(QString::fromUtf8(name))));
    };
    // Fast scaling repeats each pixel as a k by k block, so the pixels of the 1x picture can be
    // counted. The _2x files are made this way; the _at2 files are painted at ratio 2.
    auto scaled = [](const QPixmap& pm, int k) {
        return pm.toImage().scaled(pm.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    const QColor face(240, 240, 240);  // the button-face colour behind transparent pictures

    save(Pictures::keyboardAbc().toImage(), "keyboard_abc.png");
    // as painted for screens scaled by 1.5 and 2
    save(Pictures::keyboardAbc(2.0).toImage(), "keyboard_abc_at2.png");
    save(Pictures::keyboardKana(2.0).toImage(), "keyboard_kana_at2.png");
    save(Pictures::keyboardKana(1.5).toImage(), "keyboard_kana_at1.5.png");
    save(Pictures::handLeft(2.0).toImage(), "hand_left_at2.png");
    save(scaled(Pictures::keyboardAbc(), 2), "keyboard_abc_2x.png");
    save(Pictures::keyboardKana().toImage(), "keyboard_kana.png");
    save(scaled(Pictures::keyboardKana(), 2), "keyboard_kana_2x.png");
    // close-ups of the legends, left and right half
    for (int half = 0; half < 2; ++half) {
        // Half of the 436 wide keyboard, rows 26 to 137. The number row starts at 30 and the Shift
        // row ends at 133, so the F keys and the bottom row are left out.
        const QRect part(half * 218, 26, 218, 112);
        save(scaled(Pictures::keyboardAbc().copy(part), 4),
             half ? "keyboard_abc_right_4x.png" : "keyboard_abc_left_4x.png");
        save(scaled(Pictures::keyboardKana().copy(part), 4),
             half ? "keyboard_kana_right_4x.png" : "keyboard_kana_left_4x.png");
    }

    // rings where the hints put them: F, \ (yen), [, ], / and the left Shift
    {
        // Painting on img makes it take its own copy of the pixels, so the cached keyboard stays
        // without rings.
        QImage img = Pictures::keyboardAbc().toImage();
        QPainter p(&img);
        for (QPoint at : {QPoint(138, 80), QPoint(376, 26), QPoint(360, 53), QPoint(370, 80),
                          QPoint(320, 107), QPoint(18, 107), QPoint(27, 26)})
            p.drawPixmap(at, Pictures::ring());
        // The painter has to let go of img before it is read, here and in the blocks below.
        p.end();
        save(img.scaled(img.size() * 2), "keyboard_rings_2x.png");
    }

    // both hands, plain and with each finger lit in turn
    {
        // Six cells across, one plain and five with a finger, and two down. A cell is 92 by 76:
        // the hand's 88 by 72 with 2 to spare on each side.
        QImage img(6 * 92, 2 * 76, QImage::Format_ARGB32_Premultiplied);
        img.fill(face);
        QPainter p(&img);
        for (int hand = 0; hand < 2; ++hand) {
            const bool left = hand == 0;
            for (int lit = 0; lit <= 5; ++lit) {
                const QPoint at(lit * 92 + 2, hand * 76 + 2);
                p.drawPixmap(at, left ? Pictures::handLeft() : Pictures::handRight());
                // fingerRect() counts from the hand's own corner: with the left thumb lit the hand
                // is at 94, 2 and the thumb at 94 + 69, 2 + 18, which is 163, 20. A lit of 0 draws
                // no finger.
                if (lit) p.drawPixmap(at + Pictures::fingerRect(left, lit).topLeft(), Pictures::finger(lit));
            }
        }
        p.end();
        save(img, "hands.png");
        save(img.scaled(img.size() * 3), "hands_3x.png");
    }

    // fingers and ring alone
    {
        // Five columns of 20 for fingers at most 16 wide, then 36 for the ring: the last finger
        // ends at 97 and the ring runs from 102 to 133.
        QImage img(5 * 20 + 36, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(face);
        QPainter p(&img);
        for (int f = 1; f <= 5; ++f)
            p.drawPixmap((f - 1) * 20 + 2, 2, Pictures::finger(f));
        p.drawPixmap(102, 2, Pictures::ring());
        p.end();
        save(img.scaled(img.size() * 3), "fingers_ring_3x.png");
    }

    // the button pictures at 16 and 32, normal and disabled; the icon and banner
    {
        const QIcon icons[] = {Pictures::closeIcon(), Pictures::helpIcon(), Pictures::restartIcon(),
                               Pictures::kirikaeIcon(), Pictures::programIcon()};
        // 40 for each icon and 90 for what follows: after five icons x is 204, and the banner, 85
        // wide, ends at 288, inside the 290.
        QImage img(5 * 40 + 90, 80, QImage::Format_ARGB32_Premultiplied);
        img.fill(face);
        QPainter p(&img);
        int x = 4;
        for (const QIcon& icon : icons) {
            p.drawPixmap(x, 4, icon.pixmap(QSize(16, 16), 1.0));
            p.drawPixmap(x + 18, 4, icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled));
            p.drawPixmap(x, 24, icon.pixmap(QSize(32, 32), 1.0));
            x += 40;
        }
        p.drawPixmap(x, 4, Pictures::banner());
        p.drawPixmap(x, 40, Pictures::programIconPixmap());
        p.end();
        save(img, "icons.png");
        save(img.scaled(img.size() * 3), "icons_3x.png");
    }

    // the trophy frames side by side on the dialog's white, in playing order
    {
        // The frames are 48 high on a strip of 40: drawn at -4 they lose 4 rows at the top and 4
        // at the bottom. Cells of 40 leave 9 columns between frames 31 wide.
        QImage img(12 * 40, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        const QList<QPixmap> frames = Pictures::trophyFrames();
        for (int i = 0; i < frames.size(); ++i)
            p.drawPixmap(i * 40 + 4, -4, frames[i]);
        p.end();
        save(img, "trophy.png");
        save(img.scaled(img.size() * 3), "trophy_3x.png");
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
