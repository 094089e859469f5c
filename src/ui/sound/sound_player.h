#pragma once
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

#include "core/sound/sound_cue.h"

class SoundOutput;

// Plays the sounds the learner chose. The audio output lives in a thread of its own,
// loaded from the sound module the first time a sound is wanted: the window only posts
// a cue there, after the key that caused it has been judged and drawn.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    void setChoices(const SoundChoices& choices);
    const SoundChoices& choices() const { return choices_; }
    // The cue, when it is on, at its volume.
    void cue(SoundCue cue);
    // The 音 tab's try button: the cue at `volume`, whether it is on or not.
    void preview(SoundCue cue, int volume);
    // Opens the output ahead of the first sound when any cue is on.
    void warmUp();
    // Empty, or why nothing can be heard.
    QString problem() const;

    // The folder the module is loaded from; empty: beside the program, then lib/picoram.
    static void setModuleDirForTesting(const QString& dir);

signals:
    // The output could not be loaded or opened; in words for the learner.
    void problemFound(const QString& text);

private:
    void start();
    void send(SoundCue cue, int volume);

    class Worker;
    SoundChoices choices_{};
    QThread* thread_ = nullptr;
    QObject* inbox_ = nullptr;  // lives in the thread: what is posted to it runs there
    std::shared_ptr<Worker> worker_;
};
