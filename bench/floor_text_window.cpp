// A second floor, for context: the bare window with one line of Japanese in an IPA
// face, so fontconfig, FreeType and HarfBuzz are paid as by any Japanese program.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("一文字を順番に出題します"));
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    window.setFont(font);
    window.setWindowTitle(QStringLiteral("floor with text"));
    window.setFixedSize(575, 384);
    window.show();
    return app.exec();
}
