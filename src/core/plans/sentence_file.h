#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/plans/question_text.h"

// Sentence files: one sentence a line, the text as written, a tab, its reading in kana.
// A line with no tab is its own reading. Blank lines and lines whose first character
// is # are passed over, so a teacher can group sentences and title them.

struct Sentence {
    QString text;     // as written: kanji, kana, punctuation, full-width digits
    QString reading;  // kana, as typed: が stays が here (kanaAsTyped splits it into か゛),
                      // half-width katakana and combining marks already made full-width
    int line = 0;     // where it stands in its file, from 1
};

// The two modes that type a reading.
enum class SentenceMode { Kana, Romaji };

// A reading's limit in characters as written (が is one). A paragraph of four or five
// sentences fits; more would not stay on the screen with its reading and guide.
constexpr int MaxSentenceChars = 200;

struct SentenceProblem {
    int line = 0;    // from 1
    QString text;    // the line as read
    QString reason;  // in plain Japanese: 「読みに使えない文字「ヶ」があります」
};

struct SentenceFile {
    QString fileName;  // without folder
    QuestionEncoding encoding = QuestionEncoding::Utf8;
    QList<Sentence> sentences;        // the lines usable in the mode, in file order
    QList<SentenceProblem> problems;  // the lines that are not, in file order
    // Empty when the file has a usable sentence; else why not, naming the file:
    // 「bunsho4.txt の 3 行目：…」 or 「bunsho4.txt：空のファイルです」.
    QString problem;
    bool usable() const { return problem.isEmpty(); }
};

// Why a reading cannot be typed in a mode, or empty when it can: a character with no
// key (カナ: the keys, ゛ ゜ after their kana, small kana with Shift, 、。「」・ー) or no
// romaji spelling (ローマ字), a space, an empty reading, an overlong one.
QString sentenceReadingProblem(QStringView reading, SentenceMode mode);

// The bytes of a file named fileName: UTF-8 or Shift-JIS, found as question files' are.
SentenceFile readSentenceContent(const QByteArray& content, SentenceMode mode, const QString& fileName);
// Reads only regular files of at most MaxQuestionFileBytes.
SentenceFile loadSentenceFile(const QString& path, SentenceMode mode);

// Names: bunsho1.txt .. bunsho30.txt (文章). The number of a read name, else 0.
int sentenceFileNumber(const QString& fileName);
// A name meant as a sentence file but never read (bunsho07.txt, Bunsho1.txt,
// bunsho31.txt), with the reason; empty for a read name or an unrelated one.
QString sentenceNearMissReason(const QString& fileName);
// bunsho1.txt..bunsho30.txt in order of n, each from the first of dirs that holds it
// (the question files' folders: Platform::questionFolders()).
QStringList findSentenceFiles(const QStringList& dirs);
