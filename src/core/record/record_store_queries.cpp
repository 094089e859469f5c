/*
 * Answers the record window's questions and writes the CSV from the drill tables. Each read
 * returns an empty result when the record is closed or a query fails. Files of an older schema are
 * read as they are, so the SQL is put together from pieces that depend on the version, and result
 * columns are taken by position: a changed SELECT needs its reader changed too. The progress chart
 * takes two steps, first the list of lines with their counts, which settles whether a line shows
 * drills or days, then the points of each line.
 */
#include "core/record/record_store.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <ctime>
#include <limits>

#include "core/keyboard/input_modes.h"
#include "core/plans/drill_catalogue.h"
#include "core/plans/level_table.h"
#include "core/record/record_modes.h"

// The record's queries for the record window and the CSV export.

using recordmodes::modeFrom;
using recordmodes::modeName;

namespace {

// An invalid date becomes the smallest number there is, so the same `played_at >= ?` lets the
// whole record through.
qint64 sinceSecs(const QDateTime& since) {
    return since.isValid() ? since.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// Quotes are put only around a field that needs them, and those inside are doubled: a,b becomes
// "a,b" and a"b becomes "a""b".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Milliseconds since 1970 of the local noon of a day (a Julian day number), as
// QDateTime(day, QTime(12, 0)) gives it. QDateTime's local time and mktime() look at
// the system's zone file again on every call, a file system lookup per day of the
// chart; localtime_r() keeps the zone loaded by tzset(), which the caller runs once.
qint64 localNoonMs(qint64 julianDay) {
    constexpr qint64 UnixEpochDay = 2440588;  // 1970-01-01
    // Day 2440588 gives 43200, noon UTC on the first day of 1970.
    const qint64 utcNoon = (julianDay - UnixEpochDay) * 86400 + 12 * 3600;
    // The offset at the guess, then at the time it gives: they differ only where the
    // clocks change between noon in UTC and the local noon.
    qint64 at = utcNoon;
    // In a zone nine hours ahead, 43200 becomes 43200 - 32400 = 10800 in the first round, and the
    // second round gives 10800 again and stops. The limit of three keeps a time that jumps between
    // two offsets at a clock change from looping forever; if localtime_r() fails, the last guess
    // stands.
    for (int i = 0; i < 3; ++i) {
        const std::time_t t = std::time_t(at);
        std::tm local{};
        if (!localtime_r(&t, &local)) break;
        const qint64 next = utcNoon - local.tm_gmtoff;
        if (next == at) break;
        at = next;
    }
    return at * 1000;
}

}  // namespace

int RecordStore::drillCount() {
    if (!open_) return 0;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM drill")) || !q.next()) {
        failQuery(q);
        return 0;
    }
    return q.value(0).toInt();
}

namespace {
// Takes the columns in the order drillColumns() selects them; measuresSql() supplies the last
// three, 9 to 11. The two have to change together.
QList<DrillRow> readDrills(QSqlQuery& q) {
    QList<DrillRow> rows;
    while (q.next()) {
        DrillRow r;
        r.id = q.value(0).toLongLong();
        r.when = QDateTime::fromSecsSinceEpoch(q.value(1).toLongLong());
        r.level = q.value(2).toInt();
        r.mode = modeFrom(q.value(3).toString());
        r.seconds = q.value(4).toInt();
        r.misses = q.value(5).toInt();
        r.ranked = q.value(6).toInt() != 0;
        r.weak = q.value(7).toInt() != 0;
        r.drill = q.value(8).toString();
        r.rightKeys = q.value(9).toInt();
        r.elapsedMs = q.value(10).toLongLong();
        r.characters = q.value(11).toInt();
        rows.append(r);
    }
    return rows;
}
}  // namespace

QString DrillRow::kindName() const { return drillKindName(drill, level, weak); }

