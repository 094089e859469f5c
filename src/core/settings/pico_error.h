#pragma once
#include <QString>
#include <exception>

// An error a handler does not deal with; the event loop's reporter shows its text.
class PicoError : public std::exception {
public:
    explicit PicoError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
