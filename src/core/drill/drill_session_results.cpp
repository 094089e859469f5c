/*
 * Shows the running time and plays the closing sequence of a drill. FinishDrill stops the clock
 * timer and starts EndTimer; each resultTick then raises resultSecond_ and, at fixed counts, tells
 * the misses, tells the time and settles the best times. The tick stops its timer on entry, so a
 * path that goes on must start it again, and one that ends goes through ResetToIdle.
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
    f_.Clock.start(*TypeTimer);
}

void DrillSession::clockTick() {
    const Input input(*this);
    TypeTimer->stop();
    f_.Clock.tick(*TypeTimer);
    display_.time = f_.Clock.text();
    markChanged();
}

void DrillSession::FinishDrill() {
    const Changed changed(*this);
    HideFingerHints();
    f_.AnswerCount = 0;
    // resultTick counts up from here, so a value left from the last drill would skip steps of the
    // sequence.
    resultSecond_ = 0;
    ShowOnQuestionLine(QStringLiteral("おしまい"));
    display_.guideTyped.clear();
    display_.guideRest.clear();
    TypeTimer->stop();
    HintTimer->stop();
    // The moment the drill ended, not the later tick that hands the record on; recordDrill fills
    // in the time only if none is set.
    record_.when = QDateTime::currentDateTime();
    phase_ = Phase::Finishing;
    display_.commandsEnabled = false;
    display_.helpEnabled = false;
    EndTimer->setInterval(TickMs);
    EndTimer->start();
}

void DrillSession::resultTick() {
    const Input input(*this);
    EndTimer->stop();
    display_.commandsEnabled = false;
    display_.helpEnabled = false;
    ++resultSecond_;
    if (resultSecond_ == TellMisses)
        ShowOnQuestionLine(QStringLiteral("まちがい数　") + QString::number(f_.MissCount) +
                           QStringLiteral("回"));
    if (resultSecond_ == TellTime) {
        // What the eighth tick will do with the time is said now, never left unsaid.
        QString tail;
        if (weak_) {
            // Never among the best times: nothing to say about them.
        } else if (!rankedWith(f_.MissCount)) {
            display_.note = QStringLiteral("（ミスが５回をこえたので記録しません）");
        } else {
            // A trial on a copy: nothing is stored yet. With 70 in first place, a time of 65
            // changes after[0] and is called a new record; 75 or an equal 70 is not.
            const std::array<int, 3> before = settings_->bestTimes(drillId(level_, display_.mode));
            std::array<int, 3> after = before;
            if (insertRankTime(after, f_.Clock.seconds()) && after[0] != before[0])
                tail = QStringLiteral("　新記録！");
        }
        ShowOnQuestionLine(QStringLiteral("タイム　") + display_.time + tail);
    }

    if (resultSecond_ == RankTime) {
        // Such a drill still goes into the record, as unranked, but leaves the best times alone
        // and ends the sequence here.
        if (!rankedWith(f_.MissCount) || weak_) {
            recordDrill(false);
            ResetToIdle();
            return;
        }
        try {
            UpdateRanking(drillId(level_, display_.mode));
        } catch (const PicoError& e) {
            // The record says ranked only for a best time that was kept.
            recordDrill(false);
            // Reported like any other failed write, but the sequence must not stop
            // here: the buttons would stay locked and the window stuck.
            besideABox([&] { emit writeFailed(e.message()); });
            ResetToIdle();
            return;
        }
        recordDrill(true);
        // A copy, not a reference: the refresh overwrites display_.level, and the difference
        // between the two is what this drill has newly cleared.
        const LevelDisplay was = display_.level;
        RefreshLevelDisplay();
        const LevelDisplay& now = display_.level;
        const auto levelCleared = [](const LevelDisplay& d) {
            return d.romaCleared && (d.kanaCleared || d.romajiCleared);
        };
        QString announcement;
        if (now.romaCleared && !was.romaCleared) announcement = QStringLiteral("英数で入力をクリア");
        if (now.kanaCleared && !was.kanaCleared) announcement = QStringLiteral("カナで入力をクリア");
        if (now.romajiCleared && !was.romajiCleared) announcement = QStringLiteral("ローマ字で入力をクリア");
        // Replaces the announcement for the mode. With alphanumeric cleared before, a first clear
        // in kana completes the level; if romaji had completed it already, only the kana message
        // is shown.
        if (levelCleared(now) && !levelCleared(was)) {
            const LevelInfo& level = levelInfo(level_);
            announcement = level.clearAnnouncement;
            tell(level.clearMessage);
        }
        if (announcement.isEmpty()) {
            ResetToIdle();
            return;
        }
        ShowOnQuestionLine(announcement);
        // Keeps the count going to Announced, where the session is reset; without it the
        // announcement would stay on the line.
        EndTimer->start();
        markChanged();
        return;
    }
    if (resultSecond_ == Announced) {
        ResetToIdle();
        return;
    }
    EndTimer->start();
    markChanged();
}

void DrillSession::UpdateRanking(const QString& drill) {
    std::array<int, 3> best = settings_->bestTimes(drill);
    // A time that takes no place leaves the settings unwritten. A PicoError from the save is
    // handled in resultTick.
    if (!insertRankTime(best, f_.Clock.seconds())) return;
    settings_->saveBestTimes(drill, best);
}
