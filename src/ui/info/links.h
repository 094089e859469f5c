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

// Hand the address to the desktop. Without an address nothing is opened. The banner's
// page says whether the desktop took it (false: no browser could be started); the
// mail program's opening is not reported.
bool openSupportPage();
void openMail();

// Tests put a recorder here so nothing is launched, returning what the desktop would;
// an empty function restores the desktop.
void setOpenerForTesting(std::function<bool(const QUrl&)> opener);
// Addresses as a packager would set them; null strings restore the build's.
void setAddressesForTesting(const QString& page, const QString& mail);
}  // namespace Links
