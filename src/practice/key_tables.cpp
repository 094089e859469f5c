/*
 * Each accessor returns one shared static array, built on first call.
 */
#include "practice/key_tables.h"
// TODO
const std::array<QString, 47>& AbcKeyTable() { static std::array<QString, 47> t; return t; }
const std::array<KanaKey, 45>& KanaKeyTable() { static std::array<KanaKey, 45> t; return t; }