// In ASCII ':' comes right after '9', so the range from prefix0 up to prefix: takes ids with a
// digit after the prefix. With a prefix "Ab", "Ab12" is a member, "Ab" sorts before the range, and
// "Ab1x" falls in the range but fails the GLOB. substr() counts from 1, hence size + 1 for the
// first character after the prefix.
QString RecordStore::familySql(const QString& column, const QString& prefix) {
    const auto text = [](QString t) {
        // The prefix goes into the SQL as text, not as a bound value, so a quote in it has to be
        // doubled.
        return QLatin1Char('\'') + t.replace(u'\'', QLatin1String("''")) + QLatin1Char('\'');
    };
    // The range finds the rows by the index; the rest holds digits alone, at most six.
    return QStringLiteral(
               "(%1 >= %2 AND %1 < %3 AND substr(%1, %4) NOT GLOB '*[^0-9]*' AND length(%1) <= %5)")
        .arg(column, text(prefix + u'0'), text(prefix + u':'))
        .arg(prefix.size() + 1)
        .arg(prefix.size() + 6);
}

// Goes through a DrillResult so that a stored drill gets its figures from the same measuresOf() as
// any other result. Only these five fields are filled; the rest keep their defaults.
DrillMeasures DrillRow::measures() const {
    DrillResult r;
    r.seconds = seconds;
    r.misses = misses;
    r.rightKeys = rightKeys;
    r.elapsedMs = elapsedMs;
    r.characters = characters;
    return measuresOf(r);
}

QString RecordStore::drillColumns() const {
    return QStringLiteral("SELECT id, played_at, level, mode, seconds, misses, ranked, %1, %2, %3 FROM drill")
        .arg(weakSql(), drillSql(), measuresSql());
}

QList<DrillRow> RecordStore::drills(const QDateTime& since) {
    if (!open_) return {};
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // Drills that ended in the same second are put in order by id.
    q.prepare(drillColumns() + QStringLiteral(" WHERE played_at >= ? ORDER BY played_at, id"));
    q.addBindValue(sinceSecs(since));
    if (!q.exec()) {
        failQuery(q);
        return {};
    }
    return readDrills(q);
}

QList<DrillRow> RecordStore::lastDrills(int count) {
    if (!open_) return {};
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(drillColumns() + QStringLiteral(" ORDER BY played_at DESC, id DESC LIMIT ?"));
    q.addBindValue(count);
    if (!q.exec()) {
        failQuery(q);
        return {};
    }
    return readDrills(q);
}

QList<KeyTally> RecordStore::keysOf(qint64 drillId) {
    QList<KeyTally> keys;
    if (!open_) return keys;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // A file from before version 5, read as it is, has no times.
    q.prepare(
        version_ >= 5
            ? QStringLiteral("SELECT key, asked, missed, timed, total_ms FROM drill_key WHERE drill_id = ?")
            : QStringLiteral("SELECT key, asked, missed, 0, 0 FROM drill_key WHERE drill_id = ?"));
    q.addBindValue(drillId);
    if (!q.exec()) {
        failQuery(q);
        return keys;
    }
    while (q.next())
        keys.append(KeyTally{q.value(0).toString(),
                             q.value(1).toInt(),
                             q.value(2).toInt(),
                             {},
                             q.value(3).toInt(),
                             q.value(4).toLongLong()});
    QSqlQuery c(db());
    c.setForwardOnly(true);
    c.prepare(QStringLiteral("SELECT key, pressed, times FROM drill_confusion WHERE drill_id = ?"));
    c.addBindValue(drillId);
    // The tallies above came with an empty pressedInstead, filled here by key name. If this query
    // fails, the tallies are still returned, without what was pressed instead.
    if (c.exec()) {
        while (c.next())
            for (KeyTally& t : keys)
                if (t.key == c.value(0).toString())
                    t.pressedInstead[c.value(1).toString()] = c.value(2).toInt();
    }
    return keys;
}

// All or nothing: when the points of one line cannot be read, the whole list comes back empty, not
// a chart with gaps.
QList<ProgressLine> RecordStore::progress(int maxDots) {
    QList<ProgressLine> lines = progressLines(maxDots);
    for (ProgressLine& line : lines)
        if (!readPoints(line)) return {};
    return lines;
}

