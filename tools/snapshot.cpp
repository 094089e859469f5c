// Renders the practice window as it looks at a first start to a PNG, offscreen:
//   QT_QPA_PLATFORM=offscreen build/picoram_snapshot out.png
#include <QApplication>
#include <QTemporaryDir>

#include "core/settings/platform.h"
#include "ui/practice/practice_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("picoram.png");
    QTemporaryDir dir;  // a first start: no settings file
    Platform::setProgramFilePathForTesting(dir.path() + QStringLiteral("/picoram"));
    PracticeWindow form;
    form.show();
    QApplication::processEvents();
    return form.grab().save(out) ? 0 : 1;
}
