/*
 * Runs the practice window and the info dialog at a device pixel ratio of 2 and checks that
 * positions stay in logical pixels while the pictures are the ones made for that ratio. main sets
 * the scale factor, creates the application and then hands the test object to QtTest, which calls
 * its private slots in turn. Pictures are mostly compared by cache key, so a label has to show the
 * very pixmap that Pictures hands out for ratio 2, not one that merely looks alike.
 */
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "drill_keys.h"
#include "ui/info/animation.h"
#include "ui/info/info_dialog.h"
#include "ui/pictures/pictures.h"
#include "ui/widgets/lamp.h"

using namespace drill;

// The windows on a screen scaled by 2: the same layout in logical pixels, every picture
// painted with the screen's pixels.
class TestScaled : public QObject {
    Q_OBJECT
private slots:
    void practiceWindowPicturesAtTheScreensRatio();
    void lampsDrawnAsShapes();
    void infoDialogPicturesAtTheScreensRatio();
};

void TestScaled::practiceWindowPicturesAtTheScreensRatio() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    dir.writeProgramFile(QStringLiteral("kana1.txt"), sjis(QStringLiteral("きっふ゜")));
    auto form = openAt(dir, 2, InputMode::Kana);
    // Without the scale factor from main the ratio would differ and the checks below would say
    // nothing about scaling.
    QCOMPARE(form->devicePixelRatioF(), 2.0);
    space(*form);
    typeExpected(*form);  // き
    // Space stays down until the end of the test because the hint lasts only while it is held. The
    // next kana is っ, typed as Shift+Z, hence two rings and a finger on either hand.
    pressKey(*form, Qt::Key_Space, QStringLiteral(" "));

    const struct {
        QLabel* label;
        QPixmap painted;
        QPoint at;
    } pictures[] = {
        {ui(*form).MainImage2, Pictures::keyboardKana(2.0), {123, 100}},
        {ui(*form).HandHidariImage, Pictures::handLeft(2.0), {133, 269}},
        {ui(*form).HandMigiImage, Pictures::handRight(2.0), {460, 269}},
        {ui(*form).HidariYubi[5], Pictures::finger(5, 2.0), {133, 275}},
        {ui(*form).MigiYubi[5], Pictures::finger(5, 2.0), {532, 275}},
        {ui(*form).MaruImage, Pictures::ring(2.0), ui(*form).MainImage->pos() + QPoint(60, 107)},
        {ui(*form).MaruImage2, Pictures::ring(2.0), ui(*form).MainImage->pos() + QPoint(393, 107)},
    };
    for (const auto& p : pictures) {
        const QByteArray name = p.label->objectName().toLatin1();
        QVERIFY2(p.label->isVisible(), name);
        QVERIFY2(p.label->pixmap().cacheKey() == p.painted.cacheKey(), name);
        QVERIFY2(p.label->pos() == p.at, name);
    }
    snapshot(*form, QStringLiteral("scaled-2x-hint-small-kana"));
    releaseKey(*form, Qt::Key_Space);
}

void TestScaled::lampsDrawnAsShapes() {
    TempProgramDir dir;
    auto form = showForm();
    Lamp& lamp = *ui(*form).LED1;
    const QImage seen = lamp.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(seen.size(), QSize(24, 26));
    // not the 12 x 13 grid doubled: neighbouring device pixels differ within a grid pixel
    const QPoint cell = lamp.currentCell();
    // One frame of the strip is 12 x 13, so cell (2, 1) would start at pixel (24, 13).
    const QImage grid =
        Lamp::sharedStrip()->copy(cell.x() * 12, cell.y() * 13, 12, 13).convertToFormat(QImage::Format_RGB32);
    int blocks = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 12; ++x) {
            const QRgb c = seen.pixel(2 * x, 2 * y);
            // Adds 1 when a 2 x 2 square has a single colour; a doubled picture would reach 156.
            blocks += c == seen.pixel(2 * x + 1, 2 * y) && c == seen.pixel(2 * x, 2 * y + 1) &&
                      c == seen.pixel(2 * x + 1, 2 * y + 1);
        }
    QVERIFY2(blocks < 12 * 13, "drawn as doubled pixels");
    QCOMPARE(QColor(seen.pixel(12, 14)), QColor(grid.pixel(6, 7)));  // the body's colour in the middle
}

void TestScaled::infoDialogPicturesAtTheScreensRatio() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    auto form = showForm();
    bool seen = false;
    InfoDialog::modalHookForTesting() = [&](InfoDialog& d) {
        // Shows that the hook ran. A failing QCOMPARE in here leaves only the lambda.
        seen = true;
        QCOMPARE(d.ProgramIcon->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(d.ProgramIcon->pixmap().cacheKey(), Pictures::programIconPixmap(2.0).cacheKey());
        QCOMPARE(d.HomeUrlImage->pixmap().cacheKey(), Pictures::banner(2.0).cacheKey());
        QCOMPARE(d.Trophy->images().size(), 12);
        for (const QPixmap& frame : d.Trophy->images())
            QCOMPARE(frame.devicePixelRatio(), 2.0);
        QCOMPARE(d.HomeUrlImage->geometry(), QRect(194, 118, 85, 31));
        snapshot(d, QStringLiteral("scaled-2x-info"));
    };
    form->openInfo();
    // The hook holds a reference to the local seen, so it must not outlive this function.
    InfoDialog::modalHookForTesting() = nullptr;
    QVERIFY(seen);
}

int main(int argc, char** argv) {
    // Has to come before QApplication, which reads the variable while it is constructed.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaled.moc"
