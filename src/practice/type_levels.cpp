/*
 * Level and mode handlers of the typing form; the highest cleared level reads as 0.
 */
#include "practice/type_unit.h"
// TODO: levels and modes
int TTypeForm::HighestClearedLevel() { return 0; }
void TTypeForm::RefreshLevelDisplay() {}
void TTypeForm::RomaBtnClick() {}
void TTypeForm::KanaBtnClick() {}
void TTypeForm::RomaBtnPClick() {}
void TTypeForm::KanaBtnPClick() {}
void TTypeForm::KirikaeBtnClick() {}
void TTypeForm::RestartBtnClick() {}
