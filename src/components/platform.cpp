/*
 * Answers with the stored override path while one is set, otherwise with Qt's application path,
 * which needs a QCoreApplication.
 */
#include "components/platform.h"

#include <QCoreApplication>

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
