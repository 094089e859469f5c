#include "core/record/weak_report.h"

#include <QtGlobal>

namespace weakreport {

namespace {
QString percent(double rate) { return QString::number(qRound(rate * 100)) + QLatin1Char('%'); }
QString seconds(double ms) { return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral("秒"); }

QString keyLine(const FocusKey& k) {
    QString line = k.key + QStringLiteral("：まちがい ");
    const bool known = k.before.samples > 0;
    line += known ? percent(k.before.missRate) + QStringLiteral("→") + percent(k.after.missRate)
                  : percent(k.after.missRate);
    if (k.after.meanMs > 0)
        line += QStringLiteral("、") +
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
    return line;
}
}  // namespace

Start start(int needed, const QList<FocusKey>& focus) {
    Start s;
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
