#include "app/startup.h"

#include <QApplication>

#include "app/message_boxes.h"
#include "app/pico_application.h"
#include "app/single_instance.h"
#include "practice/type_unit.h"

int runTrainer(SingleInstanceGuard& guard) {
    if (!guard.tryAcquire()) {
        MessageBoxes::current().warning(nullptr, QStringLiteral("二重起動"),
                                        QStringLiteral("ピコラムは、すでに起動しています。"));
        return 0;
    }
    setApplicationTitle(QString::fromUtf16(AppTitle));

    TTypeForm form;
    form.show();
    QApplication::exec();
    return 0;
}
