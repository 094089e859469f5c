#include "app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "core/settings/ini_file.h"
#include "core/settings/profile_file.h"
#include "core/settings/platform.h"
#include "ui/pictures/picture_cache.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/pico_application.h"
#include "app/single_instance.h"
#include "core/settings/program_settings.h"
#include "ui/practice/practice_window.h"

namespace {
int signalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

// Notes that the window has begun to close.
class CloseWatch : public QObject {
public:
    using QObject::QObject;
    bool closing = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) closing = true;
        return false;
    }
};

// Logging out or `kill` closes the window the normal way, so the level and mode
// are written as when the learner clicks 終わり. Once the window is closing (its
// error box may be waiting for OK: the failure has been told), a signal ends
// the program at once.
void closeOnTerminationSignals(QWidget& window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* watch = new CloseWatch(&window);
    window.installEventFilter(watch);
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, watch] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
        if (watch->closing)
            QCoreApplication::exit(0);  // leaves the box's loop and the main one
        else
            window.close();
    });
    struct sigaction sa = {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}
}  // namespace

void letFileSizeLimitFailWrites() { ::signal(SIGXFSZ, SIG_IGN); }

int runTrainer(SingleInstanceGuard& guard) {
    if (!guard.tryAcquire()) {
        MessageBoxes::current().warning(nullptr, QStringLiteral("二重起動"),
                                        QStringLiteral("ピコラムは、すでに起動しています。"));
        return 0;
    }
    setApplicationTitle(QString::fromUtf16(AppTitle));
    installQtJapanese();
    // Painting the keyboard, hands and icons is most of a start; do it once per build.
    PictureCache::enable(Platform::userCacheDir());

    ProgramSettings settings;
    // Nothing kept yet: a first start, unless the record says otherwise.
    const bool firstStart = !QFileInfo::exists(settings.path());
    PracticeWindow form(settings.map());
    // This copy alone writes the settings file now.
    ProfileFile::removeStaleTemporaries(settings.path());
    closeOnTerminationSignals(form);
    form.show();
    if (Platform::programDir().isEmpty())
        MessageBoxes::current().information(
            &form, QStringLiteral("ピコラムのフォルダが見つかりません。設定は %1 に保存します。")
                       .arg(Platform::displayPath(settings.path())));
    if (firstStart)
        QTimer::singleShot(0, &form, [&form] { runHandler([&] { form.offerCourseAtFirstStart(); }); });
    QApplication::exec();
    return 0;
}
