#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "core/settings/ini_file.h"
#include "core/settings/profile_file.h"
#include "core/settings/platform.h"
#include "ui/pictures/picture_cache.h"
#include "ui/shell/display_size.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/pico_application.h"
#include "app/single_instance.h"
#include "core/settings/program_settings.h"
#include "ui/practice/practice_window.h"

namespace {
int signalPipe[2] = {-1, -1};
QStringList& givenArguments() {
    static QStringList arguments;
    return arguments;
}

// The program again in this one's place: the same arguments and folder, the size and the
// window's place handed on. Told when it cannot start: the settings are already written.
// A first start that restarts for its size is still a first start: the course is offered
// after it.
constexpr char FirstStartVariable[] = "PICORAM_FIRST_START";

void startAgain(SingleInstanceGuard& guard, bool firstStart = false) {
    guard.release();
    QString program = QCoreApplication::applicationFilePath();
    if (!QFileInfo(program).isExecutable()) program = QStringLiteral("/proc/self/exe");
    QProcess process;
    process.setProgram(program);
    process.setArguments(givenArguments());
    process.setWorkingDirectory(QDir::currentPath());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : DisplaySize::restartEnvironment())
        environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    if (firstStart) environment.insert(QLatin1String(FirstStartVariable), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    if (!process.startDetached())
        MessageBoxes::current().warning(nullptr, applicationTitle(),
                                        QStringLiteral("ピコラムをもう一度開けませんでした。"
                                                       "選んだ大きさは保存してあります。"
                                                       "ピコラムを開きなおしてください。"));
}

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

// The offers come once the window has been drawn, so their boxes cost the first frame
// nothing and come over a window the learner already sees: the larger size first, as a
// yes starts the program again, then on a first start the course.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(PracticeWindow& form, bool firstStart)
        : QObject(&form), form_(form), firstStart_(firstStart) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, &form_, [f = &form_, first = firstStart_] {
                runHandler([f, first] {
                    f->offerLargerSize();
                    if (first && !DisplaySize::restartAsked()) f->offerCourseAtFirstStart();
                });
            });
        }
        return false;
    }

private:
    PracticeWindow& form_;
    bool firstStart_;
    bool done_ = false;
};

void offerOnceDrawn(PracticeWindow& form, bool firstStart) {
    form.installEventFilter(new FirstPaintWatch(form, firstStart));
}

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

void keepArguments(int argc, char** argv) {
    QStringList& arguments = givenArguments();
    arguments.clear();
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
}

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
    // A size kept for a larger screen than this one: the largest that fits, for this start.
    const QList<int> fit = DisplaySize::fittingOn(QGuiApplication::primaryScreen(), {}, DisplaySize::inUse());
    if (!fit.contains(DisplaySize::inUse())) {
        DisplaySize::askRestart(fit.constLast());
        startAgain(guard);
        return 0;
    }

    ProgramSettings settings;
    // Nothing kept yet: a first start, unless the record says otherwise.
    const bool firstStart =
        !QFileInfo::exists(settings.path()) || qEnvironmentVariable(FirstStartVariable) == u"1";
    qunsetenv(FirstStartVariable);
    PracticeWindow form(settings.map());
    // This copy alone writes the settings file now.
    ProfileFile::removeStaleTemporaries(settings.path());
    closeOnTerminationSignals(form);
    form.show();
    if (Platform::programDir().isEmpty())
        MessageBoxes::current().information(
            &form, QStringLiteral("ピコラムのフォルダが見つかりません。設定は %1 に保存します。")
                       .arg(Platform::displayPath(settings.path())));
    offerOnceDrawn(form, firstStart);
    QApplication::exec();
    if (DisplaySize::restartAsked()) startAgain(guard, firstStart);
    return 0;
}
