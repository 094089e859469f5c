#pragma once
// The files a test writes and reads back: question files in Shift-JIS, settings files
// as a learner's copy holds them, any file's bytes. Widget-free: the core tests take it too.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringEncoder>
#include <QtTest>

#include "core/keyboard/input_mode.h"

// Question files are Shift-JIS (code page 932), as a learner's editor saves them. A
// text the code page cannot hold is a mistake in the test, not a case of it.
inline QByteArray sjis(const QString& text) {
    QStringEncoder encoder("windows-31j");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) qFatal("not in code page 932: %s", qPrintable(text));
    return bytes;
}

// The whole file, made or replaced; the folder it goes in must be there.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

// "<missing>" when the file cannot be read, so that it never equals an empty file.
inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A settings file at this level (0..3, stored as 1..4) and mode: [Key] Mode 1 for 英数
// and 0 for カナ, Romaji=1 for the romaji mode; `more` follows, such as a [Ranking]
// section. CR LF, as the program writes a new file.
inline QByteArray settingsFile(int level, InputMode mode, const QByteArray& more = {}) {
    return QStringLiteral("[Level]\r\nMode=%1\r\n[Key]\r\nMode=%2\r\n%3")
               .arg(level + 1)
               .arg(mode == InputMode::Alphanumeric ? 1 : 0)
               .arg(mode == InputMode::Romaji ? QStringLiteral("Romaji=1\r\n") : QString())
               .toLatin1() +
           more;
}

// A [Ranking] section with these entries (OneAbc_1=59, ...), in this order.
inline QByteArray rankingSection(const QList<QPair<QString, int>>& entries) {
    QByteArray s = "[Ranking]\r\n";
    for (const auto& [key, value] : entries)
        s += key.toLatin1() + '=' + QByteArray::number(value) + "\r\n";
    return s;
}
