/*
 * Checks the lamp widget pixel by pixel and by the order in which it paints and notifies. The
 * first tests compare the strip from Lamp::buildStrip with expected colours; later ones grab lamps
 * in a window and compare them with expectedCell, which cuts a cell from the shared strip and puts
 * the window colour in place of teal. PaintCounter shows whether a change was drawn before or
 * after OnChangeState ran. The shared strip lives only while a lamp does, so each test has to
 * destroy the lamps it makes.
 */
#include <QPainter>
#include <QtTest>
#include <memory>

#include "ui/widgets/lamp.h"

namespace {

// Marks the see-through pixels of the strip; a lamp on screen shows its parent's colour there
// instead.
constexpr QRgb kTeal = qRgb(0, 128, 128);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // An event filter runs before the widget handles the event, so a paint is counted as it
        // begins. Each grab of the widget adds one too.
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A shown window with a plain background of the given colour.
std::unique_ptr<QWidget> shownParent(const QColor& background) {
    auto w = std::make_unique<QWidget>();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    w->resize(80, 60);
    w->show();
    // Paint events reach a window only once it is exposed, and the paint counts rely on them. A
    // timeout merely warns, and the test goes on.
    if (!QTest::qWaitForWindowExposed(w.get())) qWarning("window not exposed");
    return w;
}

// Grabbing renders the widget at once, which sends it a paint event. QImage equality also needs
// equal formats, so both sides of a comparison are brought to RGB32.
QImage grabbed(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// What a person should see for a cell: the strip's pixels, teal ones in the background colour.
QImage expectedCell(QPoint cell, QRgb background) {
    // Needs a living Lamp, as sharedStrip() is null without one. Cells are 12 x 13 pixels, so cell
    // (1, 2) is cut from x 12, y 26.
    QImage img =
        Lamp::sharedStrip()->copy(cell.x() * 12, cell.y() * 13, 12, 13).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == kTeal) img.setPixel(x, y, background);
    return img;
}

bool containsColour(const QImage& img, QRgb rgb) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == rgb) return true;
    return false;
}

}  // namespace

class TestLamp : public QObject {
    Q_OBJECT
private slots:
    void stripFromTheGrid_data();
    void stripFromTheGrid();
    void stripMatchesTheWrittenGridEverywhere();
    void drawsTheCellOfItsState_data();
    void drawsTheCellOfItsState();
    void boundsSnapToTheCell();
    void changesDrawAtOnceThenNotify();
    void disablingNotifiesThenShowsTheRing();
    void stripIsSharedAndReleased();
    void backgroundTakesTheParentsColour();
    void snapshot();
};

// A cell is (column, row): column 0 is unlit and column 1 lit, rows 0 to 2 are red, green and
// yellow, and row 3 is disabled. Unlit bodies have half intensity and a glint in the full colour;
// lit bodies have the full colour and a white glint.
void TestLamp::stripFromTheGrid_data() {
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QRgb>("body");
    QTest::addColumn<QRgb>("glint");
    const QRgb white = qRgb(255, 255, 255);
    QTest::addRow("red unlit") << QPoint(0, 0) << qRgb(128, 0, 0) << qRgb(255, 0, 0);
    QTest::addRow("red lit") << QPoint(1, 0) << qRgb(255, 0, 0) << white;
    QTest::addRow("green unlit") << QPoint(0, 1) << qRgb(0, 128, 0) << qRgb(0, 255, 0);
    QTest::addRow("green lit") << QPoint(1, 1) << qRgb(0, 255, 0) << white;
    QTest::addRow("yellow unlit") << QPoint(0, 2) << qRgb(128, 128, 0) << qRgb(255, 255, 0);
    QTest::addRow("yellow lit") << QPoint(1, 2) << qRgb(255, 255, 0) << white;
    // The two disabled cells look alike, so Lit cannot be seen there. A body of kTeal means the
    // ring is see-through in the middle.
    QTest::addRow("disabled, column 0") << QPoint(0, 3) << kTeal << white;
    QTest::addRow("disabled, column 1") << QPoint(1, 3) << kTeal << white;
}

