// Prints the text of the information dialog's about tab, as the program shows it, for
// the scripts that check it against the package's other texts.
#include <QApplication>
#include <cstdio>

#include "ui/info/info_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const InfoDialog dialog;
    std::fputs(dialog.AboutLabel->text().toUtf8().append('\n').constData(), stdout);
    return 0;
}
