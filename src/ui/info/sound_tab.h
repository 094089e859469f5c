#pragma once
#include <QWidget>
#include <array>

#include "core/sound/sound_cue.h"

class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;

// The information dialog's 音 tab: each sound on or off, its volume, and a button that
// plays it once to try.
class SoundTab : public QWidget {
    Q_OBJECT
public:
    explicit SoundTab(QWidget* parent = nullptr);

    std::array<QCheckBox*, SoundCueCount> Checks{};
    std::array<QSlider*, SoundCueCount> Volumes{};
    std::array<QToolButton*, SoundCueCount> TryButtons{};
    QLabel* Note = nullptr;
    QLabel* ProblemLabel = nullptr;

    static QString caption(SoundCue cue);  // "正しいキー", "まちがい", ...

    void setChoices(const SoundChoices& choices);
    SoundChoices choices() const;
    // Why nothing can be heard, in red under the choices; empty hides it.
    void setProblem(const QString& text);

signals:
    void tried(SoundCue cue, int volume);
};
