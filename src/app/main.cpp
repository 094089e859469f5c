#include "app/message_boxes.h"
#include "app/pico_application.h"
#include "app/single_instance.h"
#include "practice/type_unit.h"

int main(int argc, char** argv) {
    PicoApplication app(argc, argv);

    SingleInstanceGuard guard;
    if (!guard.tryAcquire()) {
        MessageBoxes::current().warning(nullptr, QStringLiteral("二重起動"),
                                        QStringLiteral("ピコラムは、すでに起動しています。"));
        return 0;
    }
    setApplicationTitle(QString::fromUtf16(AppTitle));

    TTypeForm form;
    form.show();
    app.exec();
    return 0;
}
