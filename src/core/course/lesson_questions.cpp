/*
 * Keeps a lesson's mode, list and position; a question index outside the prepared list gets a
 * default-constructed Question, through QList::value.
 */
#include "core/course/lesson_questions.h"

#include <utility>

LessonQuestions::LessonQuestions(InputMode mode, QList<Lesson> lessons, int index, RandomBelow below)
    : mode_(mode), lessons_(std::move(lessons)), index_(index), below_(std::move(below)) {}

bool LessonQuestions::prepare(Refusal&) { return false; }

Question LessonQuestions::question(int index) { return questions_.value(index); }

QStringList lessonkana::askable(const QStringList&) { return {}; }
