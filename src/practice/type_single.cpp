#include "practice/type_unit.h"
// TODO: single-key drills
void TTypeForm::NextAbcCharacter() {}
void TTypeForm::NextKanaCharacter() {}
