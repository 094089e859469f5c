#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "core/record/record_store.h"

// What the learner is told of にがて練習, from the record's figures: whether one can
// start, and after one, how each focus key went. Pure functions; the windows read the
// figures from RecordStore and show the text.
namespace weakreport {

// The keys to practise, or why there are none.
struct Start {
    QStringList keys;  // the focus keys in the record's order; empty when refused
    QString refusal;   // the box's text when refused; empty when the drill can start
};

// `needed`: RecordStore::samplesNeeded of the mode (8 for no record at all); `focus`:
// RecordStore::focus of the mode; `unreadable`: RecordStore::errorText once they were
// read, empty when the record could be read. A record that could not be read comes
// first (its figures are none), then too little record, then the focus.
Start start(int needed, const QList<FocusKey>& focus, const QString& unreadable = {});

// The box 「にがてキーの結果」 after a にがて drill: one line per key it practised
// (RecordStore::practisedKeys), its miss rate and mean time before and after and the
// verdict. Empty without keys.
QString drillReport(const QList<FocusKey>& keys);

}  // namespace weakreport
