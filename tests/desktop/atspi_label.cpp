// The accessibility bus's own proof: a plain Qt window whose one label a client must
// find by its name before the practice window is looked at.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("picoram-atspi-label"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("ラベル"), &window);
    label->setAccessibleName(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ためしのラベル"));
    layout->addWidget(label);
    window.show();
    return app.exec();
}