void TestLamp::stripFromTheGrid() {
    QFETCH(QPoint, cell);
    QFETCH(QRgb, body);
    QFETCH(QRgb, glint);
    const QImage strip = Lamp::buildStrip();
    QCOMPARE(strip.size(), QSize(24, 52));
    QCOMPARE(strip.pixel(0, 51), kTeal);

    // For green lit, cell (1, 1), the offsets are 12 and 13, so at(5, 3) reads strip pixel (17,
    // 16).
    const int ox = cell.x() * 12, oy = cell.y() * 13;
    auto at = [&](int x, int y) { return strip.pixel(ox + x, oy + y); };
    // Corners and the gaps inside the ring are background.
    for (QPoint p : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 12), QPoint(11, 12), QPoint(2, 2), QPoint(9, 2),
                     QPoint(2, 10), QPoint(9, 10)})
        QCOMPARE(at(p.x(), p.y()), kTeal);
    QCOMPARE(at(4, 0), qRgb(128, 128, 128));  // grey rim, top
    QCOMPARE(at(0, 4), qRgb(128, 128, 128));  // grey rim, left
    QCOMPARE(at(4, 1), qRgb(0, 0, 0));        // black inner rim
    QCOMPARE(at(1, 8), qRgb(0, 0, 0));
    QCOMPARE(at(11, 4), qRgb(255, 255, 255));  // white light edge, right
    QCOMPARE(at(5, 12), qRgb(255, 255, 255));  // and bottom
    QCOMPARE(at(5, 3), glint);
    QCOMPARE(at(6, 3), glint);
    QCOMPARE(at(4, 4), glint);
    QCOMPARE(at(3, 6), glint);
    QCOMPARE(at(5, 5), body);
    QCOMPARE(at(8, 8), body);
    QCOMPARE(at(4, 10), body);
}

// Every pixel of every cell against an independent copy of the drawn grid, so a
// slip in one pixel of the pattern or one colour of the table cannot hide.
void TestLamp::stripMatchesTheWrittenGridEverywhere() {
    // '.' is background, 'g' grey, 'k' black and '+' white; 'B' and 'H' take the body and glint
    // colour of the cell being checked.
    static const char* const pattern[13] = {
        "....gggg....",  //
        "..ggkkkkgg..",  //
        ".g.kBBBBk.g.",  //
        ".gkBBHHBBk+.",  //
        "gkBBHBBBBBg+",  //
        "gkBHBBBBBBg+",  //
        "gkBHBBBBBBg+",  //
        "gkBBBBBBBBg+",  //
        "gkBBBBBBBBg+",  //
        ".gkBBBBBBg+.",  //
        ".g.gBBBBg.+.",  //
        "..++gggg++..",  //
        "....++++....",
    };
    const QRgb white = qRgb(255, 255, 255);
    struct Cell {
        const char* name;
        int column, row;
        QRgb body, glint;
    };
    const Cell cells[] = {
        {"red unlit", 0, 0, qRgb(128, 0, 0), qRgb(255, 0, 0)},
        {"red lit", 1, 0, qRgb(255, 0, 0), white},
        {"green unlit", 0, 1, qRgb(0, 128, 0), qRgb(0, 255, 0)},
        {"green lit", 1, 1, qRgb(0, 255, 0), white},
        {"yellow unlit", 0, 2, qRgb(128, 128, 0), qRgb(255, 255, 0)},
        {"yellow lit", 1, 2, qRgb(255, 255, 0), white},
        {"disabled, column 0", 0, 3, kTeal, white},
        {"disabled, column 1", 1, 3, kTeal, white},
    };

    const QImage strip = Lamp::buildStrip();
    QCOMPARE(strip.size(), QSize(24, 52));
    auto rgbText = [](QRgb c) {
        return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
    };
    for (const Cell& cell : cells) {
        for (int y = 0; y < 13; ++y) {
            // A row of the wrong length would shift the comparison or read past the string, so it
            // is caught first.
            QCOMPARE(qstrlen(pattern[y]), 12u);
            for (int x = 0; x < 12; ++x) {
                QRgb want = kTeal;
                switch (pattern[y][x]) {
                    case 'g': want = qRgb(128, 128, 128); break;
                    case 'k': want = qRgb(0, 0, 0); break;
                    case '+': want = white; break;
                    case 'B': want = cell.body; break;
                    case 'H': want = cell.glint; break;
                }
                const QRgb got = strip.pixel(cell.column * 12 + x, cell.row * 13 + y);
                // Compared by hand so that the message can name the cell and the pixel; QFAIL then
                // leaves the test at the first wrong one. Eight cells of 156 pixels cover the
                // whole 24 x 52 strip.
                if (got != want)
                    QFAIL(qPrintable(QStringLiteral("cell %1 (column %2, row %3), x %4, y %5: "
                                                    "strip has %6, grid wants %7 ('%8')")
                                         .arg(QLatin1String(cell.name))
                                         .arg(cell.column)
                                         .arg(cell.row)
                                         .arg(x)
                                         .arg(y)
                                         .arg(rgbText(got), rgbText(want))
                                         .arg(QLatin1Char(pattern[y][x]))));
            }
        }
    }
}

