// The floor for start-up time and memory: a Qt Widgets window of the practice
// window's size with a title, shown, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(575, 384);
    window.show();
    return app.exec();
}
