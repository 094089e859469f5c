#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// The author's addresses, kept in one place.
namespace Links {
QString supportPageAddress();
QString mailAddress();

// Hand the address to the desktop; whether a browser or mail program opened is
// not reported to the learner.
void openSupportPage();
void openMail();

// Tests put a recorder here so nothing is launched; an empty function restores the desktop.
void setOpenerForTesting(std::function<void(const QUrl&)> opener);
}  // namespace Links
