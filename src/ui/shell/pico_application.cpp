#include "ui/shell/pico_application.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <new>

#include "ui/shell/message_boxes.h"
#include "core/settings/pico_error.h"

PicoApplication::PicoApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("picoram"));
    // Lets a Wayland desktop match the window to the menu entry and its icon.
    setDesktopFileName(QStringLiteral("io.github.picoram.Picoram"));
}

bool installQtJapanese() {
    static QTranslator* qt = nullptr;
    if (qt) return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qt = t;
    return true;
}

bool PicoApplication::notify(QObject* receiver, QEvent* event) {
    // Handlers catch their own errors (runHandler); this is the last net so that
    // nothing leaves the event loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() <= u'.') return message;
    return message + QLatin1Char('.');
}

namespace {
QString& titleStore() {
    static QString title = QString::fromUtf16(AppTitle);
    return title;
}
}  // namespace

void setApplicationTitle(const QString& title) { titleStore() = title; }
QString applicationTitle() { return titleStore(); }

void reportHandlerError(const QString& message) {
    MessageBoxes::current().error(QApplication::activeWindow(), applicationTitle(), errorBoxText(message));
}

void reportCurrentException() {
    try {
        throw;
    } catch (const PicoError& e) {
        reportHandlerError(e.message());
    } catch (const std::bad_alloc&) {
        // The library's own words ("std::bad_alloc") mean nothing to a learner.
        reportHandlerError(QString::fromUtf16(OutOfMemoryText));
    } catch (const std::exception& e) {
        reportHandlerError(QString::fromLocal8Bit(e.what()));
    }
}

void runHandler(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        reportCurrentException();
    }
}
