/*
 * Lays out one row per sound cue, with a check box, a volume slider and a try button, and carries
 * the choices between these widgets and a SoundChoices value. The page plays nothing itself: it
 * emits tried with a cue and a volume and leaves the sound to the receiver. The slot from
 * indexOf(cue) ties a row to its place in the widget arrays, and setChoices and choices go by the
 * same slots.
 */
#include "ui/info/sound_tab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include "ui/shell/fonts.h"

QString SoundTab::caption(SoundCue cue) {
    switch (cue) {
        case SoundCue::RightKey: return QStringLiteral("正しいキー");
        case SoundCue::Miss: return QStringLiteral("まちがい");
        case SoundCue::DrillEnd: return QStringLiteral("練習のおわり");
        case SoundCue::NewBest: return QStringLiteral("新記録");
    }
    return {};
}

SoundTab::SoundTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SoundTab"));
    auto* box = new QGroupBox(QStringLiteral("鳴らす音と大きさ"), this);
    box->setObjectName(QStringLiteral("SoundBox"));
    box->setGeometry(9, 4, 288, 166);
    for (SoundCue cue : AllSoundCues) {
        const std::size_t i = indexOf(cue);
        // Rows are 35 pixels apart: slot 0 starts at 24, slot 3 at 24 + 105 = 129 and ends at 151,
        // inside the box's 166.
        const int top = 24 + int(i) * 35;
        const QString stem = QStringLiteral("Sound%1").arg(i + 1);
        auto* check = new QCheckBox(caption(cue), box);
        check->setObjectName(stem + QStringLiteral("Check"));
        check->setGeometry(12, top, 112, 22);
        check->setFocusPolicy(Qt::NoFocus);  // Enter and Space stay the dialog's
        auto* volume = new QSlider(Qt::Horizontal, box);
        volume->setObjectName(stem + QStringLiteral("Volume"));
        volume->setGeometry(126, top, 110, 22);
        // setValue clamps to this range, so choices() reports volumes from 0 to 100 whatever
        // setChoices was given.
        volume->setRange(0, 100);
        volume->setPageStep(10);
        volume->setFocusPolicy(Qt::NoFocus);
        volume->setAccessibleName(caption(cue) + QStringLiteral("の音の大きさ"));
        auto* tryButton = new QToolButton(box);
        tryButton->setObjectName(stem + QStringLiteral("Try"));
        tryButton->setGeometry(244, top - 1, 32, 24);
        tryButton->setText(QStringLiteral("▶"));
        tryButton->setToolTip(QStringLiteral("ためしに鳴らします"));
        tryButton->setAccessibleName(caption(cue) + QStringLiteral("の音をためしに鳴らす"));
        tryButton->setFocusPolicy(Qt::NoFocus);
        // The volume is read at the click, and the check box is not asked: a sound that is off can
        // be tried too.
        connect(tryButton, &QToolButton::clicked, this,
                [this, cue, volume] { emit tried(cue, volume->value()); });
        // A volume chosen is heard at once: where the handle is let go, or at each step
        // of a click beside it or of the wheel.
        connect(volume, &QSlider::sliderReleased, this,
                [this, cue, volume] { emit tried(cue, volume->value()); });
        // During a drag from 40 to 70 the handle is down and these changes stay silent;
        // sliderReleased then emits once, with 70.
        connect(volume, &QSlider::valueChanged, this, [this, cue, volume](int value) {
            if (!volume->isSliderDown()) emit tried(cue, value);
        });
        Checks[i] = check;
        Volumes[i] = volume;
        TryButtons[i] = tryButton;
    }
    Note = new QLabel(QStringLiteral("はじめは、どの音も鳴りません。\n鳴らす音にチェックを入れます。\n"
                                     "▶ を押すと、ためしに鳴ります。"),
                      this);
    Note->setObjectName(QStringLiteral("SoundNote"));
    Note->setGeometry(14, 174, 283, 48);
    Note->setWordWrap(true);
    Note->setFont(Fonts::pGothic(11));
    ProblemLabel = new QLabel(this);
    ProblemLabel->setObjectName(QStringLiteral("SoundProblem"));
    ProblemLabel->setGeometry(14, 224, 283, 30);
    ProblemLabel->setWordWrap(true);
    ProblemLabel->setFont(Fonts::pGothic(11));
    QPalette red = ProblemLabel->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    ProblemLabel->setPalette(red);
    ProblemLabel->hide();
}

void SoundTab::setChoices(const SoundChoices& choices) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // No blocker is needed here: nothing in this class listens to the check boxes.
        Checks[i]->setChecked(choices[i].on);
        const QSignalBlocker quiet(Volumes[i]);  // shown, not chosen: nothing sounds
        Volumes[i]->setValue(choices[i].volume);
    }
}

// The volume is reported for an unchecked sound as well, so switching one off does not lose its
// level.
SoundChoices SoundTab::choices() const {
    SoundChoices out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {Checks[i]->isChecked(), Volumes[i]->value()};
    return out;
}

void SoundTab::setProblem(const QString& text) {
    ProblemLabel->setText(text);
    ProblemLabel->setVisible(!text.isEmpty());
}
