#pragma once
#include <QList>
#include <QObject>
#include <memory>

#include "core/drill/drill_result.h"

class RecordStore;

// Takes finished drills and writes them to the record after the current event has
// been handled, so a write never lands inside a drill's key handling. A record that
// cannot be opened or written never stops the drills: the first failure of a session
// is reported through `failed`, later ones are dropped quietly.
class RecordWriter : public QObject {
    Q_OBJECT
public:
    // An empty path means defaultRecordPath(), read when the first drill is written.
    explicit RecordWriter(QString path = {}, QObject* parent = nullptr);
    ~RecordWriter() override;

    QString path() const;
    void record(const DrillResult& drill) noexcept;
    // Writes what is still queued, now (before the record is read, and at exit).
    void flush() noexcept;
    int pending() const { return int(queue_.size()); }
    bool hasFailed() const { return told_; }

signals:
    void failed(const QString& message);
    void written();

private:
    void writeQueued();

    QString path_;
    std::unique_ptr<RecordStore> store_;
    QList<DrillResult> queue_;
    bool scheduled_ = false;
    bool told_ = false;
};
