// Makes a learner's record for the record window's benchmark: COUNT drills over the DAYS
// days before now, as the record's tests make them, written through the program's own
// store. Beside it, floor-args: the points and lines of the chart the window shows
// first, for the floor that draws as many.
//   bench_make_record DATA_HOME COUNT DAYS
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "core/plans/drill_catalogue.h"
#include "core/record/record_store.h"
#include "record_fixture.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DATA_HOME COUNT DAYS\n", argv[0]);
        return 2;
    }
    const QString home = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    const int days = std::atoi(argv[3]);
    const QString path = home + QStringLiteral("/picoram/record.sqlite");
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    // An hour ago at the latest: the last drills are today's, as the window expects.
    const QDateTime end = QDateTime::currentDateTime().addSecs(-3600);
    {
        RecordStore store(path);
        if (!store.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(store.errorText()));
            return 1;
        }
        for (const DrillResult& d : recordfixture::history(end, days, count)) {
            if (!store.add(d)) {
                std::fprintf(stderr, "%s\n", qPrintable(store.errorText()));
                return 1;
            }
        }
    }
    RecordStore store(path);
    if (!store.open(RecordStore::Access::ReadOnly)) return 1;
    const QList<DrillRow> newest = store.lastDrills(1);
    const DrillEntry* entry = newest.isEmpty() ? nullptr : drillEntry(newest[0].drill);
    qsizetype points = 0;
    int lines = 0;
    for (const ProgressLine& line : store.progress(400)) {
        const DrillEntry* of = drillEntry(line.drill);
        if (!entry || !of || of->chart != entry->chart) continue;
        points += line.points.size();
        ++lines;
    }
    QFile args(home + QStringLiteral("/floor-args"));
    if (!args.open(QIODevice::WriteOnly)) return 1;
    args.write(QByteArray::number(points) + ' ' + QByteArray::number(lines) + '\n');
    std::printf("%d drills over %d days: the first chart draws %lld points in %d lines\n", count, days,
                static_cast<long long>(points), lines);
    return 0;
}
