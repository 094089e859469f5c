/*
 * Plays out the end of a drill. finishDrill stops the drill's timers, disables the commands and
 * starts resultTimer_. Each resultTick then counts resultSecond_ up by one and picks its step from
 * it: the misses, the time, the ranking and record, and, if something was cleared, an
 * announcement. A tick either restarts the timer or hands over to resetToIdle, which ends the
 * sequence.
 */
#include "core/drill/drill_session.h"

#include <QTimer>
#include <algorithm>

#include "core/drill/ranking.h"
#include "core/drill/time_text.h"
#include "core/settings/pico_error.h"
#include "core/settings/settings_map.h"

namespace {
constexpr int TickMs = DrillClock::TickMs;
}  // namespace

// ---- the clock, the result sequence and the best times

void DrillSession::startClock() {
    const Changed changed(*this);
    clock_.start(*clockTimer_);
}

void DrillSession::clockTick() {
    const Input input(*this);
    clockTimer_->stop();
    clock_.tick(*clockTimer_);
    display_.time = clock_.text();
    markChanged();
}

void DrillSession::finishDrill() {
    const Changed changed(*this);
    hideFingerHints();
    answerCount_ = 0;
    // resultTick adds one before it compares, so the first tick after this sees 1.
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
}

void DrillSession::resultTick() {
    const Input input(*this);
    // Stopped first, so the branches that return through resetToIdle leave no further tick
    // pending; the others start it again themselves.
    resultTimer_->stop();
    display_.commandsEnabled = false;
    display_.helpEnabled = false;
    ++resultSecond_;
    if (resultSecond_ == TellMisses)
        showOnQuestionLine(QStringLiteral("まちがい数　") + QString::number(missCount_) +
                           QStringLiteral("回"));
    if (resultSecond_ == TellTime) {
        // What the eighth tick will do with the time is said now, never left unsaid.
        QString tail;
        if (weak_) {
            // Never among the best times: nothing to say about them.
        } else if (!rankedWith(missCount_)) {
            display_.note = QStringLiteral("（ミスが５回をこえたので記録しません）");
        } else {
            const std::array<int, 3> before = settings_->bestTimes(drillId(level_, display_.mode));
            // A trial on a copy; nothing is saved until keepBestTime repeats the insertion. With
            // 60, 70, 80 stored, 55 gives 55, 60, 70 and is announced as a record, while 65 enters
            // second and adds no words.
            std::array<int, 3> after = before;
            if (insertRankTime(after, clock_.seconds()) && after[0] != before[0])
                tail = QStringLiteral("　新記録！");
        }
        showOnQuestionLine(QStringLiteral("タイム　") + display_.time + tail);
    }

    if (resultSecond_ == RankTime) {
        if (!rankedWith(missCount_) || weak_) {
            recordDrill(false);
            resetToIdle();
            return;
        }
        try {
            keepBestTime(drillId(level_, display_.mode));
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
        // Must be a copy taken before the refresh: `now` refers to the same field, and comparing
        // the two shows what this drill has just cleared.
        const LevelDisplay was = display_.level;
        refreshLevelDisplay();
        const LevelDisplay& now = display_.level;
        const auto levelCleared = [](const LevelDisplay& d) {
            return d.romaCleared && (d.kanaCleared || d.romajiCleared);
        };
        QString announcement;
        if (now.romaCleared && !was.romaCleared) announcement = QStringLiteral("英数で入力をクリア");
        if (now.kanaCleared && !was.kanaCleared) announcement = QStringLiteral("カナで入力をクリア");
        if (now.romajiCleared && !was.romajiCleared) announcement = QStringLiteral("ローマ字で入力をクリア");
        // Replaces the mode's announcement when the whole level becomes cleared. With romaCleared
        // already set, a first kanaCleared does this; a later romajiCleared keeps its own text, as
        // the level was cleared before.
        if (levelCleared(now) && !levelCleared(was)) {
            const LevelInfo& level = levelInfo(level_);
            announcement = level.clearAnnouncement;
            tell(level.clearMessage);
        }
        if (announcement.isEmpty()) {
            resetToIdle();
            return;
        }
        showOnQuestionLine(announcement);
        // The count goes on from here, so the text stays up until the tick that equals Announced.
        resultTimer_->start();
        markChanged();
        return;
    }
    if (resultSecond_ == Announced) {
        resetToIdle();
        return;
    }
    resultTimer_->start();
    markChanged();
}

void DrillSession::keepBestTime(const QString& drill) {
    std::array<int, 3> best = settings_->bestTimes(drill);
    // With 60, 70, 80 stored, 90 does not enter, and nothing is written. A PicoError from saving
    // is left to resultTick.
    if (!insertRankTime(best, clock_.seconds())) return;
    settings_->saveBestTimes(drill, best);
}
