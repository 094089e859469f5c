/*
 * Key, timer and drill handlers of the typing form; the bodies are empty, so calls change nothing.
 */
#include "practice/type_unit.h"
// TODO: typing
void TTypeForm::FormKeyDown(std::uint16_t, TShiftState) {}
void TTypeForm::FormKeyPress(QChar) {}
void TTypeForm::FormKeyUp(std::uint16_t, TShiftState) {}
void TTypeForm::AdvanceToNextKey() {}
void TTypeForm::CountMiss() {}
void TTypeForm::SeikaiTimerTimer() {}
void TTypeForm::startDrill() {}
void TTypeForm::wordStep() {}
