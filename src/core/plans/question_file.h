#pragma once
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/plans/question_file_names.h"
#include "core/plans/question_text.h"

// The key character of a kana of the conversion table, or a null QChar: the unshifted
// character of the key that carries it. ー gives "\\" like ろ: the yen key and the ro
// key type the same character; kanaOnYenKey tells them apart.
QChar kanaKeyFor(QChar kana);
// A kana of the table typed with Shift: the 18 small kana, を ヲ 、 。 ・ 「 」.
bool needsShift(const QString& kana);
// ー, the one kana on the yen key.
bool kanaOnYenKey(QChar kana);
// One of the 18 small kana typed with Shift.
bool isSmallKana(const QString& kana);
// The 18 small kana, in the order they are tested.
const QString& SmallKanaList();
// One of the 47 keys of an alphanumeric line (letters in either case).
bool isAbcLineChar(QChar c);
// A kana line as it is typed: が → か゛, half-width ｶ → カ, a combining mark → ゛ or ゜.
// Characters with no such form are kept as they are.
QString kanaAsTyped(QStringView line);

struct QuestionList {
    QStringList keyLines;     // keys to type, one character per key
    QStringList kanaLines;    // kana mode: the lines as typed (が split), parallel to keyLines
    bool hadAnyLine = false;  // the file yielded at least one line (valid or not, empty included)
};

// modeWord is "abc" or "kana".
QuestionList parseQuestionFile(const QByteArray& content, const QString& modeWord);

// Larger files are refused unread: the format needs a few KB, and the window must
// not stall on a file the program accepts.
constexpr qint64 MaxQuestionFileBytes = 1024 * 1024;

struct QuestionLineVerdict {
    int number = 0;  // from 1
    QString text;    // the line as read
    QString reason;  // why it is not asked, in plain Japanese; empty when it is
    bool used() const { return reason.isEmpty(); }
};

struct QuestionFileCheck {
    QString fileName;  // the name shown to the learner, without folder
    QuestionEncoding encoding = QuestionEncoding::ShiftJis;
    QuestionList questions;
    // Empty when the file has a question; else the first reason, naming the file:
    // 「kana7.txt の 3 行目：使えない文字「ヶ」があります」.
    QString problem;
    QList<QuestionLineVerdict> lines;  // only when each line was asked for
    bool usable() const { return problem.isEmpty(); }
};

// The bytes of a file named fileName, read in the mode of modeWord.
QuestionFileCheck checkQuestionContent(const QByteArray& content, const QString& modeWord,
                                       const QString& fileName, bool eachLine = false);
// Reads only regular files of at most MaxQuestionFileBytes.
QuestionFileCheck loadQuestionFile(const QString& path, const QString& modeWord, bool eachLine = false);
