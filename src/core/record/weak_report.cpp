#include "core/record/weak_report.h"

#include <QtGlobal>

namespace weakreport {

namespace {
QString percent(double rate) { return QString::number(qRound(rate * 100)) + QLatin1Char('%'); }
QString seconds(double ms) { return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral("秒"); }

enum class Move { Alike, Up, Down };

// As the learner reads it: figures shown alike are no change, however the value
// under them moved. Rounding keeps the order, so shown apart they moved that way.
Move shownMove(const QString& before, const QString& after, double from, double to) {
    if (before == after) return Move::Alike;
    return to > from ? Move::Up : Move::Down;
}

// Fewer misses and a shorter time are both better; each way at once is told as it is,
// since either verdict alone would contradict one of the figures beside it.
QString verdict(Move misses, Move time) {
    const bool better = misses == Move::Down || time == Move::Down;
    const bool worse = misses == Move::Up || time == Move::Up;
    if (better && worse)
        return misses == Move::Down ? QStringLiteral("まちがいはへりましたが、おそくなりました")
                                    : QStringLiteral("はやくなりましたが、まちがいがふえました");
    if (better) return QStringLiteral("よくなりました");
    if (worse) return QStringLiteral("わるくなりました");
    return QStringLiteral("かわりません");
}

QString keyLine(const FocusKey& k) {
    QString line = k.key + QStringLiteral("：まちがい ");
    const bool known = k.before.samples > 0;
    const QString missBefore = percent(k.before.missRate);
    const QString missAfter = percent(k.after.missRate);
    line += known ? missBefore + QStringLiteral("→") + missAfter : missAfter;
    // A time is compared only when both are shown.
    Move time = Move::Alike;
    if (k.after.meanMs > 0) {
        const bool timedBefore = known && k.before.meanMs > 0;
        line += QStringLiteral("、");
        if (timedBefore) {
            line += seconds(k.before.meanMs) + QStringLiteral("→");
            time =
                shownMove(seconds(k.before.meanMs), seconds(k.after.meanMs), k.before.meanMs, k.after.meanMs);
        }
        line += seconds(k.after.meanMs);
    }
    line += QStringLiteral("　");
    line += known ? verdict(shownMove(missBefore, missAfter, k.before.missRate, k.after.missRate), time)
                  : QStringLiteral("はじめてのきろく");
    if (!k.inFocus) line += QStringLiteral("（にがてキーではなくなりました）");
    return line;
}
}  // namespace

Start start(int needed, const QList<FocusKey>& focus, const QString& unreadable) {
    Start s;
    if (!unreadable.isEmpty()) {
        s.refusal =
            unreadable +
            QStringLiteral("\nにがて練習は、きろくを使うので、いまはできません。ふつうの練習をしましょう。");
        return s;
    }
    if (needed > 0) {
        s.refusal =
            QStringLiteral("にがて練習には、あと%1回の練習のきろくがいります。ふつうの練習をしましょう。")
                .arg(needed);
        return s;
    }
    for (const FocusKey& k : focus)
        s.keys << k.key;
    if (s.keys.isEmpty())
        s.refusal = QStringLiteral("いまは、にがてなキーがありません。ふつうの練習をしましょう。");
    return s;
}

QString drillReport(const QList<FocusKey>& keys) {
    if (keys.isEmpty()) return {};
    QStringList lines{QStringLiteral("にがてキーの結果")};
    for (const FocusKey& k : keys)
        lines << keyLine(k);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace weakreport
