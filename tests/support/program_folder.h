#pragma once
// A program folder in a temporary directory, also the working folder and the user's data
// folder, so that no file from elsewhere (a question file, a lesson) is found. Widget-free.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/settings/platform.h"
#include "test_files.h"

struct ProgramFolder {
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");

    ProgramFolder() {
        Platform::setProgramFilePathForTesting(dir.filePath(QStringLiteral("picoram")));
        QDir::setCurrent(dir.path());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data-home")).toLocal8Bit());
    }
    ~ProgramFolder() {
        QDir::setCurrent(oldCwd);
        Platform::setProgramFilePathForTesting(QString());
        if (oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path(const QString& name) const { return dir.filePath(name); }
    // `name` inside the folder (its folders made), these bytes.
    void write(const QString& name, const QByteArray& bytes) const {
        const QString full = dir.filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(full).path()));
        writeBytes(full, bytes);
    }
    // Shift-JIS, as the shipped question files are.
    void write(const QString& name, const QString& text) const { write(name, sjis(text)); }
};
