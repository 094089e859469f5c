#include "practice/type_unit.h"
// TODO: clock, result sequence, best times
void TTypeForm::TypeTimerTimer() {}
void TTypeForm::FinishDrill() {}
void TTypeForm::EndTimerTimer() {}
void TTypeForm::UpdateRanking(const QString&, const QString&, const QString&, const QString&) {}
void TTypeForm::startClock() {}