QList<ProgressLine> RecordStore::progressLines(int maxDots) {
    QList<ProgressLine> lines;
    if (!open_) return lines;
    // Summed from each day's figures of every drill, kept as drills are written.
    QSqlQuery days(db());
    days.setForwardOnly(true);
    // Grouping by all four columns keeps a drill id apart for each level, mode and にがて mark it was
    // recorded with.
    if (!days.exec(QStringLiteral("SELECT level, mode, weak, drill, max(slowest), sum(played) FROM (%1)"
                                  " GROUP BY drill, level, mode, weak ORDER BY drill, level, mode, weak")
                       .arg(daysSql()))) {
        failQuery(days);
        return lines;
    }
    while (days.next()) {
        // ProgressLine has `played` before `slowest`, the query has them the other way round,
        // hence column 5 before column 4.
        ProgressLine line{days.value(3).toString(),
                          days.value(0).toInt(),
                          modeFrom(days.value(1).toString()),
                          days.value(2).toInt() != 0,
                          days.value(5).toInt(),
                          days.value(4).toInt(),
                          false,
                          {}};
        // A family's drills (a mode's lessons) are one line, under the family's prefix.
        if (const DrillFamily* family = drillFamilyOf(line.drill)) {
            // The first member met becomes the family's line and gives it its level; later members
            // only add their count and raise the slowest time.
            const auto same = std::find_if(lines.begin(), lines.end(), [&](const ProgressLine& l) {
                return l.family && l.drill == family->prefix;
            });
            if (same != lines.end()) {
                same->played += line.played;
                same->slowest = std::max(same->slowest, line.slowest);
                continue;
            }
            line.drill = family->prefix;
            line.mode = family->mode;
            line.family = true;
        }
        lines.append(line);
    }
    days.finish();
    // Decided only after the families are merged, as the count is the whole line's. With maxDots
    // at 100, three lessons played 40 times each make a line of 120, shown by day, though none of
    // them would be alone.
    for (ProgressLine& line : lines)
        line.daily = line.played > maxDots;
    // にがて drills go last, then the lower level comes first, then the mode names run backwards. The
    // sort is stable, so lines equal in all three keep the order of their ids from the query.
    std::stable_sort(lines.begin(), lines.end(), [](const ProgressLine& a, const ProgressLine& b) {
        if (a.weak != b.weak) return b.weak;
        if (a.level != b.level) return a.level < b.level;
        return modeName(a.mode) > modeName(b.mode);  // as the record has always listed them
    });
    return lines;
}

// Needs a line as progressLines() made it: `family` and `daily` choose the query, `drill` holds an
// id or a family's prefix to match, and `played` sizes the list. Old points are dropped first, so
// a failed read does not leave them behind.
bool RecordStore::readPoints(ProgressLine& line) {
    line.points.clear();
    if (!open_) return false;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // A file from before version 7, read as it is, finds a drill's rows by its kind.
    const bool byId = version_ >= 7;
    if (line.family) {
        // Drills of a family came with ids: an older file has none.
        if (!byId) return true;
        const QString family = familySql(QStringLiteral("drill"), line.drill);
        // Several lessons may have been played on one day, each with its own row in drill_day;
        // min() makes them one point.
        q.prepare(line.daily ? QStringLiteral("SELECT day, min(best) FROM drill_day WHERE %1"
                                              " GROUP BY day ORDER BY day")
                                   .arg(family)
                             : QStringLiteral("SELECT played_at, seconds FROM drill WHERE %1"
                                              " ORDER BY played_at, id")
                                   .arg(family));
    } else if (line.daily) {
        // Each day's best at noon: the day as the learner's calendar had it.
        q.prepare(byId ? QStringLiteral("SELECT day, best FROM drill_day WHERE drill = ? ORDER BY day")
                       : QStringLiteral("SELECT d, best FROM (%1) WHERE level = ? AND mode = ? AND weak = ?"
                                        " AND drill = ? ORDER BY d")
                             .arg(daysSql()));
    } else {
        q.prepare(byId ? QStringLiteral(
                             "SELECT played_at, seconds FROM drill WHERE drill = ? ORDER BY played_at, id")
                       : QStringLiteral(
                             "SELECT played_at, seconds FROM drill WHERE level = ? AND mode = ? AND %1 = ?"
                             " ORDER BY played_at, id")
                             .arg(weakSql()));
    }
    // The values must match the question marks of the query chosen above. A family query has none,
    // since familySql() writes the prefix into the text; a query by id has one; the older form has
    // level, mode and mark, and the daily one the drill as well.
    if (!line.family && byId) {
        q.addBindValue(line.drill);
    } else if (!line.family) {
        q.addBindValue(line.level);
        q.addBindValue(modeName(line.mode));
        q.addBindValue(line.weak ? 1 : 0);
        if (line.daily) q.addBindValue(line.drill);
    }
    if (!q.exec()) return failQuery(q);
    // For days the number of points is not known beforehand, so 512 is only a starting size;
    // otherwise each drill played is one point.
    line.points.reserve(line.daily ? 512 : line.played);
    if (line.daily) {
        ::tzset();  // the zone as it is now, for localNoonMs
        while (q.next())
            line.points.append(QPointF(double(localNoonMs(q.value(0).toLongLong())), q.value(1).toInt()));
    } else {
        while (q.next())
            line.points.append(QPointF(double(q.value(0).toLongLong()) * 1000, q.value(1).toInt()));
    }
    // next() returns false at the end of the rows and on an error alike; only lastError() tells a
    // complete line from one cut short.
    if (q.lastError().isValid()) return failQuery(q);
    return true;
}

