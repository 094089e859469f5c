#pragma once
#include <QString>
#include <array>

#include "core/drill/drill_display.h"

// The sixteen slots of the question line (1..16; 0 unused): a text laid out in their
// middle, one character a slot, and the part typed marked.
namespace QuestionLine {
using Slots = std::array<QuestionSlot, 17>;

void clear(Slots& line);
// Centred, a surrogate pair kept whole in one slot; returns the text's first slot. A
// text over sixteen characters is not shown (its first slot is 1).
int show(Slots& line, const QString& text);
// The first `done` of `length` characters from `first` typed, the next one current.
void mark(Slots& line, int first, int length, int done);
}  // namespace QuestionLine
