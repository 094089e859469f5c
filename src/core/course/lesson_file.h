#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/keyboard/input_mode.h"

// A course is plain text, one lesson a line, so a teacher can edit it:
//
//   # comment
//   人さし指　F と J：F J
//   ホームポジションのふくしゅう：
//
// The title, then a full-width colon "：" (or a tab), then the lesson's new keys in the
// mode's legends, separated by spaces; nothing after the colon is a review of every key
// opened so far. In romaji the keys are letters and "-", and the kana that open only
// when named: ん, ゃ ゅ ょ (the pairs きゃ …), ぁ ぃ ぅ ぇ ぉ, っ and ー.
struct Lesson {
    QString title;
    QStringList newKeys;  // as the record names keys: "F", "ち", "k" (romaji letters lower case)
    bool review = false;  // no new keys: the keys opened so far
    int line = 0;         // in its file, from 1
};

// A line the course cannot use, and why, in plain Japanese.
struct LessonProblem {
    int line = 0;
    QString reason;
};

struct LessonFile {
    QString path;           // empty when no file was found
    QList<Lesson> lessons;  // the good lines, in order; a bad line is left out
    QList<LessonProblem> problems;
    QString error;  // the file as a whole cannot serve (unreadable, no lesson)
    bool usable() const { return error.isEmpty() && !lessons.isEmpty(); }
};

// "lessons_abc.txt", "lessons_kana.txt", "lessons_romaji.txt".
QString lessonFileName(InputMode mode);
// The mode's lesson file from the first of `dirs` that holds it, as question files are
// found ("" is the current folder); empty when none does.
QString findLessonFile(InputMode mode, const QStringList& dirs);
// Reads UTF-8 text (a BOM is dropped) line by line.
LessonFile parseLessons(InputMode mode, QStringView text);
LessonFile readLessonFile(InputMode mode, const QString& path);
// The mode's course from the program's folders (Platform::questionFolders()).
LessonFile loadLessons(InputMode mode);

// Every key opened once lessons 0..index have been taken (index -1: none), in order.
QStringList keysOpenedThrough(const QList<Lesson>& lessons, int index);
