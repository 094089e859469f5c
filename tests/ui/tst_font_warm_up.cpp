#include <QFontInfo>
#include <QLabel>
#include <QtTest>

#include "ui/shell/fonts.h"
#include "ui/shell/pico_application.h"

// fontconfig's configuration loads on a thread of its own from the first line of the
// program: the text drawn meanwhile, and the faces found, are as without it.
class TestFontWarmUp : public QObject {
    Q_OBJECT

private slots:
    void firstTextDrawnWhileLoading();
    void facesAreTheIpaOnes_data();
    void facesAreTheIpaOnes();
};

void TestFontWarmUp::firstTextDrawnWhileLoading() {
    QLabel label(QStringLiteral("スペースキーで、練習スタート"));
    label.setFont(Fonts::pGothic(24));
    label.resize(400, 40);
    const QImage drawn = label.grab().toImage();
    int ink = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) ink += qGray(drawn.pixel(x, y)) < 96;
    QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
}

void TestFontWarmUp::facesAreTheIpaOnes_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("family");
    QTest::newRow("ＭＳ ゴシック") << Fonts::gothic(12) << "IPAGothic";
    QTest::newRow("ＭＳ Ｐゴシック") << Fonts::pGothic(12) << "IPAPGothic";
    QTest::newRow("ＭＳ Ｐ明朝") << Fonts::pMincho(12, true) << "IPAPMincho";
}

void TestFontWarmUp::facesAreTheIpaOnes() {
    QFETCH(QFont, font);
    QFETCH(QString, family);
    QCOMPARE(QFontInfo(font).family(), family);
}

int main(int argc, char** argv) {
    Fonts::warmUp();  // as the program starts: before the application
    PicoApplication app(argc, argv);
    TestFontWarmUp test;
    const int failed = QTest::qExec(&test, argc, argv);
    Fonts::awaitWarmUp();
    return failed;
}

#include "tst_font_warm_up.moc"
