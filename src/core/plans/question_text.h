#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The bytes of a question file as text and lines.

// Code page 932 (Shift-JIS as Windows has it: 0x5C is the backslash).
QString decodeCp932(const QByteArray& bytes);

enum class QuestionEncoding { ShiftJis, Utf8 };

// The text of a question file up to its first NUL, without a UTF-8 byte-order mark:
// UTF-8 when the bytes are valid UTF-8 with at least one multi-byte character, else
// Shift-JIS. A Shift-JIS kana is never valid UTF-8.
QString decodeQuestionText(const QByteArray& content, QuestionEncoding* used = nullptr);

// Splits on CR LF, CR or LF; a NUL ends the text; no final line end needed.
// A line end closes a line: "a\r\n" is one line, "\r\n" alone is one empty line,
// and only text with no byte before its first NUL has no line at all. A UTF-8
// byte-order mark at the start is dropped.
QList<QByteArray> splitQuestionLines(const QByteArray& content);
