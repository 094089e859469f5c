#include <QSqlQuery>
#include <QVariant>

#include "core/record/record_store.h"

// The record's measures over time, for the record window's charts.

MeasuresLine RecordStore::measuresLine(const QString& drill) {
    MeasuresLine line{drill, {}, {}, {}};
    if (!open_) return line;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // A file from before version 7, read as it is, names its rows from their kind.
    q.prepare(
        QStringLiteral("SELECT played_at, seconds, misses, %1 FROM drill WHERE %2 = ? ORDER BY played_at, id")
            .arg(measuresSql(), drillSql()));
    q.addBindValue(drill);
    if (!q.exec()) {
        failQuery(q);
        return line;
    }
    while (q.next()) {
        DrillRow row;
        row.seconds = q.value(1).toInt();
        row.misses = q.value(2).toInt();
        row.rightKeys = q.value(3).toInt();
        row.elapsedMs = q.value(4).toLongLong();
        row.characters = q.value(5).toInt();
        const DrillMeasures m = row.measures();
        const double x = double(q.value(0).toLongLong()) * 1000.0;
        // A drill of no time has no speed, one of no key no accuracy: left out, not drawn as 0.
        if (m.seconds > 0) line.keysPerSecond.append({x, m.keysPerSecond});
        // As the end of the drill showed it: never 100 with a miss.
        if (m.rightKeys + m.misses > 0) line.accuracy.append({x, double(accuracyPercent(m))});
        if (m.seconds > 0 && m.characters > 0) line.charactersPerMinute.append({x, m.charactersPerMinute});
    }
    return line;
}

QList<MeasuredDrill> RecordStore::familyDrills(const QString& prefix) {
    QList<MeasuredDrill> drills;
    // Drills of a family came with ids: a file from before version 7 has none.
    if (!open_ || version_ < 7) return drills;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT played_at, drill, seconds, misses, %1 FROM drill WHERE %2"
                               " ORDER BY played_at, id")
                    .arg(measuresSql(), familySql(QStringLiteral("drill"), prefix)))) {
        failQuery(q);
        return drills;
    }
    while (q.next()) {
        DrillRow row;
        row.seconds = q.value(2).toInt();
        row.misses = q.value(3).toInt();
        row.rightKeys = q.value(4).toInt();
        row.elapsedMs = q.value(5).toLongLong();
        row.characters = q.value(6).toInt();
        drills.append({double(q.value(0).toLongLong()) * 1000.0, q.value(1).toString(), row.measures()});
    }
    return drills;
}

bool RecordStore::countsCharacters(const QString& drill) {
    // A file from before version 8 has no drill that counted them.
    if (!open_ || version_ < 8) return false;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // The latest few by the drill's index, not the whole record.
    q.prepare(
        QStringLiteral("SELECT max(characters) FROM (SELECT characters FROM drill WHERE drill = ?"
                       " ORDER BY played_at DESC LIMIT 5)"));
    q.addBindValue(drill);
    if (!q.exec() || !q.next()) {
        failQuery(q);
        return false;
    }
    return q.value(0).toInt() > 0;
}
