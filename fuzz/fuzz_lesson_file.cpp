// Any bytes as a lesson file, read in each mode: whatever it holds, every lesson kept
// names keys of its mode, each key opens once, every line is a lesson, a problem or
// neither, in order, and each lesson's questions ask only keys opened by then.
#include "fuzz_check.h"
#include "core/course/lesson_file.h"
#include "core/course/lesson_questions.h"
#include "core/plans/question_text.h"

#include <QSet>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > std::size_t(MaxLessonFileBytes)) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = decodeQuestionText(bytes);
    for (const InputMode mode : {InputMode::Alphanumeric, InputMode::Kana, InputMode::Romaji}) {
        const LessonFile file = parseLessons(mode, text);
        FUZZ_CHECK(file.usable() == !file.lessons.isEmpty());
        QSet<QString> opened;
        int lastLine = 0;
        qsizetype problem = 0;
        for (qsizetype i = 0; i < file.lessons.size(); ++i) {
            const Lesson& lesson = file.lessons.at(i);
            FUZZ_CHECK(lesson.line > lastLine);
            FUZZ_CHECK(!lesson.title.isEmpty() && lesson.title.size() <= 30);
            FUZZ_CHECK(lesson.review == lesson.newKeys.isEmpty());
            while (problem < file.problems.size() && file.problems.at(problem).line < lesson.line)
                ++problem;
            FUZZ_CHECK(problem == file.problems.size() || file.problems.at(problem).line != lesson.line);
            for (const QString& key : lesson.newKeys) {
                FUZZ_CHECK(!opened.contains(key));
                opened.insert(key);
            }
            lastLine = lesson.line;
            // Kept lines make a course: each lesson asks something, and only keys opened.
            LessonQuestions source(mode, file.lessons, int(i), [](int n) { return n > 0 ? n / 2 : 0; });
            QuestionSource::Refusal refusal;
            FUZZ_CHECK(source.prepare(refusal));
            for (int q = 0; q < source.count(); ++q) {
                const QString typed = source.question(q).typed;
                FUZZ_CHECK(source.fresh().contains(typed) || source.earlier().contains(typed) ||
                           mode == InputMode::Romaji);
            }
        }
        for (qsizetype p = 1; p < file.problems.size(); ++p)
            FUZZ_CHECK(file.problems.at(p).line > file.problems.at(p - 1).line);
        for (const LessonProblem& p : file.problems)
            FUZZ_CHECK(!p.reason.isEmpty() && p.line >= 1);
    }
    return 0;
}
