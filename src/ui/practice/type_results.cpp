// The drill clock, the result sequence after a drill, and the best times.
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "ui/shell/message_boxes.h"
#include "ui/shell/pico_application.h"
#include "core/settings/ini_gt.h"
#include "ui/widgets/led.h"
#include "core/settings/pico_error.h"
#include "core/drill/ranking.h"
#include "ui/practice/type_unit.h"

namespace {
constexpr int TickMs = 1000;

// Aims the clock's next tick at the next whole second of the drill, counted from its
// start, so that handling time and timer slack never add up over a long drill. Aiming
// at the tick number rather than at the elapsed time keeps a tick that fires a hair
// early from being followed by a second one at once.
void armClock(QTimer* timer, const QElapsedTimer& drillClock, int ticksSoFar) {
    int interval = TickMs;
    if (drillClock.isValid()) {
        const qint64 due = qint64(ticksSoFar + 1) * TickMs - drillClock.elapsed();
        interval = int(std::clamp<qint64>(due, 0, TickMs * 2));
    }
    timer->setInterval(interval);
    timer->start();
}

QString twoDigits(int v) {
    return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v);
}
}  // namespace

void TTypeForm::startClock() {
    drillClock_.start();
    armClock(TypeTimer, drillClock_, TotalSeconds);
}

void TTypeForm::TypeTimerTimer() {
    TypeTimer->stop();
    ++Seconds;
    ++TotalSeconds;
    if (Seconds == 60) {
        ++Minutes;
        Seconds = 0;
    }
    TimeLabel->setText(twoDigits(Minutes) + QStringLiteral("分") + twoDigits(Seconds) +
                       QStringLiteral("秒"));
    armClock(TypeTimer, drillClock_, TotalSeconds);
}

void TTypeForm::FinishDrill() {
    HideFingerHints();
    AnswerCount = 0;
    TickCount = 0;
    ShowOnQuestionLine(QStringLiteral("おしまい"));
    TypeTimer->stop();
    DrillRecord.when = QDateTime::currentDateTime();
    for (QWidget* b : commandButtons()) b->setEnabled(false);
    EndTimer->setInterval(TickMs);
    EndTimer->start();
}

void TTypeForm::EndTimerTimer() {
    EndTimer->stop();
    for (QWidget* b : commandButtons()) b->setEnabled(false);
    ++TickCount;
    if (TickCount == 2)
        ShowOnQuestionLine(QStringLiteral("まちがい数　") + MissLabel->text() + QStringLiteral("回"));
    if (TickCount == 5) ShowOnQuestionLine(QStringLiteral("タイム　") + TimeLabel->text());

    if (TickCount == 8) {
        recordDrill();  // written after this tick, never inside a key's handling
        if (MissLabel->text().toInt() > 5) {
            ResetToIdle();
            return;
        }
        const auto keys = rankingKeys(drillId(LevelIndex, InputMode));
        try {
            UpdateRanking(RankingSection, keys[0], keys[1], keys[2]);
        } catch (const PicoError& e) {
            // Reported like any other failed write, but the sequence must not stop
            // here: the buttons would stay locked and the window stuck.
            reportHandlerError(e.message());
            ResetToIdle();
            return;
        }
        const bool wasLit1 = LED1->Lit();
        const bool wasLit2 = LED2->Lit();
        RefreshLevelDisplay();
        if (wasLit1 && wasLit2) {
            ResetToIdle();
            return;
        }
        QString announcement;
        if (LED1->Lit() && !wasLit1) announcement = QStringLiteral("英数で入力をクリア");
        if (LED2->Lit() && !wasLit2) announcement = QStringLiteral("カナで入力をクリア");
        if (LED1->Lit() && LED2->Lit()) {
            const LevelInfo& level = levelInfo(LevelIndex);
            announcement = level.clearAnnouncement;
            boxes().information(this, level.clearMessage);
        }
        if (announcement.isEmpty()) {
            ResetToIdle();
            return;
        }
        ShowOnQuestionLine(announcement);
        EndTimer->start();
        return;
    }
    if (TickCount == 12) {
        ResetToIdle();
        return;
    }
    EndTimer->start();
}

void TTypeForm::UpdateRanking(const QString& section, const QString& key1, const QString& key2,
                              const QString& key3) {
    std::array<int, 3> best{IniGT->LoadInteger(section, key1, 0),
                            IniGT->LoadInteger(section, key2, 0),
                            IniGT->LoadInteger(section, key3, 0)};
    if (!insertRankTime(best, TotalSeconds)) return;
    IniGT->SaveInteger(section, key1, best[0]);
    IniGT->SaveInteger(section, key2, best[1]);
    IniGT->SaveInteger(section, key3, best[2]);
}
