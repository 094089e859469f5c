// A plain line edit that takes input-method input, as any text field does: what the
// input method commits into it is written to the file given, each time the text
// changes, so a script can see whether typing "kiroku" gives きろく.
//   picoram_ime_line OUT.txt
#include <QApplication>
#include <QFile>
#include <QLineEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("picoram_ime_line"));
    edit.resize(300, 40);
    QObject::connect(&edit, &QLineEdit::textChanged, [&](const QString& text) {
        QFile file(out);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.toUtf8());
    });
    edit.show();
    edit.activateWindow();
    return app.exec();
}
