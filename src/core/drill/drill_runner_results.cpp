// The end of a drill: the result sequence, the best time and the record.
#include <QTimer>

#include "core/drill/drill_runner.h"
#include "core/drill/ranking.h"
#include "core/settings/pico_error.h"

namespace {
constexpr int TickMs = DrillClock::TickMs;
}  // namespace

void DrillRunner::finishDrill() {
    hideFingerHints();
    answered_ = 0;
    resultSecond_ = 0;
    showOnQuestionLine(QStringLiteral("おしまい"));
    display_.guideTyped.clear();
    display_.guideRest.clear();
    clockTimer_->stop();
    hintTimer_->stop();
    record_.when = QDateTime::currentDateTime();
    phase_ = Phase::Finishing;
    display_.commandsEnabled = false;
    display_.helpEnabled = false;
    resultTimer_->setInterval(TickMs);
    resultTimer_->start();
    markChanged();
}

void DrillRunner::resultTick() {
    const Input input(*this);
    resultTimer_->stop();
    display_.commandsEnabled = false;
    display_.helpEnabled = false;
    ++resultSecond_;
    if (resultSecond_ == TellMisses)
        showOnQuestionLine(QStringLiteral("まちがい数　") + QString::number(misses_) + QStringLiteral("回"));
    if (resultSecond_ == TellTime) {
        // What the eighth tick will do with the time is said now, never left unsaid.
        QString tail;
        if (!drill_.ranked) {
            // Never among the best times: nothing to say about them.
        } else if (!rankedWith(misses_)) {
            display_.note = QStringLiteral("（ミスが５回をこえたので記録しません）");
        } else if (standing_.wouldBeBest(drill_, clock_.seconds())) {
            tail = QStringLiteral("　新記録！");
        }
        showOnQuestionLine(QStringLiteral("タイム　") + display_.time + tail);
    }
    if (resultSecond_ == RankTime) {
        rankTime();
        return;
    }
    if (resultSecond_ == Announced) {
        resetToIdle();
        return;
    }
    resultTimer_->start();
    markChanged();
}

void DrillRunner::rankTime() {
    if (!drill_.ranked || !rankedWith(misses_)) {
        recordDrill(false);
        resetToIdle();
        return;
    }
    Standing::Cleared cleared;
    try {
        cleared = standing_.keepTime(drill_, clock_.seconds());
    } catch (const PicoError& e) {
        // The record says ranked only for a best time that was kept.
        recordDrill(false);
        // Reported like any other failed write, but the sequence must not stop
        // here: the buttons would stay locked and the window stuck.
        besideABox([&] { emit writeFailed(e.message()); });
        resetToIdle();
        return;
    }
    recordDrill(true);
    markChanged();
    if (!cleared.message.isEmpty()) tell(cleared.message);
    if (cleared.announcement.isEmpty()) {
        resetToIdle();
        return;
    }
    showOnQuestionLine(cleared.announcement);
    resultTimer_->start();
    markChanged();
}

void DrillRunner::recordDrill(bool ranked) {
    record_.seconds = clock_.seconds();
    record_.misses = misses_;
    record_.ranked = ranked;
    if (!record_.when.isValid()) record_.when = QDateTime::currentDateTime();
    emit drillFinished(record_);
}
