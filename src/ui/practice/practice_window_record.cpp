// The learner's record seen from the practice window: each drill the session finishes
// goes to the recorder, F2 while idle (or きろく in the information dialog) opens the record
// window, and F3 (or the record window) starts にがて練習 on the weak keys the record keeps.
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/record/record_store.h"
#include "core/record/record_writer.h"
#include "core/record/weak_report.h"
#include "ui/practice/practice_window.h"
#include "ui/record/record_window.h"
#include "ui/shell/message_boxes.h"

void PracticeWindow::setUpRecorder() {
    recorder_ = new RecordWriter({}, this);
    recorder_->setObjectName(QStringLiteral("recorder_"));
    connect(recorder_, &RecordWriter::failed, this,
            [this](const QString& message) { boxes().information(this, message); });
    connect(session_, &DrillSession::drillFinished, recorder_, [this](const DrillResult& drill) {
        recorder_->record(drill);
        // Once it is written (the recorder's turn comes first), the keys before and after.
        if (drill.weak)
            QTimer::singleShot(0, this,
                               [this, mode = drill.mode, keys = weakKeys_] { showWeakReport(mode, keys); });
    });
    // F1 opens help, as in desktop programs; F2 the record; F3 にがて練習 in the current mode;
    // F4 the course.
    connect(session_, &DrillSession::asked, this, [this](DrillSession::Request request) {
        switch (request) {
            case DrillSession::Request::Info: openHelp(); break;
            case DrillSession::Request::Record: openRecord(); break;
            case DrillSession::Request::WeakDrill: startWeakDrill(session_->mode()); break;
            case DrillSession::Request::Course: openCourse(); break;
            case DrillSession::Request::Sentences: openSentences(); break;
            case DrillSession::Request::Larger: changeSize(1); break;
            case DrillSession::Request::Smaller: changeSize(-1); break;
        }
    });
}

void PracticeWindow::openRecord(QWidget* over) {
    const bool here = !over || over == this;
    recorder_->flush();
    PracticeRequest request;
    RecordWindow::open(recorder_->path(), here ? this : over, here ? &request : nullptr);
    if (!here) return;
    if (MainPanel) MainPanel->setFocus();
    if (request.asked) startWeakDrill(request.mode, request.keys);
}

void PracticeWindow::startWeakDrill(InputMode mode, const QStringList& keys) {
    if (!session_->waitingForStart()) return;
    if (mode != session_->mode()) chooseMode(mode);
    QStringList focus = keys;
    if (focus.isEmpty()) {
        recorder_->flush();
        RecordStore store(recorder_->path());
        // No file yet is a record of no drills; one that is there but cannot be read is
        // said to be so, never taken for an empty one.
        if (QFileInfo::exists(store.path())) store.open(RecordStore::Access::ReadOnly);
        const int needed = store.samplesNeeded(mode);
        const QList<FocusKey> weak = store.focus(mode);
        const weakreport::Start start = weakreport::start(needed, weak, store.errorText());
        if (!start.refusal.isEmpty()) {
            boxes().information(this, start.refusal);
            takeKeyboardFocus();
            return;
        }
        focus = start.keys;
    }
    weakKeys_ = focus;
    session_->startWeakDrill(focus);
}

// Each key the drill just played practised: its miss rate and time before and after.
void PracticeWindow::showWeakReport(InputMode mode, const QStringList& keys) {
    recorder_->flush();
    RecordStore store(recorder_->path());
    if (!store.open(RecordStore::Access::ReadOnly)) return;
    const QString report = weakreport::drillReport(store.practisedKeys(mode, keys));
    if (report.isEmpty()) return;
    boxes().information(this, report);
    takeKeyboardFocus();
}
