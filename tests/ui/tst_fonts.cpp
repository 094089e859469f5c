#include <QFontInfo>
#include <QtTest>

#include "ui/shell/fonts.h"

// The design's face names have no fontconfig alias: without the substitutions each
// would fall to a Latin face and the kana to whatever fallback fontconfig picks.
class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void facesAreTheIpaOnes_data();
    void facesAreTheIpaOnes();
};

void TestFonts::facesAreTheIpaOnes_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("family");
    QTest::newRow("ＭＳ ゴシック") << Fonts::gothic(12) << "IPAGothic";
    QTest::newRow("ＭＳ Ｐゴシック") << Fonts::pGothic(12) << "IPAPGothic";
    QTest::newRow("ＭＳ Ｐ明朝") << Fonts::pMincho(12, true) << "IPAPMincho";
}

void TestFonts::facesAreTheIpaOnes() {
    QFETCH(QFont, font);
    QFETCH(QString, family);
    QCOMPARE(QFontInfo(font).family(), family);
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
