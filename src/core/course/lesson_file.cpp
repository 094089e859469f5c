/*
 * Answers each call with an empty result, whatever the arguments: no name, no path, no lessons, no
 * keys.
 */
#include "core/course/lesson_file.h"

QString lessonFileName(InputMode) { return {}; }
QString findLessonFile(InputMode, const QStringList&) { return {}; }
LessonFile parseLessons(InputMode, QStringView) { return {}; }
LessonFile readLessonFile(InputMode, const QString&) { return {}; }
LessonFile loadLessons(InputMode) { return {}; }
QStringList keysOpenedThrough(const QList<Lesson>&, int) { return {}; }
