#include "core/record/record_writer.h"

#include <QTimer>

#include "core/record/record_store.h"

RecordWriter::RecordWriter(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

RecordWriter::~RecordWriter() { flush(); }

QString RecordWriter::path() const { return path_.isEmpty() ? defaultRecordPath() : path_; }

void RecordWriter::record(const DrillResult& drill) noexcept {
    try {
        queue_.append(drill);
        if (!scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(0, this, [this] { flush(); });
        }
    } catch (...) {
        // Out of memory: this drill goes unrecorded; the learner's drill does not stop.
    }
}

void RecordWriter::flush() noexcept {
    scheduled_ = false;
    try {
        writeQueued();
    } catch (...) {
        queue_.clear();
    }
}

void RecordWriter::writeQueued() {
    if (queue_.isEmpty()) return;
    if (!store_) store_ = std::make_unique<RecordStore>(path());
    bool ok = true;
    QString message;
    while (!queue_.isEmpty()) {
        // A failed open is tried again with the next drill: the obstacle may be gone.
        if (!store_->add(queue_.takeFirst())) {
            ok = false;
            message = store_->errorText();
            store_->close();
        }
    }
    if (ok) {
        emit written();
        return;
    }
    if (told_) return;
    told_ = true;
    emit failed(message + QStringLiteral("\n練習はこのまま続けられますが、きろくには残りません。"));
}
