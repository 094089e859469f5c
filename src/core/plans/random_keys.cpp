/*
 * Draws a random table entry per call, whatever the index; prepare() turns down an empty table
 * first.
 */
#include "core/plans/random_keys.h"

#include <utility>

#include "core/drill/random_source.h"

RandomKeys::RandomKeys(QList<Question> table, int count) : table_(std::move(table)), count_(count) {}

bool RandomKeys::prepare(Refusal&) { return count_ > 0 && !table_.isEmpty(); }

Question RandomKeys::question(int) { return table_.at(ProgramRandom::below(int(table_.size()))); }
