/*
 * Plays cues on a thread of their own, through an output loaded from a shared library. A cue is
 * posted first to the player's event loop, then to the inbox object living in the sound thread,
 * where the worker loads the output once and plays on it. The worker is shared by the player and
 * the posted calls; its problem text is the one field both threads read, under the lock, and a new
 * problem goes back to the player as a queued signal.
 */
#include "ui/sound/sound_player.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMutexLocker>
#include <algorithm>

#include "core/settings/platform.h"
#include "ui/sound/sound_output.h"

#ifndef PICORAM_SOUND_MODULE
#define PICORAM_SOUND_MODULE "libpicoram_sound.so"
#endif
#ifndef PICORAM_MODULES_FROM_BIN
#define PICORAM_MODULES_FROM_BIN "../lib/picoram"
#endif

namespace {

QString& testDir() {
    static QString dir;
    return dir;
}

using Entry = decltype(&picoram_sound_output);

// The output, or nullptr with the reason in words for the learner.
SoundOutput* loadOutput(QString* reason) {
    QStringList folders{testDir()};
    if (testDir().isEmpty()) {
        const QString dir = Platform::programDir();
        folders = {dir, Platform::fromProgramDir(QStringLiteral(PICORAM_MODULES_FROM_BIN))};
    }
    QString path;
    // The first folder holding the file decides: if that file then fails to load, the next folder
    // is not tried.
    for (const QString& folder : folders) {
        const QString candidate = folder + QStringLiteral("/" PICORAM_SOUND_MODULE);
        if (!folder.isEmpty() && QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        *reason = QStringLiteral("音の部品 %1 が見つかりません。").arg(QStringLiteral(PICORAM_SOUND_MODULE));
        return nullptr;
    }
    QLibrary library(path);
    // Binds every symbol now, so a module that lacks one fails in load, with a reason to show, and
    // not in the middle of a sound.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        qWarning("sound module: %s", qPrintable(library.errorString()));
        *reason = QStringLiteral("音の部品 %1 を読み込めません。").arg(Platform::displayPath(path));
        return nullptr;
    }
    const auto entry = reinterpret_cast<Entry>(library.resolve("picoram_sound_output"));
    if (!entry) {
        *reason = QStringLiteral("音の部品 %1 がこのピコラムと合いません。").arg(Platform::displayPath(path));
        return nullptr;
    }
    // QLibrary's destructor does not unload, so the module's code stays in place for the output
    // returned.
    return entry();
}

}  // namespace

// What only the sound thread touches, and the problem the window may read.
class SoundPlayer::Worker {
public:
    std::unique_ptr<SoundOutput> output;
    bool tried = false;
    mutable QMutex lock;
    QString problem;

    // In the sound thread: loads and opens on the first call.
    SoundOutput* ready(SoundPlayer* player) {
        if (!tried) {
            // Set before the load, so a failed one is not repeated: each later cue gets nullptr
            // and plays nothing.
            tried = true;
            QString reason;
            output.reset(loadOutput(&reason));
            if (output) reason = output->problem();
            setProblem(player, reason);
        }
        return output.get();
    }
    void setProblem(SoundPlayer* player, const QString& text) {
        {
            const QMutexLocker hold(&lock);
            // A failure that repeats over ten cues is told once; an empty text is stored without a
            // signal, so the same failure after it is told again.
            if (problem == text) return;
            problem = text;
        }
        if (!text.isEmpty())
            QMetaObject::invokeMethod(
                player, [player, text] { emit player->problemFound(text); }, Qt::QueuedConnection);
    }
};

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() {
    if (!thread_) return;
    // The output goes in its own thread, before the thread ends.
    QMetaObject::invokeMethod(
        inbox_, [worker = worker_] { worker->output.reset(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    // The thread is a child of the player, and Qt aborts the program when a running QThread is
    // destroyed.
    thread_->wait();
    delete inbox_;
}

void SoundPlayer::setModuleDirForTesting(const QString& dir) { testDir() = dir; }

void SoundPlayer::setChoices(const SoundChoices& choices) { choices_ = choices; }

void SoundPlayer::warmUp() {
    if (std::none_of(choices_.begin(), choices_.end(), [](const SoundChoice& c) { return c.on; })) return;
    start();
    QMetaObject::invokeMethod(
        inbox_, [this, worker = worker_] { worker->ready(this); }, Qt::QueuedConnection);
}

QString SoundPlayer::problem() const {
    if (!worker_) return {};
    const QMutexLocker hold(&worker_->lock);
    return worker_->problem;
}

void SoundPlayer::cue(SoundCue cue) {
    const SoundChoice& c = choices_[indexOf(cue)];
    if (c.on) send(cue, c.volume);
}

void SoundPlayer::preview(SoundCue cue, int volume) { send(cue, volume); }

void SoundPlayer::start() {
    if (thread_) return;
    worker_ = std::make_shared<Worker>();
    thread_ = new QThread(this);
    thread_->setObjectName(QStringLiteral("SoundThread"));
    // Made without a parent, since moveToThread refuses an object that has one; the destructor
    // deletes it once the thread has ended.
    inbox_ = new QObject;
    inbox_->moveToThread(thread_);
    thread_->start();
}

void SoundPlayer::send(SoundCue cue, int volume) {
    start();
    // Posted from the event loop, so the key's drawing comes first; there it is only a
    // message to the sound thread.
    QMetaObject::invokeMethod(
        this,
        [this, cue, volume] {
            QMetaObject::invokeMethod(
                inbox_,
                [this, worker = worker_, cue, volume] {
                    if (SoundOutput* out = worker->ready(this)) {
                        out->play(cue, volume);
                        // Asked after each play, which may itself have opened the output or failed
                        // to.
                        worker->setProblem(this, out->problem());
                    }
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
