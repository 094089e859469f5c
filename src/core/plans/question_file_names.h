#pragma once
#include <QString>
#include <QStringList>

// Which names are question files, and where each is found.

// "abc" or "kana" for a name the program reads (abc1.txt .. kana30.txt), else empty.
QString questionFileMode(const QString& fileName);
// A name that looks meant as a question file but is never read (kana07.txt, Kana1.txt,
// kana31.txt, abc1.TXT), with the reason; empty for a read name or an unrelated one.
QString nearMissReason(const QString& fileName);

// abc1.txt..abc30.txt (or kana…), in order of n: each from the first of dirs that
// holds it ("" is the current folder; Platform::questionFolders() gives the program's).
QStringList findQuestionFiles(const QString& modeWord, const QStringList& dirs);
