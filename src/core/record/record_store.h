#pragma once
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>

#include "core/drill/drill_measures.h"
#include "core/drill/drill_result.h"
#include "core/record/weak_keys.h"

class QIODevice;
class QSqlDatabase;
class QSqlQuery;

// $XDG_DATA_HOME/picoram/record.sqlite, ~/.local/share/picoram/record.sqlite by default.
QString defaultRecordPath();

// A drill as listed in the record (its keys are read apart, when wanted).
struct DrillRow {
    qint64 id = 0;
    QDateTime when;
    QString drill;  // the drill's id (OneAbc, WeakKana, ...)
    int level = 0;
    InputMode mode = InputMode::Alphanumeric;
    int seconds = 0;
    int misses = 0;
    bool ranked = false;
    bool weak = false;  // a にがて drill
    int rightKeys = 0;
    qint64 elapsedMs = 0;
    int characters = 0;  // of the shown text; sentence drills only

    DrillMeasures measures() const;
    // Where the level's name stood: 「ド素人」, 「にがて練習」, 「レッスン 3」, 「文章練習 5文」.
    QString kindName() const;
};

struct KeyStat {
    QString key;
    int asked = 0;
    int missed = 0;
    double meanMs = 0.0;  // mean time of a timed right press; 0 when none was timed
    // Wrong presses among all presses made for this key.
    double missRate() const { return asked + missed > 0 ? double(missed) / (asked + missed) : 0.0; }
};

// A key of the focus (the weak keys practised), with its figures before and after the
// mode's last drill.
struct FocusKey {
    QString key;
    int goodStreak = 0;   // drills in a row the key has been good
    bool inFocus = true;  // false: it left the focus with the mode's last drill
    KeyTrend before;      // without the mode's last drill
    KeyTrend after;       // with it: the figures now
};

struct Confusion {
    QString key;
    QString pressed;
    int times = 0;
};

// One line of the progress chart: one drill over time.
struct ProgressLine {
    QString drill;  // its id
    int level = 0;
    InputMode mode = InputMode::Alphanumeric;
    bool weak = false;  // the mode's にがて drills (level 0), a kind of their own
    int played = 0;
    int slowest = 0;        // seconds of the slowest drill, also when the points are days
    bool daily = false;     // each point is a day's best time, at noon, rather than one drill
    QList<QPointF> points;  // x: milliseconds since 1970, y: seconds; oldest first
    // The drills of a family (a mode's lessons) as one line: `drill` is the family's prefix.
    bool family = false;
};

// One drill's measures over time, each drill a point (x: milliseconds since 1970, oldest
// first); characters a minute only for the drills that counted them.
struct MeasuresLine {
    QString drill;
    QList<QPointF> keysPerSecond;
    QList<QPointF> accuracy;  // whole percent as shown, 0..100; a drill with no key pressed has none
    QList<QPointF> charactersPerMinute;
};

// One drill of a family (a lesson), with its measures.
struct MeasuredDrill {
    double whenMs = 0;  // milliseconds since 1970
    QString drill;      // its id
    DrillMeasures measures;
};

// The learner's record in SQLite: one row per finished drill, its keys and what was
// pressed instead. Each drill is written in one transaction (WAL journal), so a
// program killed between or during drills leaves a whole database behind.
// Nothing here throws; a failure leaves a message in plain Japanese in errorText().
class RecordStore {
public:
    static constexpr int SchemaVersion = 8;
    enum class Access { ReadWrite, ReadOnly };

    explicit RecordStore(QString path = defaultRecordPath());
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    QString path() const { return path_; }
    // ReadWrite creates the folder and the file and brings an older schema up to date;
    // ReadOnly opens what is there (a missing file is an empty record).
    bool open(Access access = Access::ReadWrite);
    bool isOpen() const { return open_; }
    void close();

    bool add(const DrillResult& drill);

    // Reads; `since` invalid means the whole record.
    int drillCount();
    QList<DrillRow> drills(const QDateTime& since = {});  // oldest first
    QList<DrillRow> lastDrills(int count);                // newest first
    QList<KeyTally> keysOf(qint64 drillId);
    // Every drill played, in level and mode order, the にがて drills last; one played more
    // than `maxDots` times comes as each day's best.
    QList<ProgressLine> progress(int maxDots);
    // The same lines without their points, in the same order: what a chart chooser needs.
    QList<ProgressLine> progressLines(int maxDots);
    // A line's points, as progress() gives them; false when the record cannot be read.
    bool readPoints(ProgressLine& line);
    // Keys a second, accuracy and characters a minute of every drill of one id.
    MeasuresLine measuresLine(const QString& drill);
    // Every drill of a family line (ProgressLine::family: a mode's lessons), oldest first.
    QList<MeasuredDrill> familyDrills(const QString& prefix);
    // The drill's latest drills counted characters (it is a drill of sentences).
    bool countsCharacters(const QString& drill);
    QList<KeyStat> keyStats(InputMode mode, const QDateTime& since = {});
    QList<Confusion> confusions(InputMode mode, const QDateTime& since = {}, int count = 5);
    // The weak keys (WeakKeys sets the rule). The focus is brought up to date as each
    // drill is added, so it changes at most once a drill; weakest first.
    QList<FocusKey> focus(InputMode mode);
    // The focus the mode's last drill was played with, before and including that drill;
    // keys that left with it say so.
    QList<FocusKey> lastDrillFocus(InputMode mode);
    // The keys a drill practised (the mode's last drill), with their figures before and
    // including it, weakest first; keys that left the focus with it say so.
    QList<FocusKey> practisedKeys(InputMode mode, const QStringList& keys);
    // How many more drills of the mode before keys can be judged; 0 once they can.
    int samplesNeeded(InputMode mode);
    // Every key of the mode's recent drills, weakest first.
    QList<KeyTrend> keyTrends(InputMode mode);
    // One line per drill, UTF-8 with a byte-order mark so spreadsheets read the kana.
    bool exportCsv(QIODevice& out);

    QString errorText() const { return error_; }

private:
    QSqlDatabase db() const;
    bool fail(const QString& what, const QString& detail);
    bool failQuery(const QSqlQuery& q);
    bool migrate();
    bool exec(const QString& sql);
    QString daysSql() const;  // each day's best of each drill, also from a file of an older schema
    // A drill row's にがて mark and id in the file open, also where an older schema lacks them.
    QString weakSql() const;
    QString drillSql() const;
    // A drill row's right keys, milliseconds and characters, also from an older schema.
    QString measuresSql(const QString& row = QStringLiteral("drill")) const;
    QString drillColumns() const;  // of a DrillRow
    // Whether the id `column` holds is a member of the family of `prefix`, as drillFamilyOf() has it.
    static QString familySql(const QString& column, const QString& prefix);
    // The key tallies of the mode's last `count` drills, newest first.
    bool readWindow(const QString& mode, int count, QList<QList<KeyTally>>& drills, qint64* newest = nullptr);
    bool updateFocus(const QString& mode);
    QList<FocusKey> focusRows(InputMode mode, bool ofLastDrill);

    QString path_;
    QString connection_;
    QString error_;
    bool open_ = false;
    bool readOnly_ = false;
    int version_ = 0;
};
