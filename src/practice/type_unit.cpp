/*
 * Constructs the typing form as a QWidget under the given parent and answers Qt's event overrides.
 * The event handlers do nothing and do not pass the event to QWidget, so its default handling does
 * not run.
 */
#include "practice/type_unit.h"
#include "app/message_boxes.h"
// Being written: the window's layout and lifecycle.
TTypeForm::TTypeForm(QWidget* parent) : QWidget(parent) {}
TTypeForm::~TTypeForm() = default;
int TTypeForm::MissCount() const { return 0; }
QList<QWidget*> TTypeForm::commandButtons() const { return {}; }
void TTypeForm::FormCreate() {}
void TTypeForm::FormShow() {}
void TTypeForm::FormClose() {}
void TTypeForm::ClearQuestionLine() {}
void TTypeForm::ShowOnQuestionLine(const QString&) {}
void TTypeForm::MarkCurrentSlot() {}
void TTypeForm::MarkSlotDone() {}
void TTypeForm::ResetToIdle() {}
void TTypeForm::HideFingerHints() {}
void TTypeForm::ResetClock() {}
void TTypeForm::setInputModeDisplay(TInputMode) {}
// Looked up on every call, so no reference is kept in the form.
MessageBoxes& TTypeForm::boxes() const { return MessageBoxes::current(); }
void TTypeForm::showEvent(QShowEvent*) {}
void TTypeForm::closeEvent(QCloseEvent*) {}
void TTypeForm::keyPressEvent(QKeyEvent*) {}
void TTypeForm::keyReleaseEvent(QKeyEvent*) {}
// False lets a watched event go on to its target.
bool TTypeForm::eventFilter(QObject*, QEvent*) { return false; }
void TTypeForm::buildControls() {}
void TTypeForm::FormMouseDown(QWidget*, QMouseEvent*) {}
void TTypeForm::dragMove(QMouseEvent*) {}
