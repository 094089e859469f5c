/*
 * Asks a table's keys from its front, cutting the count to the table's size, so an empty table is
 * refused.
 */
#include "core/plans/ordered_keys.h"

#include <algorithm>
#include <utility>

OrderedKeys::OrderedKeys(QList<Question> table, int count)
    : table_(std::move(table)), count_(std::min(count, int(table_.size()))) {}

bool OrderedKeys::prepare(Refusal&) { return count_ > 0; }

Question OrderedKeys::question(int index) { return table_.value(index); }