QList<KeyStat> RecordStore::keyStats(InputMode mode, const QDateTime& since) {
    QList<KeyStat> stats;
    if (!open_) return stats;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // The mean is taken over all timed presses, not over the drills' means: 2 presses in 600 ms
    // and 8 in 1600 ms give 2200 / 10 = 220, not 250. The factor 1.0 keeps SQLite from dividing
    // whole numbers, and a key without timed presses turns from a division by 0 into NULL and then
    // into 0.
    q.prepare(QStringLiteral("SELECT k.key, sum(k.asked), sum(k.missed), %1 FROM drill d"
                             " JOIN drill_key k ON k.drill_id = d.id"
                             " WHERE d.mode = ? AND d.played_at >= ? GROUP BY k.key")
                  .arg(version_ >= 5
                           ? QStringLiteral("coalesce(sum(k.total_ms) * 1.0 / nullif(sum(k.timed), 0), 0)")
                           : QStringLiteral("0")));
    q.addBindValue(modeName(mode));
    q.addBindValue(sinceSecs(since));
    if (!q.exec()) {
        failQuery(q);
        return stats;
    }
    while (q.next())
        stats.append(
            KeyStat{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble()});
    return stats;
}

QList<Confusion> RecordStore::confusions(InputMode mode, const QDateTime& since, int count) {
    QList<Confusion> list;
    if (!open_) return list;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // Ties are settled by key and pressed key, so the cut at `count` falls in the same place each
    // time.
    q.prepare(
        QStringLiteral("SELECT c.key, c.pressed, sum(c.times) AS n FROM drill d"
                       " JOIN drill_confusion c ON c.drill_id = d.id"
                       " WHERE d.mode = ? AND d.played_at >= ?"
                       " GROUP BY c.key, c.pressed ORDER BY n DESC, c.key, c.pressed LIMIT ?"));
    q.addBindValue(modeName(mode));
    q.addBindValue(sinceSecs(since));
    q.addBindValue(count);
    if (!q.exec()) {
        // A record from before version 2 has no such table when read as it is.
        if (!readOnly_) failQuery(q);
        return list;
    }
    while (q.next())
        list.append(Confusion{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
    return list;
}

// The whole text is built in memory and written in one go at the end, so a failing main query
// leaves `out` untouched. A record without drills gives the heading line alone.
bool RecordStore::exportCsv(QIODevice& out) {
    if (!open_) return fail(QStringLiteral("きろくのファイル %1 を読めません。"), {});
    QByteArray text("\xEF\xBB\xBF");
    // The columns of before first, as they were, for sheets that read them by place.
    text += QStringLiteral(
                "日時,レベル,入力,タイム(秒),まちがい数,ランキング,まちがえたキー,"
                "正しく打ったキー数,タイム(ミリ秒),文字数,打鍵/秒,正確率(%),文字/分\r\n")
                .toUtf8();

    // `missed > 0` stands in the join and not in a WHERE, so a drill without a miss still comes
    // once, with a NULL key. Columns 10 to 12 are the measures and 13 is the drill's id.
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // Every drill with its missed keys in one pass, so a long record stays quick.
    if (!q.exec(QStringLiteral("SELECT d.id, d.played_at, d.level, d.mode, d.seconds, d.misses, d.ranked,"
                               " k.key, k.missed, %1, %2, %3 FROM drill d"
                               " LEFT JOIN drill_key k ON k.drill_id = d.id AND k.missed > 0"
                               " ORDER BY d.played_at, d.id, k.missed DESC, k.key")
                    .arg(version_ >= 6 ? QStringLiteral("d.weak") : QStringLiteral("0"),
                         measuresSql(QStringLiteral("d")), drillSql())))
        return failQuery(q);
    // What was pressed instead, by drill and key, already worded and most frequent first. If its
    // query fails the map stays empty, and the missed keys are listed without these additions.
    QHash<QPair<qint64, QString>, QStringList> pressed;
    {
        QSqlQuery c(db());
        c.setForwardOnly(true);
        if (c.exec(QStringLiteral("SELECT drill_id, key, pressed, times FROM drill_confusion"
                                  " ORDER BY drill_id, key, times DESC, pressed"))) {
            while (c.next())
                pressed[{c.value(0).toLongLong(), c.value(1).toString()}]
                    << QStringLiteral("「%1」%2回").arg(c.value(2).toString()).arg(c.value(3).toInt());
        }
    }

    qint64 current = -1;
    QStringList fields;
    QStringList missedKeys;
    QStringList measures;
    // Writes out the drill gathered so far; a `current` of -1 means there is none yet. The missed
    // keys come between the six leading fields and the six measures, as in the heading.
    const auto flush = [&] {
        if (current < 0) return;
        fields << csvField(missedKeys.join(QLatin1Char(' '))) << measures;
        text += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    };
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // A drill has one row for each missed key, side by side thanks to the ORDER BY. A new id
        // therefore means the drill before is complete and can be written.
        if (id != current) {
            flush();
            current = id;
            missedKeys.clear();
            const int level = q.value(2).toInt();
            fields = QStringList{
                QDateTime::fromSecsSinceEpoch(q.value(1).toLongLong())
                    .toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                drillKindName(q.value(13).toString(), level, q.value(9).toInt() != 0),
                modeWithRecordName(q.value(3).toString()).name,
                QString::number(q.value(4).toInt()),
                QString::number(q.value(5).toInt()),
                q.value(6).toInt() ? QStringLiteral("対象") : QStringLiteral("対象外"),
            };
            DrillRow row;
            row.seconds = q.value(4).toInt();
            row.misses = q.value(5).toInt();
            row.rightKeys = q.value(10).toInt();
            row.elapsedMs = q.value(11).toLongLong();
            row.characters = q.value(12).toInt();
            const DrillMeasures m = row.measures();
            // Negative when the drill has no accuracy to show.
            const int percent = accuracyPercent(m);
            // A figure that cannot be known is left empty, never written as 0.
            measures = QStringList{
                QString::number(row.rightKeys),
                QString::number(row.elapsedMs),
                QString::number(row.characters),
                m.seconds > 0 ? keysPerSecondFigure(m) : QString(),
                percent < 0 ? QString() : QString::number(percent),
                row.characters > 0 && m.seconds > 0 ? QString::number(wholeCharactersPerMinute(m))
                                                    : QString(),
            };
        }
        if (!q.value(7).isNull()) {
            const QString key = q.value(7).toString();
            // The brackets also keep a spreadsheet from taking "-" or "@" for a formula.
            QString entry = QStringLiteral("「%1」%2回").arg(key).arg(q.value(8).toInt());
            // A finished entry reads 「あ」3回（「お」2回、「う」1回）: missed three times, with お pressed twice
            // and う once.
            const QStringList instead = pressed.value({id, key});
            if (!instead.isEmpty())
                entry += QStringLiteral("（") + instead.join(QStringLiteral("、")) + QStringLiteral("）");
            missedKeys << entry;
        }
    }
    // The loop writes a drill only when the next one begins, so the last is still waiting here.
    flush();
    // A short write counts as a failure just as an error does, since a CSV cut off midway would
    // lack drills.
    if (out.write(text) != text.size())
        return fail(QStringLiteral("CSV ファイルに書き込めません。"), out.errorString());
    return true;
}
