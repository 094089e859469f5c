// 文章練習 from the practice window: its window comes over this one and runs the drills;
// each finished one goes to the learner's record, and its cues to the sounds chosen, as
// every drill's do.
#include <QPointer>

#include "core/keyboard/input_modes.h"
#include "core/record/record_writer.h"
#include "ui/practice/practice_window.h"
#include "ui/sentence/sentence_window.h"
#include "ui/shell/message_boxes.h"
#include "ui/sound/sound_player.h"

void PracticeWindow::openSentences() {
    if (!session_->waitingForStart()) return;
    const InputMode mode = session_->mode();
    if (mode == InputMode::Alphanumeric) {
        boxes().information(this,
                            QStringLiteral("文章練習は、カナで入力かローマ字で入力でします。\n"
                                           "「カナ」か「ローマ字」のボタンをおしてから、えらんでください。"));
        takeKeyboardFocus();
        return;
    }
    QPointer<SentenceWindow> window = new SentenceWindow(session_->settings(), mode, this);
    connect(window, &SentenceWindow::drillFinished, recorder_,
            [this](const DrillResult& result) { recorder_->record(result); });
    // The sounds the learner chose, as for every drill.
    connect(&window->runner(), &DrillRunner::soundCue, sound_, &SoundPlayer::cue);
    try {
        window->showModal();
    } catch (...) {
        delete window;
        takeKeyboardFocus();
        throw;
    }
    delete window;
    takeKeyboardFocus();
}