void TestLamp::drawsTheCellOfItsState_data() {
    QTest::addColumn<bool>("lit");
    QTest::addColumn<int>("color");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("sourceTopLeft");
    // sourceTopLeft is in strip pixels: lit green is column 1, row 1, hence (12, 13). A disabled
    // lamp takes (0, 39), column 0 of row 3, whatever its colour and Lit.
    QTest::addRow("default: red, unlit") << false << int(lcRed) << true << QPoint(0, 0);
    QTest::addRow("lit green") << true << int(lcGreen) << true << QPoint(12, 13);
    QTest::addRow("unlit yellow") << false << int(lcYellow) << true << QPoint(0, 26);
    QTest::addRow("lit red") << true << int(lcRed) << true << QPoint(12, 0);
    QTest::addRow("disabled lit green") << true << int(lcGreen) << false << QPoint(0, 39);
    QTest::addRow("disabled unlit red") << false << int(lcRed) << false << QPoint(0, 39);
}

void TestLamp::drawsTheCellOfItsState() {
    QFETCH(bool, lit);
    QFETCH(int, color);
    QFETCH(bool, enabled);
    QFETCH(QPoint, sourceTopLeft);

    const QRgb background = qRgb(212, 208, 200);
    auto parent = shownParent(background);
    Lamp lamp(parent.get());
    lamp.show();
    lamp.setLit(lit);
    lamp.setColor(LampColour(color));
    lamp.setEnabled(enabled);

    // Back to cell units: (12, 13) becomes (1, 1) and (0, 39) becomes (0, 3). The cell is checked
    // before the pixels, so a wrong choice of cell is told from wrong drawing.
    const QPoint cell(sourceTopLeft.x() / 12, sourceTopLeft.y() / 13);
    QCOMPARE(lamp.currentCell(), cell);
    QCOMPARE(grabbed(lamp), expectedCell(cell, background));
}

// Position requests are honoured, size requests are not: setGeometry, resize and move must each
// leave the lamp at 12 x 13, the size of one cell.
void TestLamp::boundsSnapToTheCell() {
    QWidget parent;
    Lamp lamp(&parent);
    QCOMPARE(lamp.size(), QSize(12, 13));
    lamp.setGeometry(5, 5, 40, 40);
    QCOMPARE(lamp.geometry(), QRect(5, 5, 12, 13));
    lamp.resize(1, 100);
    QCOMPARE(lamp.geometry(), QRect(5, 5, 12, 13));
    lamp.move(3, 105);
    QCOMPARE(lamp.geometry(), QRect(3, 105, 12, 13));
    QCOMPARE(lamp.focusPolicy(), Qt::NoFocus);
}

