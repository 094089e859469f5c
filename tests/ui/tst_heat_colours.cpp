// The heat map's colours as learners of every colour vision see them: each simulated
// (the full-strength dichromacies, applied to linear RGB) and told apart by CIELAB ΔE.
#include <QApplication>
#include <QtTest>
#include <cmath>

#include "ui/record/keyboard_heat.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Dichromat simulation matrices at full severity, for linear sRGB.
const Matrix Normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix Protanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix Deuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix Tritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The colour a learner sees on a white cap (the heat map multiplies it onto the caps),
// simulated, in CIELAB.
std::array<double, 3> seen(const QColor& colour, const Matrix& m) {
    const double a = colour.alphaF();
    const std::array<double, 3> rgb{toLinear(a * colour.redF() + 1 - a),
                                    toLinear(a * colour.greenF() + 1 - a),
                                    toLinear(a * colour.blueF() + 1 - a)};
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i)
        v[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    const double x = (0.4124564 * v[0] + 0.3575761 * v[1] + 0.1804375 * v[2]) / 0.95047;
    const double y = 0.2126729 * v[0] + 0.7151522 * v[1] + 0.0721750 * v[2];
    const double z = (0.0193339 * v[0] + 0.1191920 * v[1] + 0.9503041 * v[2]) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double deltaE(const QColor& a, const QColor& b, const Matrix& m) {
    const auto p = seen(a, m), q = seen(b, m);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

}  // namespace

Q_DECLARE_METATYPE(Matrix)

class TestHeatColours : public QObject {
    Q_OBJECT
private slots:
    void everyVisionTellsTheStepsApart_data();
    void everyVisionTellsTheStepsApart();
    void capsSayTheirFigures();
};

void TestHeatColours::everyVisionTellsTheStepsApart_data() {
    QTest::addColumn<Matrix>("vision");
    QTest::newRow("normal") << Normal;
    QTest::newRow("protanopia") << Protanopia;
    QTest::newRow("deuteranopia") << Deuteranopia;
    QTest::newRow("tritanopia") << Tritanopia;
}

// A key turns weak at 10 % misses: that step above all must show, and no step of the
// legend may melt into the next. The old green-to-red ramp gave 2.2 and 5.2 here.
void TestHeatColours::everyVisionTellsTheStepsApart() {
    QFETCH(Matrix, vision);
    QVERIFY2(deltaE(missRateColour(0.0), missRateColour(0.10), vision) >= 10,
             qPrintable(QString::number(deltaE(missRateColour(0.0), missRateColour(0.10), vision))));
    for (int percent = 0; percent < 50; percent += 10) {
        const double d =
            deltaE(missRateColour(percent / 100.0), missRateColour((percent + 10) / 100.0), vision);
        QVERIFY2(d >= 10, qPrintable(QStringLiteral("%1%→%2%: ΔE %3").arg(percent).arg(percent + 10).arg(d)));
    }
    // Darker all the way, so that lightness alone orders them.
    for (int percent = 0; percent < 50; percent += 10)
        QVERIFY(seen(missRateColour(percent / 100.0), vision)[0] >
                seen(missRateColour((percent + 10) / 100.0), vision)[0]);
}

// Each asked key says its figure: misses as the percentage of its presses, speed as its
// mean time; on a screen with the pixels for it, the figure is drawn on the cap.
void TestHeatColours::capsSayTheirFigures() {
    KeyboardHeat heat(InputMode::Alphanumeric);
    heat.setStats({KeyStat{QStringLiteral("A"), 17, 3, 620.0}, KeyStat{QStringLiteral("J"), 20, 0, 0.0}});
    QCOMPARE(heat.figureOf(QStringLiteral("A")), QStringLiteral("15"));
    QCOMPARE(heat.figureOf(QStringLiteral("J")), QStringLiteral("0"));
    QCOMPARE(heat.figureOf(QStringLiteral("K")), QString());
    heat.setMeasure(KeyboardHeat::Measure::Speed);
    QCOMPARE(heat.figureOf(QStringLiteral("A")), QStringLiteral("0.62"));
    QCOMPARE(heat.figureOf(QStringLiteral("J")), QString());  // never timed

    // The plate of the figure is white where the cap is coloured: look at the cap's
    // upper-left corner on a picture painted at 2x and at 1x.
    heat.setMeasure(KeyboardHeat::Measure::Misses);
    const QRect cap = keyRectsFor(InputMode::Alphanumeric, QStringLiteral("A")).first();
    const auto plateShows = [&](qreal dpr) {
        QImage image(heat.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        heat.render(&image);
        const QColor corner = image.pixelColor(QPoint(cap.left() + 3, cap.top() + 3) * dpr);
        return corner.lightnessF() > 0.9;
    };
    QVERIFY(plateShows(2.0));
    QVERIFY(!plateShows(1.0));
}

QTEST_MAIN(TestHeatColours)
#include "tst_heat_colours.moc"
