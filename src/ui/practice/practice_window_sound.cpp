// The sounds the learner chose, played for the session's cues.
#include <QTimer>

#include "core/settings/settings_map.h"
#include "ui/practice/practice_window.h"
#include "ui/sound/sound_player.h"

void PracticeWindow::setUpSound() {
    sound_ = new SoundPlayer(this);
    sound_->setObjectName(QStringLiteral("sound_"));
    sound_->setChoices(session_->settings().soundChoices());
    connect(session_, &DrillSession::soundCue, sound_, &SoundPlayer::cue);
    // Opened once the window is up, so the first sound needs no waiting and the start
    // none either.
    QTimer::singleShot(300, sound_, &SoundPlayer::warmUp);
}
