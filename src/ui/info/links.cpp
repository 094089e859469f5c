#include "ui/info/links.h"

#include <QDesktopServices>

namespace {
std::function<void(const QUrl&)>& opener() {
    static std::function<void(const QUrl&)> f;
    return f;
}

void open(const QUrl& url) {
    if (opener()) {
        opener()(url);
        return;
    }
    QDesktopServices::openUrl(url);  // a missing browser or mailer is not the learner's problem
}
}  // namespace

QString Links::supportPageAddress() { return QStringLiteral("https://www.example.jp/picoram/"); }
QString Links::mailAddress() { return QStringLiteral("pico@example.jp"); }

void Links::openSupportPage() { open(QUrl(supportPageAddress())); }
void Links::openMail() { open(QUrl(QStringLiteral("mailto:") + mailAddress())); }

void Links::setOpenerForTesting(std::function<void(const QUrl&)> f) { opener() = std::move(f); }
