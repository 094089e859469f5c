#pragma once
#include "core/keyboard/input_mode.h"

class SettingsMap;

// Which lessons of each mode are passed. Only the lesson after the passed ones opens, so
// they are always the first n: [Course] Abc / Kana / Romaji = n in the settings file, one
// integer written at once (a killed or failed write leaves the old number). Files from
// before the course lack the section: nothing passed.
class CourseProgress {
public:
    explicit CourseProgress(SettingsMap& settings) : settings_(settings) {}

    int passedCount(InputMode mode) const;
    bool isPassed(InputMode mode, int index) const { return index < passedCount(mode); }
    // Passed ones and the next one may be taken.
    bool isOpen(InputMode mode, int index) const { return index <= passedCount(mode); }
    // The lesson to offer: the first not passed, the last when all are.
    int nextLesson(InputMode mode, int lessonCount) const;
    bool finished(InputMode mode, int lessonCount) const {
        return lessonCount > 0 && passedCount(mode) >= lessonCount;
    }
    // Lesson `index` passed: it and those before it. Throws PicoError when the settings
    // cannot be written; nothing changes then.
    void keepPassed(InputMode mode, int index);

private:
    SettingsMap& settings_;
};
