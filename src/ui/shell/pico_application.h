#pragma once
#include <QApplication>
#include <functional>

// Reports errors that a handler does not catch, as the event loop's error box,
// and goes on.
class PicoApplication : public QApplication {
    Q_OBJECT
public:
    PicoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Qt's own texts (file dialogs, buttons, context menus) in Japanese, where Qt's
// translations are installed; false when they are not found.
bool installQtJapanese();

// The error box: captioned with the application title, a full stop appended
// unless the text already ends in one or in a character sorting at or below it.
void reportHandlerError(const QString& message);
QString errorBoxText(const QString& message);

// Inside a catch: reports the error being handled (a lack of memory in plain words).
void reportCurrentException();
inline constexpr const char16_t* OutOfMemoryText = u"メモリが足りないため、この操作を続けられません";

// Runs a handler body; an error it raises is reported and the handler ends there.
void runHandler(const std::function<void()>& body);

// The application's title, set once the program knows it runs alone. Kept apart
// from Qt's display name, which Qt would append to every window caption.
inline constexpr const char16_t* AppTitle = u"ピコラム";
void setApplicationTitle(const QString& title);
QString applicationTitle();
