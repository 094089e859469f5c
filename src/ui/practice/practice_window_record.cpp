// The learner's record seen from the practice window: each drill the session finishes
// goes to the recorder, F2 while idle (or きろく in the information dialog) opens the record
// window, and F3 (or the record window) starts にがて練習 on the weak keys the record keeps.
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
    Recorder = new RecordWriter({}, this);
    Recorder->setObjectName(QStringLiteral("Recorder"));
    connect(Recorder, &RecordWriter::failed, this,
            [this](const QString& message) { boxes().information(this, message); });
    connect(session_, &DrillSession::drillFinished, Recorder, [this](const DrillResult& drill) {
        Recorder->record(drill);
        // Once it is written (the recorder's turn comes first), the keys before and after.
        if (drill.weak) QTimer::singleShot(0, this, [this, mode = drill.mode] { showWeakReport(mode); });
    });
    // F1 opens help, as in desktop programs; F2 the record; F3 にがて練習 in the current mode.
    connect(session_, &DrillSession::asked, this, [this](DrillSession::Request request) {
        switch (request) {
            case DrillSession::Request::Info: openInfo(); break;
            case DrillSession::Request::Record: OpenRecord(); break;
            case DrillSession::Request::WeakDrill: WeakDrill(session_->mode()); break;
        }
    });
}

void PracticeWindow::OpenRecord(QWidget* over) {
    const bool here = !over || over == this;
    Recorder->flush();
    PracticeRequest request;
    RecordWindow::open(Recorder->path(), here ? this : over, here ? &request : nullptr);
    if (!here) return;
    if (MainPanel) MainPanel->setFocus();
    if (request.asked) WeakDrill(request.mode, request.keys);
}

void PracticeWindow::WeakDrill(InputMode mode, const QStringList& keys) {
    if (!session_->waitingForStart()) return;
    if (mode != session_->mode()) {
        switch (mode) {
            case InputMode::Alphanumeric: RomaBtnPClick(); break;
            case InputMode::Kana: KanaBtnPClick(); break;
            case InputMode::Romaji: RomajiBtnPClick(); break;
        }
    }
    QStringList focus = keys;
    if (focus.isEmpty()) {
        Recorder->flush();
        RecordStore store(Recorder->path());
        // An unopened store reads as a record of no drills.
        store.open(RecordStore::Access::ReadOnly);
        const weakreport::Start start = weakreport::start(store.samplesNeeded(mode), store.focus(mode));
        if (!start.refusal.isEmpty()) {
            boxes().information(this, start.refusal);
            takeKeyboardFocus();
            return;
        }
        focus = start.keys;
    }
    session_->startWeakDrill(focus);
}

// Each focus key of the drill just played: its miss rate and time before and after.
void PracticeWindow::showWeakReport(InputMode mode) {
    Recorder->flush();
    RecordStore store(Recorder->path());
    if (!store.open(RecordStore::Access::ReadOnly)) return;
    const QString report = weakreport::drillReport(store.lastDrillFocus(mode));
    if (report.isEmpty()) return;
    boxes().information(this, report);
    takeKeyboardFocus();
}
