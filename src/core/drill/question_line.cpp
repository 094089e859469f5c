/*
 * Lays a text out in the line's slots and marks progress on it. The slot show returns is the
 * `first` that mark needs.
 */
#include "core/drill/question_line.h"

#include <QStringList>

namespace QuestionLine {

void clear(Slots& line) {
    for (int n = 1; n <= 16; ++n)
        line[std::size_t(n)] = {};
}

int show(Slots& line, const QString& text) {
    clear(line);
    QStringList shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            shown << text.mid(i, 2);
            ++i;
        } else {
            shown << QString(text.at(i));
        }
    }
    // Counted after pairing, so a surrogate pair takes one place of the sixteen.
    const int n = int(shown.size());
    if (n == 0 || n > 16) return 1;
    // Five characters start at 8 - 2 = 6 and fill 6 to 10; sixteen start at 1.
    const int first = 8 - (n - 1) / 2;
    for (int i = 0; i < n; ++i)
        line[std::size_t(first + i)].text = shown.at(i);
    return first;
}

void mark(Slots& line, int first, int length, int done) {
    for (int i = 0; i < length; ++i) {
        const int slot = first + i;
        // Keeps a length running past the line from writing outside the array.
        if (slot < 1 || slot > 16) continue;
        line[std::size_t(slot)].mark = i < done    ? SlotMark::Done
                                       : i == done ? SlotMark::Current
                                                   : SlotMark::Plain;
    }
}

}  // namespace QuestionLine
