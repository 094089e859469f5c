// The learner's record seen from the practice window: each drill the session finishes
// goes to the recorder, and F2 while idle opens the record window.
#include <QFrame>

#include "core/record/recorder.h"
#include "ui/practice/type_unit.h"
#include "ui/record/record_window.h"
#include "ui/shell/message_boxes.h"

void TTypeForm::setUpRecorder() {
    Recorder = new TRecorder({}, this);
    Recorder->setObjectName(QStringLiteral("Recorder"));
    connect(Recorder, &TRecorder::failed, this,
            [this](const QString& message) { boxes().information(this, message); });
    connect(session_, &DrillSession::drillFinished, Recorder,
            [this](const DrillResult& drill) { Recorder->record(drill); });
    connect(session_, &DrillSession::recordAsked, this, &TTypeForm::OpenRecord);
    // As F1 opens help in desktop programs.
    connect(session_, &DrillSession::infoAsked, this, &TTypeForm::HelpBtnClick);
}

void TTypeForm::OpenRecord() {
    Recorder->flush();
    RecordWindow::open(Recorder->path(), this);
    if (MainPanel) MainPanel->setFocus();
}
