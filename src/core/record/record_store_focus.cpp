/*
 * Keeps, for each input mode, the set of keys to practise, and reports how those keys have moved.
 * The update reads the tallies of the latest drills, lets WeakKeys decide who stays, leaves or
 * enters, and writes the difference to the focus table. The readers load the same kind of window,
 * one drill longer, and work out every key's figures with and without the newest drill. Both sides
 * mark time by drill id: a focus row holds the id its key entered with and the id it left with, so
 * the update has to run after the drill and its keys are in the tables.
 */
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "core/record/record_modes.h"
#include "core/record/record_store.h"

// The focus of the weak keys: kept in the record as drills are added (WeakKeys has the
// rule), read for the drill that practises it and for the learner's report.

using recordmodes::modeName;

// Two queries fill the window: the first fixes each drill's place by its id (0 is the newest), the
// second drops the key rows into those places. A drill without key rows keeps its place as an
// empty list. A mode without drills gives true, an empty list and a `newest` of 0.
bool RecordStore::readWindow(const QString& mode, int count, QList<QList<KeyTally>>& drills, qint64* newest) {
    drills.clear();
    if (newest) *newest = 0;
    QSqlQuery ids(db());
    ids.setForwardOnly(true);
    ids.prepare(QStringLiteral("SELECT id FROM drill WHERE mode = ? ORDER BY id DESC LIMIT ?"));
    ids.addBindValue(mode);
    ids.addBindValue(count);
    if (!ids.exec()) return failQuery(ids);
    QHash<qint64, qsizetype> age;
    while (ids.next())
        age.insert(ids.value(0).toLongLong(), age.size());
    ids.finish();
    if (age.isEmpty()) return true;
    drills.resize(age.size());
    // A search by value: place 0 belongs to the id read first, the highest.
    if (newest) *newest = age.key(0);

    QSqlQuery q(db());
    q.setForwardOnly(true);
    // A file from before version 5, read as it is, has no times.
    q.prepare(
        QStringLiteral("SELECT drill_id, key, asked, missed, %1 FROM drill_key"
                       " WHERE drill_id IN (SELECT id FROM drill WHERE mode = ? ORDER BY id DESC LIMIT ?)")
            .arg(version_ >= 5 ? QStringLiteral("timed, total_ms") : QStringLiteral("0, 0")));
    q.addBindValue(mode);
    q.addBindValue(count);
    if (!q.exec()) return failQuery(q);
    while (q.next()) {
        const auto it = age.constFind(q.value(0).toLongLong());
        // The second query picks its drills anew, so a row whose drill was not among the ids read
        // above has no place here.
        if (it == age.cend()) continue;
        drills[*it].append(KeyTally{q.value(1).toString(),
                                    q.value(2).toInt(),
                                    q.value(3).toInt(),
                                    {},
                                    q.value(4).toInt(),
                                    q.value(5).toLongLong()});
    }
    return true;
}

bool RecordStore::updateFocus(const QString& mode) {
    QList<QList<KeyTally>> drills;
    qint64 newest = 0;
    if (!readWindow(mode, WeakKeys::Window, drills, &newest)) return false;
    if (drills.isEmpty() || drills.first().isEmpty()) return true;  // a drill without keys teaches nothing

    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT key, good_streak FROM focus WHERE mode = ? AND left_at IS NULL"
                       " ORDER BY entered, key"));
    q.addBindValue(mode);
    if (!q.exec()) return failQuery(q);
    QList<FocusEntry> focus;
    while (q.next())
        focus.append(FocusEntry{q.value(0).toString(), q.value(1).toInt()});
    q.finish();

    const WeakKeys::Step step = WeakKeys::next(focus, WeakKeys::trends(drills));
    QSqlQuery left(db());
    left.prepare(QStringLiteral("UPDATE focus SET good_streak = ?, left_at = ? WHERE mode = ? AND key = ?"));
    // A key that leaves keeps its row, stamped with the drill that took it out. focusRows() and
    // practisedKeys() find it by that stamp while that drill is still the newest.
    for (const QString& key : step.left) {
        left.addBindValue(WeakKeys::GoodDrillsToLeave);
        left.addBindValue(newest);
        left.addBindValue(mode);
        left.addBindValue(key);
        if (!left.exec()) return failQuery(left);
    }
    QSqlQuery stays(db());
    stays.prepare(QStringLiteral("UPDATE focus SET good_streak = ? WHERE mode = ? AND key = ?"));
    QSqlQuery enters(db());
    enters.prepare(
        QStringLiteral("INSERT OR REPLACE INTO focus (mode, key, good_streak, entered, left_at)"
                       " VALUES (?, ?, 0, ?, NULL)"));
    // Only differences are written: an entry equal to one read above is passed over. A key already
    // in the focus gets its new streak and keeps its `entered`; a new one starts at streak 0 with
    // this drill as `entered`.
    for (const FocusEntry& e : step.focus) {
        if (focus.contains(e)) continue;
        const bool was =
            std::any_of(focus.cbegin(), focus.cend(), [&](const FocusEntry& f) { return f.key == e.key; });
        QSqlQuery& w = was ? stays : enters;
        // Values bind by position, and the two statements differ: streak, mode, key for the
        // update, but mode, key, drill id for the insert.
        if (was) w.addBindValue(e.goodStreak);
        w.addBindValue(mode);
        w.addBindValue(e.key);
        if (!was) w.addBindValue(newest);
        if (!w.exec()) return failQuery(w);
    }
    return true;
}

