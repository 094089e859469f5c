/*
 * Loads the font families on a thread that the destructor joins.
 */
#include "app/loads_ahead.h"

#include <QFontDatabase>
#include <QStringList>

LoadsAhead::LoadsAhead() : fonts_([] { QFontDatabase::families(); }) {}

LoadsAhead::~LoadsAhead() { fonts_.join(); }
