#include "core/course/course_progress.h"

#include <algorithm>

#include "core/keyboard/input_modes.h"
#include "core/settings/settings_map.h"

int CourseProgress::passedCount(InputMode mode) const {
    return settings_.coursePassed(modeInfo(mode).drillWord);
}

int CourseProgress::nextLesson(InputMode mode, int lessonCount) const {
    if (lessonCount <= 0) return 0;
    return std::min(passedCount(mode), lessonCount - 1);
}

void CourseProgress::keepPassed(InputMode mode, int index) {
    // Passing a lesson again, or an earlier one, changes nothing and writes nothing.
    if (index < 0 || index < passedCount(mode)) return;
    settings_.saveCoursePassed(modeInfo(mode).drillWord, index + 1);
}
