/*
 * Resolves the support page and mail address and hands them to the desktop. A test's override
 * comes before the build's macro, and the page alone falls back to the shipped help file. Both
 * openings pass through one function, where a test's recorder can take the desktop's place.
 */
#include "ui/info/links.h"

#include <QDesktopServices>

#include "core/settings/platform.h"

#ifndef PICORAM_SUPPORT_URL
#define PICORAM_SUPPORT_URL ""
#endif
#ifndef PICORAM_SUPPORT_MAIL
#define PICORAM_SUPPORT_MAIL ""
#endif

namespace {
// Returned by reference, so the setter below assigns straight into the static.
std::function<bool(const QUrl&)>& opener() {
    static std::function<bool(const QUrl&)> f;
    return f;
}

QString& pageForTesting() {
    static QString s;
    return s;
}

QString& mailForTesting() {
    static QString s;
    return s;
}

bool open(const QUrl& url) {
    // Nothing to open counts as success; false means only that the opener or desktop refused.
    if (url.isEmpty()) return true;
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}
}  // namespace

QString Links::supportPageAddress() {
    // Tests for null, not empty: an override of "" stays in force and sends supportUrl() on to the
    // help page.
    return pageForTesting().isNull() ? QStringLiteral(PICORAM_SUPPORT_URL) : pageForTesting();
}

QString Links::mailAddress() {
    return mailForTesting().isNull() ? QStringLiteral(PICORAM_SUPPORT_MAIL) : mailForTesting();
}

QUrl Links::supportUrl() {
    if (!supportPageAddress().isEmpty()) return QUrl(supportPageAddress());
    const QString page = Platform::helpPagePath();
    // The browser is another process: it needs the folder's own name.
    return page.isEmpty() ? QUrl() : QUrl::fromLocalFile(Platform::displayPath(page));
}

bool Links::openSupportPage() { return open(supportUrl()); }

void Links::openMail() {
    // A missing mail program goes untold: the address stands on the label to write to.
    if (!mailAddress().isEmpty()) open(QUrl(QStringLiteral("mailto:") + mailAddress()));
}

void Links::setOpenerForTesting(std::function<bool(const QUrl&)> f) { opener() = std::move(f); }

void Links::setAddressesForTesting(const QString& page, const QString& mail) {
    pageForTesting() = page;
    mailForTesting() = mail;
}
