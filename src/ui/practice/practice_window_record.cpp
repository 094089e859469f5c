// The learner's record seen from the practice window: each drill the session finishes
// goes to the recorder, F2 while idle opens the record window, and F3 (or the record
// window) starts にがて練習 on the weak keys the record keeps.
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/record/record_store.h"
#include "core/record/record_writer.h"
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

void PracticeWindow::OpenRecord() {
    Recorder->flush();
    PracticeRequest request;
    RecordWindow::open(Recorder->path(), this, &request);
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
        // No record yet is a record of no drills.
        const bool opened = store.open(RecordStore::Access::ReadOnly);
        const int needed = opened ? store.samplesNeeded(mode) : WeakKeys::drillsNeeded({});
        QString text;
        if (needed > 0) {
            text =
                QStringLiteral("にがて練習には、あと%1回の練習のきろくがいります。ふつうの練習をしましょう。")
                    .arg(needed);
        } else {
            for (const FocusKey& k : store.focus(mode))
                focus << k.key;
            if (focus.isEmpty())
                text = QStringLiteral("いまは、にがてなキーがありません。ふつうの練習をしましょう。");
        }
        if (!text.isEmpty()) {
            boxes().information(this, text);
            takeKeyboardFocus();
            return;
        }
    }
    session_->startWeakDrill(focus);
}

namespace {
QString percent(double rate) { return QString::number(qRound(rate * 100)) + QLatin1Char('%'); }
QString seconds(double ms) { return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral("秒"); }
}  // namespace

// Each focus key of the drill just played: its miss rate and time before and after.
void PracticeWindow::showWeakReport(InputMode mode) {
    Recorder->flush();
    RecordStore store(Recorder->path());
    if (!store.open(RecordStore::Access::ReadOnly)) return;
    const QList<FocusKey> keys = store.lastDrillFocus(mode);
    if (keys.isEmpty()) return;
    QStringList lines{QStringLiteral("にがてキーの結果")};
    // Figures move a little with every drill; only a clear change is news.
    constexpr double Margin = 0.05;
    for (const FocusKey& k : keys) {
        QString line = k.key + QStringLiteral("：まちがい ");
        const bool known = k.before.samples > 0;
        line += known ? percent(k.before.missRate) + QStringLiteral("→") + percent(k.after.missRate)
                      : percent(k.after.missRate);
        if (k.after.meanMs > 0)
            line +=
                QStringLiteral("、") +
                (known && k.before.meanMs > 0 ? seconds(k.before.meanMs) + QStringLiteral("→") : QString()) +
                seconds(k.after.meanMs);
        if (!known)
            line += QStringLiteral("　はじめてのきろく");
        else if (k.after.weakness < k.before.weakness - Margin)
            line += QStringLiteral("　よくなりました");
        else if (k.after.weakness > k.before.weakness + Margin)
            line += QStringLiteral("　わるくなりました");
        else
            line += QStringLiteral("　かわりません");
        if (!k.inFocus) line += QStringLiteral("（にがてキーではなくなりました）");
        lines << line;
    }
    boxes().information(this, lines.join(QLatin1Char('\n')));
    takeKeyboardFocus();
}
