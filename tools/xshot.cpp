// Saves a screenshot of the whole X display (for looking at the program under Xvfb):
//   DISPLAY=:57 build/picoram_xshot shot.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screen.png");
    return QGuiApplication::primaryScreen()->grabWindow(0).save(out) ? 0 : 1;
}