// A visible lamp paints inside setLit and setColor and then calls OnChangeState; setting a value
// it already has must do neither.
void TestLamp::changesDrawAtOnceThenNotify() {
    const QRgb background = qRgb(240, 240, 240);
    auto parent = shownParent(background);
    Lamp lamp(parent.get());
    lamp.show();
    // Uses up the paints still pending from show(), which would otherwise be counted.
    QCoreApplication::processEvents();
    PaintCounter counter(&lamp);
    QList<int> paintsAtEvent;
    QList<QImage> shownAtEvent;
    lamp.OnChangeState = [&](Lamp* sender) {
        QCOMPARE(sender, &lamp);
        // Recorded before the grab, whose own paint would raise the number.
        paintsAtEvent.append(counter.paints);
        shownAtEvent.append(grabbed(lamp));
    };

    lamp.setLit(false);
    lamp.setColor(lcRed);
    QCOMPARE(counter.paints, 0);
    QVERIFY(paintsAtEvent.isEmpty());

    lamp.setLit(true);  // drawn before the event, without going through the event loop
    QCOMPARE(paintsAtEvent, QList<int>{1});
    QCOMPARE(shownAtEvent.last(), expectedCell(QPoint(1, 0), background));
    lamp.setLit(true);
    QCOMPARE(paintsAtEvent.size(), 1);

    lamp.setLit(false);
    QCOMPARE(paintsAtEvent.size(), 2);
    // Lighting the lamp was paint 1, the grab in the handler paint 2 and the return to unlit paint
    // 3, so the second event sees 3 = 1 + 2.
    QCOMPARE(paintsAtEvent.last(), paintsAtEvent.first() + 2);  // the grab paints too

    const int before = counter.paints;
    lamp.setColor(lcYellow);
    QCOMPARE(paintsAtEvent.size(), 3);
    QCOMPARE(paintsAtEvent.last(), before + 1);
    QCOMPARE(shownAtEvent.last(), expectedCell(QPoint(0, 2), background));
    lamp.setColor(lcYellow);
    QCOMPARE(paintsAtEvent.size(), 3);

    // A lamp not yet placed only keeps the value and tells.
    Lamp loose;
    int looseEvents = 0;
    loose.OnChangeState = [&](Lamp*) { ++looseEvents; };
    loose.setLit(true);
    loose.setColor(lcGreen);
    // One event for each of the two changes, although there is no window to draw in.
    QCOMPARE(looseEvents, 2);
    QVERIFY(loose.Lit());
    QCOMPARE(loose.Color(), lcGreen);
}

// Enabling and disabling run the other way round from setLit: the handler is called first, and the
// paint follows from the event loop.
void TestLamp::disablingNotifiesThenShowsTheRing() {
    const QRgb background = qRgb(240, 240, 240);
    auto parent = shownParent(background);
    Lamp lamp(parent.get());
    lamp.show();
    lamp.setColor(lcGreen);
    lamp.setLit(true);
    QCoreApplication::processEvents();

    PaintCounter counter(&lamp);
    int events = 0;
    // Starts at -1, so the 0 expected below proves that the handler ran.
    int paintsAtEvent = -1;
    lamp.OnChangeState = [&](Lamp*) {
        ++events;
        paintsAtEvent = counter.paints;
    };

    lamp.setEnabled(false);
    QCOMPARE(events, 1);
    QCOMPARE(paintsAtEvent, 0);
    QTRY_VERIFY(counter.paints > 0);
    QVERIFY(lamp.Lit());
    QCOMPARE(lamp.Color(), lcGreen);
    QCOMPARE(grabbed(lamp), expectedCell(QPoint(0, 3), background));

    // Setting Lit while disabled keeps the ring but still tells.
    lamp.setLit(false);
    QCOMPARE(events, 2);
    QCOMPARE(grabbed(lamp), expectedCell(QPoint(0, 3), background));
    lamp.setLit(true);

    // Read after setLit and the grabs, so that their paints are not taken for the one that
    // enabling causes.
    const int paintsBefore = counter.paints;
    lamp.setEnabled(true);
    QCOMPARE(events, 4);
    QCOMPARE(paintsAtEvent, paintsBefore);
    QTRY_VERIFY(counter.paints > paintsBefore);
    QCOMPARE(grabbed(lamp), expectedCell(QPoint(1, 1), background));

    // Only the lamp's own Enabled counts: a disabled parent neither tells nor greys it.
    parent->setEnabled(false);
    // Qt reports isEnabled() as false for a child of a disabled parent, so the lamp must not
    // choose its cell, or decide to notify, by isEnabled() alone.
    QCOMPARE(events, 4);
    QCOMPARE(grabbed(lamp), expectedCell(QPoint(1, 1), background));
    parent->setEnabled(true);
    QCOMPARE(events, 4);
}

