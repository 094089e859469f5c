#include "app/startup.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "core/settings/ini_gt.h"
#include "core/settings/platform.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/pico_application.h"
#include "app/single_instance.h"
#include "ui/practice/type_unit.h"

namespace {
int signalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

// Logging out or `kill` closes the window the normal way, so the level and mode
// are written as when the learner clicks 終わり.
void closeOnTerminationSignals(QWidget& window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
        window.close();
    });
    struct sigaction sa = {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}
}  // namespace

int runTrainer(SingleInstanceGuard& guard) {
    if (!guard.tryAcquire()) {
        MessageBoxes::current().warning(nullptr, QStringLiteral("二重起動"),
                                        QStringLiteral("ピコラムは、すでに起動しています。"));
        return 0;
    }
    setApplicationTitle(QString::fromUtf16(AppTitle));

    TTypeForm form;
    closeOnTerminationSignals(form);
    form.show();
    if (Platform::programDir().isEmpty())
        MessageBoxes::current().information(
            &form, QStringLiteral("ピコラムのフォルダが見つかりません。設定は %1 に保存します。")
                       .arg(Platform::displayPath(form.IniGT->path())));
    QApplication::exec();
    return 0;
}
