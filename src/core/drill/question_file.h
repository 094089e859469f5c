#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// Code page 932 (Shift-JIS as Windows has it: 0x5C is the backslash).
QString decodeCp932(const QByteArray& bytes);

// Splits on CR LF, CR or LF; a NUL ends the text; no final line end needed.
// A line end closes a line: "a\r\n" is one line, "\r\n" alone is one empty line,
// and only text with no byte before its first NUL has no line at all.
QList<QByteArray> splitQuestionLines(const QByteArray& content);

// The key character of a kana of the conversion table, or a null QChar.
QChar kanaKeyFor(QChar kana);
// One of the 18 small kana typed with Shift.
bool isSmallKana(const QString& kana);
// The 18 small kana, in the order they are tested.
const QString& SmallKanaList();
// One of the 47 keys of an alphanumeric line (letters in either case).
bool isAbcLineChar(QChar c);

struct QuestionList {
    QStringList keyLines;   // keys to type, one character per key
    QStringList kanaLines;  // kana mode: the lines as read, parallel to keyLines
    bool hadAnyLine = false;  // the file yielded at least one line (valid or not, empty included)
};

// modeWord is "abc" or "kana".
QuestionList parseQuestionFile(const QByteArray& content, const QString& modeWord);

// abc1.txt..abc30.txt (or kana…), in order of n: each from the first of dirs that
// holds it ("" is the current folder; Platform::questionFolders() gives the program's).
QStringList findQuestionFiles(const QString& modeWord, const QStringList& dirs);
