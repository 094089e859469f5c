#include "practice/type_unit.h"
// TODO: hints
void TTypeForm::ShowFingerHint() {}
