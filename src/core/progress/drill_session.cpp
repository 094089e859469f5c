/*
 * Window inputs are turned into calls on the learner's progress and on the one drill runner, whose
 * signals are passed on unchanged. The runner calls back through the Standing interface to compare
 * and keep times, while progress holds the level and mode. After either may have changed,
 * showStanding() copies them to the idle drill and the display.
 */
#include "core/progress/drill_session.h"

#include <QTime>

#include "core/drill/random_source.h"
#include "core/plans/drill_catalogue.h"
#include "core/settings/settings_map.h"

DrillSession::DrillSession(SettingsMap& settings, QObject* parent)
    : QObject(parent), settings_(settings), progress_(settings) {
    // The first argument is this session as the runner's Standing, the second its QObject parent,
    // which deletes it.
    runner_ = new DrillRunner(*this, this);
    runner_->setObjectName(QStringLiteral("DrillRunner"));
    connect(runner_, &DrillRunner::changed, this, &DrillSession::changed);
    connect(runner_, &DrillRunner::message, this, &DrillSession::message);
    connect(runner_, &DrillRunner::writeFailed, this, &DrillSession::writeFailed);
    connect(runner_, &DrillRunner::started, this, &DrillSession::started);
    connect(runner_, &DrillRunner::drillFinished, this, &DrillSession::drillFinished);
    connect(runner_, &DrillRunner::asked, this, &DrillSession::asked);
    connect(runner_, &DrillRunner::soundCue, this, &DrillSession::soundCue);
}

DrillSession::~DrillSession() = default;

void DrillSession::windowShown() {
    const DrillRunner::Input input(*runner_);
    // Loaded before showStanding(), which takes the level and mode from progress.
    progress_.load();
    runner_->windowShown();
    ProgramRandom::seed(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
    showStanding();
}

// A failed write throws out of here to the caller.
void DrillSession::windowClosing() {
    const DrillRunner::Input input(*runner_);
    progress_.save();
}

// The idle drill is set before its countText is read, or the display would carry the count of the
// previous level or mode.
void DrillSession::showStanding() {
    runner_->setJudgeOptions({settings_.romajiPreferences()});
    runner_->setIdleDrill(levelDrill(progress_.level(), progress_.mode()));
    DrillDisplay& d = runner_->changeDisplay();
    d.mode = progress_.mode();
    d.level = progress_.levelDisplay();
    d.countText = runner_->idleDrill().countText;
}

void DrillSession::selectMode(InputMode mode) {
    const DrillRunner::Input input(*runner_);
    progress_.selectMode(mode);
    runner_->backToIdle();
    showStanding();
}

void DrillSession::nextLevel() {
    const DrillRunner::Input input(*runner_);
    runner_->backToIdle();
    progress_.nextLevel();
    showStanding();
}

void DrillSession::restart() {
    const DrillRunner::Input input(*runner_);
    runner_->backToIdle();
    showStanding();
}

void DrillSession::refreshOpenLevels() {
    const DrillRunner::Input input(*runner_);
    // Only the open flags are replaced; the rest of the display and the idle drill stay as they
    // are.
    runner_->changeDisplay().level.open = progress_.openLevels();
}

void DrillSession::saveDialogPage(int page) { settings_.saveDialogPage(page); }

void DrillSession::saveRomajiPreferences(const QStringList& spellings) {
    const DrillRunner::Input input(*runner_);
    // Written only when changed, so a file where none were ever chosen stays as it was.
    if (spellings == settings_.romajiPreferences()) return;
    // Saved first: if the write throws, the runner keeps the spellings it had, in step with the
    // settings.
    settings_.saveRomajiPreferences(spellings);
    runner_->setPreferredSpellings(spellings);
}

void DrillSession::saveSoundChoices(const SoundChoices& choices) {
    // Written only when changed, so a file where sound was never chosen stays as it was.
    if (choices == settings_.soundChoices()) return;
    settings_.saveSoundChoices(choices);
}

void DrillSession::startWeakDrill(const QStringList& focus) {
    const DrillRunner::Input input(*runner_);
    // The spellings are read from the settings at each start, since this drill does not pass
    // through showStanding().
    runner_->setJudgeOptions({settings_.romajiPreferences()});
    runner_->startNow(weakDrill(progress_.mode(), focus));
}

void DrillSession::startDrill(Drill drill) {
    const DrillRunner::Input input(*runner_);
    runner_->setJudgeOptions({settings_.romajiPreferences()});
    runner_->startNow(std::move(drill));
}

bool DrillSession::wouldBeBest(const Drill& drill, int seconds) const {
    return progress_.wouldBeBest(drill.id, seconds);
}

// The level display is taken after the time is kept, so it shows what that time changed. The
// returned value tells the runner what was cleared.
DrillRunner::Standing::Cleared DrillSession::keepTime(const Drill& drill, int seconds) {
    const Cleared cleared = progress_.keepTime(drill.id, seconds);
    runner_->changeDisplay().level = progress_.levelDisplay();
    return cleared;
}
