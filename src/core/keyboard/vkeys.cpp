// Everything of vkeys.h is a constant; this file only keeps the library's list of
// sources as it is.
#include "core/keyboard/vkeys.h"
