/*
 * Turns a lesson into a drill, and a drill id back into its mode and lesson. The parser builds the
 * id again from what it read and compares, so a lesson has one accepted spelling.
 */
#include "core/course/lesson_drill.h"

#include <memory>

#include "core/course/lesson_questions.h"
#include "core/keyboard/input_modes.h"
#include "core/plans/drill_catalogue.h"

namespace {
const QString Prefix = QStringLiteral("Lesson");
}

QString lessonDrillId(InputMode mode, int index) {
    // Two digits are the least, not the most: index 99 gives 100.
    return Prefix + modeInfo(mode).drillWord + QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

bool parseLessonDrillId(QStringView id, InputMode* mode, int* index) {
    if (!id.startsWith(Prefix)) return false;
    const QStringView rest = id.mid(Prefix.size());
    for (const InputModeInfo& m : inputModes()) {
        if (!rest.startsWith(m.drillWord)) continue;
        const QStringView digits = rest.mid(m.drillWord.size());
        if (digits.size() < 2) continue;
        bool ok = false;
        // LessonAbc007 reads as 7 but is rebuilt as LessonAbc07, so it is refused.
        const int n = digits.toInt(&ok);
        // The digits alone, as lessonDrillId writes them: no sign, no space.
        if (!ok || n < 1 || !digits.front().isDigit() || lessonDrillId(m.mode, n - 1) != id) continue;
        if (mode) *mode = m.mode;
        if (index) *index = n - 1;
        return true;
    }
    return false;
}

Drill lessonDrill(InputMode mode, const QList<Lesson>& lessons, int index) {
    Drill d;
    d.id = lessonDrillId(mode, index);
    d.mode = mode;
    d.level = 0;
    d.ranked = false;
    d.note = lessons.value(index).title;
    // Captured by value: the source may be made after the caller's list is gone.
    d.makeSource = [=] { return std::make_unique<LessonQuestions>(mode, lessons, index); };
    d.makeJudge = [mode](const JudgeOptions& options) { return modeJudge(mode, options); };
    return d;
}