namespace {

// Each key's figures without the newest of `drills` and with it, weakest first.
void addTrends(QList<FocusKey>& keys, const QList<QList<KeyTally>>& drills) {
    const QList<KeyTrend> after = WeakKeys::trends(drills);
    // The lists run newest first, so dropping the first one gives the state before the last drill.
    const QList<KeyTrend> before = WeakKeys::trends(drills.mid(1));
    const auto find = [](const QList<KeyTrend>& list, const QString& key) {
        for (const KeyTrend& t : list)
            if (t.key == key) return t;
        // A key that was not pressed in these drills has no trend; it gets a blank one under its
        // own name.
        return KeyTrend{key};
    };
    for (FocusKey& k : keys) {
        k.before = find(before, k.key);
        k.after = find(after, k.key);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const FocusKey& a, const FocusKey& b) {
        return a.after.weakness != b.after.weakness ? a.after.weakness > b.after.weakness : a.key < b.key;
    });
}

}  // namespace

QList<FocusKey> RecordStore::focusRows(InputMode mode, bool ofLastDrill) {
    QList<FocusKey> keys;
    // A file from before version 5, read as it is, has no focus yet.
    if (!open_ || version_ < 5) return keys;
    const QString name = modeName(mode);
    QList<QList<KeyTally>> drills;
    qint64 newest = 0;
    // One drill more than the window, so that a full window is left for `before` once addTrends()
    // drops the newest.
    if (!readWindow(name, WeakKeys::Window + 1, drills, &newest) || drills.isEmpty()) return keys;

    QSqlQuery q(db());
    q.setForwardOnly(true);
    // The focus as it stood while the last drill was played. With 42 as the newest id, a key that
    // entered at 42 is left out, as that drill only brought it in; one that entered at 30 and left
    // at 42 is listed, with inFocus false.
    if (ofLastDrill) {
        q.prepare(
            QStringLiteral("SELECT key, good_streak, left_at FROM focus WHERE mode = ?"
                           " AND entered < ? AND (left_at IS NULL OR left_at = ?)"));
        q.addBindValue(name);
        q.addBindValue(newest);
        q.addBindValue(newest);
    } else {
        q.prepare(
            QStringLiteral("SELECT key, good_streak, left_at FROM focus WHERE mode = ? AND left_at IS NULL"));
        q.addBindValue(name);
    }
    if (!q.exec()) {
        failQuery(q);
        return keys;
    }
    while (q.next())
        keys.append(FocusKey{q.value(0).toString(), q.value(1).toInt(), q.value(2).isNull(), {}, {}});
    q.finish();
    if (keys.isEmpty()) return keys;
    addTrends(keys, drills);
    return keys;
}

QList<FocusKey> RecordStore::practisedKeys(InputMode mode, const QStringList& practised) {
    QList<FocusKey> keys;
    if (!open_ || practised.isEmpty()) return keys;
    const QString name = modeName(mode);
    QList<QList<KeyTally>> drills;
    qint64 newest = 0;
    if (!readWindow(name, WeakKeys::Window + 1, drills, &newest) || drills.isEmpty()) return keys;

    // A key's place in the focus: its streak while it stays, or that it left with this drill.
    QHash<QString, FocusKey> focus;
    if (version_ >= 5) {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT key, good_streak, left_at FROM focus WHERE mode = ?"
                           " AND (left_at IS NULL OR left_at = ?)"));
        q.addBindValue(name);
        q.addBindValue(newest);
        if (!q.exec()) {
            failQuery(q);
            return keys;
        }
        while (q.next())
            focus.insert(q.value(0).toString(),
                         FocusKey{q.value(0).toString(), q.value(1).toInt(), q.value(2).isNull(), {}, {}});
    }
    for (const QString& key : practised) {
        if (std::any_of(keys.cbegin(), keys.cend(), [&](const FocusKey& k) { return k.key == key; }))
            continue;
        // A practised key without a row here gets streak 0 and inFocus true, which then says only
        // that it did not leave with this drill.
        keys.append(focus.value(key, FocusKey{key, 0, true, {}, {}}));
    }
    addTrends(keys, drills);
    return keys;
}

QList<FocusKey> RecordStore::focus(InputMode mode) { return focusRows(mode, false); }

QList<FocusKey> RecordStore::lastDrillFocus(InputMode mode) { return focusRows(mode, true); }

int RecordStore::samplesNeeded(InputMode mode) {
    QList<QList<KeyTally>> drills;
    // With the record closed the list stays empty, and the answer is that for a mode without
    // drills.
    if (open_) readWindow(modeName(mode), WeakKeys::Window, drills);
    return WeakKeys::drillsNeeded(drills);
}

QList<KeyTrend> RecordStore::keyTrends(InputMode mode) {
    QList<QList<KeyTally>> drills;
    if (!open_ || !readWindow(modeName(mode), WeakKeys::Window, drills)) return {};
    return WeakKeys::trends(drills);
}
