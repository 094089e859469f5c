#include "practice/type_unit.h"
// TODO: information dialog
void TTypeForm::HelpBtnClick() {}
