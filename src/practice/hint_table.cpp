#include "practice/hint_table.h"
// TODO
HintSpot hintSpotFor(const QString&, TInputMode) { return {}; }