// Lamps hold one strip among them: the first loads it, the last to go releases it, and a later
// lamp loads it anew.
void TestLamp::stripIsSharedAndReleased() {
    QVERIFY(Lamp::sharedStrip() == nullptr);
    // The count runs on over earlier tests, so only differences from this value are compared.
    const int loads = Lamp::stripLoadCount();
    {
        QWidget parent;
        auto* first = new Lamp(&parent);
        auto second = std::make_unique<Lamp>();
        QCOMPARE(Lamp::stripLoadCount(), loads + 1);
        QVERIFY(Lamp::sharedStrip() != nullptr);
        // Converted because images of different formats do not compare equal, even with the same
        // pixels.
        QCOMPARE(*Lamp::sharedStrip(), Lamp::buildStrip().convertToFormat(Lamp::sharedStrip()->format()));
        delete first;
        QVERIFY(Lamp::sharedStrip() != nullptr);
        second.reset();
        QVERIFY(Lamp::sharedStrip() == nullptr);
        // The lamps of a window go with it.
        new Lamp(&parent);
        new Lamp(&parent);
        // One more load, not two: the strip was released above, and these two lamps share the new
        // one.
        QCOMPARE(Lamp::stripLoadCount(), loads + 2);
    }
    QVERIFY(Lamp::sharedStrip() == nullptr);
    Lamp third;
    QCOMPARE(Lamp::stripLoadCount(), loads + 3);
    QVERIFY(Lamp::sharedStrip() != nullptr);
}

void TestLamp::backgroundTakesTheParentsColour() {
    const QRgb white = qRgb(255, 255, 255);
    auto parent = shownParent(white);
    // Owned by its window, as in the program; it moves to another window below.
    auto* led = new Lamp(parent.get());
    Lamp& lamp = *led;
    lamp.move(3, 5);
    lamp.show();

    QImage shown = grabbed(lamp);
    // Opposite corners of the cell, both teal in the strip, so they show what the lamp paints in
    // teal's place.
    QCOMPARE(shown.pixel(0, 0), white);
    QCOMPARE(shown.pixel(11, 12), white);
    QVERIFY(!containsColour(shown, kTeal));

    lamp.setEnabled(false);
    shown = grabbed(lamp);
    QCOMPARE(shown.pixel(5, 5), white);  // inside the bare ring
    QVERIFY(!containsColour(shown, kTeal));

    // The parent's colour changes: the lamp repaints with the new colour around it.
    QCoreApplication::processEvents();
    PaintCounter counter(&lamp);
    const QRgb blue = qRgb(0, 0, 200);
    QPalette pal = parent->palette();
    pal.setColor(QPalette::Window, blue);
    parent->setPalette(pal);
    // The grab below would draw the new colour anyway; this count is what proves that the lamp
    // repainted by itself.
    QTRY_VERIFY(counter.paints > 0);
    QCOMPARE(grabbed(lamp), expectedCell(QPoint(0, 3), blue));

    // Also when the lamp has a palette of its own that does not follow the parent's.
    QPalette own = lamp.palette();
    // A Window colour set on the lamp itself stops it from inheriting the parent's. The lamp has
    // to use the parent's colour all the same; otherwise magenta would show in the see-through
    // pixels.
    own.setColor(QPalette::Window, Qt::magenta);
    lamp.setPalette(own);
    QCoreApplication::processEvents();
    const int paints = counter.paints;
    pal.setColor(QPalette::Window, white);
    parent->setPalette(pal);
    QTRY_VERIFY(counter.paints > paints);
    QCOMPARE(grabbed(lamp), expectedCell(QPoint(0, 3), white));

    // Moved to another window, it takes that one's colour.
    const QRgb dark = qRgb(30, 30, 30);
    // `other` is destroyed before `parent` and deletes the lamp as its child. That works because
    // the lamp is on the heap; one on the stack would be destroyed twice.
    auto other = shownParent(dark);
    lamp.setParent(other.get());
    lamp.setEnabled(true);
    // setParent hides a widget, so it has to be shown again.
    lamp.show();
    QCOMPARE(grabbed(lamp), expectedCell(QPoint(0, 0), dark));
    pal.setColor(QPalette::Window, qRgb(10, 200, 10));
    parent->setPalette(pal);  // the old parent no longer matters
    QCOMPARE(grabbed(lamp), expectedCell(QPoint(0, 0), dark));
}

