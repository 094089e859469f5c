#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// The project's addresses, kept in one place. A packager sets them at build time
// (-DPICORAM_SUPPORT_URL=…, -DPICORAM_SUPPORT_MAIL=…); until then they are empty,
// and the banner opens the help page shipped with the program instead.
namespace Links {
QString supportPageAddress();
QString mailAddress();

// Where the banner goes: the support page, else the shipped help page as a local
// file; empty when there is neither.
QUrl supportUrl();

// Hand the address to the desktop; whether a browser or mail program opened is
// not reported to the learner. Without an address nothing is opened.
void openSupportPage();
void openMail();

// Tests put a recorder here so nothing is launched; an empty function restores the desktop.
void setOpenerForTesting(std::function<void(const QUrl&)> opener);
// Addresses as a packager would set them; null strings restore the build's.
void setAddressesForTesting(const QString& page, const QString& mail);
}  // namespace Links
