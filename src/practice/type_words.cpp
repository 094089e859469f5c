/*
 * Word drill members of TTypeForm, where loading a question file returns false.
 */
#include "practice/type_unit.h"
// TODO: word drills
bool TTypeForm::LoadQuestionFile(const QString&) { return false; }
void TTypeForm::PickNextWord() {}
void TTypeForm::CancelDrillStart() {}