// Writes the strip enlarged 10x with a cell grid, and a row of lamps, when
// PICORAM_SNAPSHOT_DIR names a folder.
void TestLamp::snapshot() {
    const QString dir = qEnvironmentVariable("PICORAM_SNAPSHOT_DIR");
    if (dir.isEmpty()) QSKIP("PICORAM_SNAPSHOT_DIR not set");

    constexpr int z = 10;
    const QImage strip = Lamp::buildStrip();
    // One pixel more than 240 x 520, so that the closing grid lines at x 240 and y 520 fall inside
    // the image.
    QImage big(strip.width() * z + 1, strip.height() * z + 1, QImage::Format_RGB32);
    big.fill(Qt::black);
    {
        // The painter lives in this block so that it has finished before the image is saved.
        QPainter p(&big);
        p.drawImage(QRect(0, 0, strip.width() * z, strip.height() * z), strip);
        p.setPen(QColor(0, 80, 80));
        for (int x = 0; x <= strip.width(); ++x)
            p.drawLine(x * z, 0, x * z, big.height());
        for (int y = 0; y <= strip.height(); ++y)
            p.drawLine(0, y * z, big.width(), y * z);
        p.setPen(QPen(Qt::black, 2));
        for (int c = 0; c <= 2; ++c)
            p.drawLine(c * 12 * z, 0, c * 12 * z, big.height());
        for (int r = 0; r <= 4; ++r)
            p.drawLine(0, r * 13 * z, big.width(), r * 13 * z);
    }
    // save() returns false when the folder is missing or cannot be written, and the test then
    // fails; the folder is not created here.
    QVERIFY(big.save(dir + QStringLiteral("/led_strip.png")));

    // Every state on a grey window and on a white one, as a person sees them, 4x.
    QWidget row;
    // 132 x 38 pixels make two bands of 19, the lower one covered by the white child.
    row.resize(8 * 16 + 4, 2 * 17 + 4);
    QPalette pal = row.palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));
    row.setPalette(pal);
    row.setAutoFillBackground(true);
    auto* white = new QWidget(&row);
    white->setGeometry(0, 19, row.width(), 19);
    QPalette wpal = white->palette();
    wpal.setColor(QPalette::Window, Qt::white);
    white->setPalette(wpal);
    white->setAutoFillBackground(true);
    for (int band = 0; band < 2; ++band) {
        QWidget* owner = band == 0 ? &row : white;
        for (int i = 0; i < 7; ++i) {
            auto* lamp = new Lamp(owner);
            lamp->move(4 + i * 16, 3);
            // i / 2 % 3 steps through the colours in pairs, and i % 2 lights the second lamp of
            // each pair: i = 5 gives colour 2, lit. The seventh lamp, i = 6, is the disabled one.
            lamp->setColor(LampColour(i / 2 % 3));
            lamp->setLit(i % 2 == 1);
            lamp->setEnabled(i < 6);
        }
    }
    const QImage lamps = row.grab().toImage();
    // scaled() defaults to the fast transformation, which repeats pixels without blending, so
    // edges stay sharp.
    QVERIFY(lamps.scaled(lamps.size() * 4).save(dir + QStringLiteral("/led_lamps.png")));
}

// Widgets need a QApplication, which QTEST_MAIN creates before the tests when Qt Widgets is
// linked.
QTEST_MAIN(TestLamp)
#include "tst_lamp.moc"
