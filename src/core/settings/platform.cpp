#include "core/settings/platform.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {
QString& overridePath() {
    static QString path;
    return path;
}
}  // namespace

QString Platform::programFilePath() {
    if (!overridePath().isEmpty()) return overridePath();
    return QCoreApplication::applicationFilePath();
}

void Platform::setProgramFilePathForTesting(const QString& path) { overridePath() = path; }

QString Platform::windowsDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
