#pragma once
#include <QList>
#include <QString>
#include <QStringView>

#include "core/course/lesson_file.h"
#include "core/drill/drill.h"

// A lesson as a drill: never ranked, level 0, kept in the record under its own id.

// "LessonAbc01", "LessonKana12", "LessonRomaji03": the mode and the lesson from 1.
QString lessonDrillId(InputMode mode, int index);
// Whether the id is a lesson's, and which (mode, index from 0).
bool parseLessonDrillId(QStringView id, InputMode* mode = nullptr, int* index = nullptr);

// Lesson `index` of `lessons` in `mode`; the note under the question line is its title.
Drill lessonDrill(InputMode mode, const QList<Lesson>& lessons, int index);
