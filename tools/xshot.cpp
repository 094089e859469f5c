// Saves a screenshot of the whole X display (for looking at the program under Xvfb):
//   DISPLAY=:57 build/picoram_xshot shot.png
// or describes one rectangle of it, for scripts that check what a window shows:
//   DISPLAY=:57 build/picoram_xshot --probe X Y W H
// prints "white=N red=M hash=H" (pure white and strong red pixels, a hash of all).
// With --serve it answers one "X Y W H" line from stdin after another, without the
// start-up time of a new process for each look.
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

namespace {
void probe(int x, int y, int w, int h) {
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, x, y, w, h)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    int white = 0, red = 0;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(line), image.width() * 4));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240) ++white;
            if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) ++red;
        }
    }
    std::printf("white=%d red=%d hash=%s\n", white, red, hash.result().toHex().left(12).constData());
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 6 && QByteArray(argv[1]) == "--probe") {
        probe(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
        return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--serve") {
        int x, y, w, h;
        while (std::scanf("%d %d %d %d", &x, &y, &w, &h) == 4)
            probe(x, y, w, h);
        return 0;
    }
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screen.png");
    return QGuiApplication::primaryScreen()->grabWindow(0).save(out) ? 0 : 1;
}
