// Drawing the session's display: only what changed since the last drawing is touched.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/drill/time_text.h"
#include "ui/practice/type_unit.h"
#include "ui/practice/type_unit_colors.h"
#include "ui/widgets/led.h"

using namespace TypeColors;

namespace {
// Plain leaves the switch by break and shares the final return, so a mark outside the three cases
// is drawn white too.
const QColor& slotColor(SlotMark mark) {
    switch (mark) {
    case SlotMark::Current: return Aqua;
    case SlotMark::Done: return Fuchsia;
    case SlotMark::Plain: break;
    }
    return White;
}
}  // namespace

// Runs on each changed signal of the session. It compares the new display with drawn_, the copy
// kept from the last drawing; until drawnOnce_ is set there is nothing to compare with, so
// everything counts as changed.
void TTypeForm::render() {
    const DrillDisplay& d = session_->display();
    const bool all = !drawnOnce_;

    // Slots run from 1 to 16; index 0 of WL holds no label and must not be touched.
    for (std::size_t n = 1; n <= 16; ++n) {
        if (!all && d.line[n] == drawn_.line[n]) continue;
        if (all || d.line[n].text != drawn_.line[n].text) WL[n]->setText(d.line[n].text);
        if (all || d.line[n].mark != drawn_.line[n].mark) setColors(WL[n], Green, slotColor(d.line[n].mark));
    }
    if (all || d.missMark != drawn_.missMark) MatigaeLabel->setVisible(d.missMark);
    if (all || d.answered != drawn_.answered) MondaiKazuLabel->setText(QString::number(d.answered));
    if (all || d.countText != drawn_.countText) KazuLabel->setText(d.countText);
    if (all || d.misses != drawn_.misses) MissLabel->setText(QString::number(d.misses));
    if (all || d.time != drawn_.time) TimeLabel->setText(d.time);
    if (all || d.commandsEnabled != drawn_.commandsEnabled || d.helpEnabled != drawn_.helpEnabled) {
        for (QWidget* b : commandButtons()) b->setEnabled(d.commandsEnabled);
        // Help needs both flags, and it is also in commandButtons(), so this line has to come
        // after the loop to have the last word.
        HelpBtn->setEnabled(d.commandsEnabled && d.helpEnabled);
    }
    if (all || d.mode != drawn_.mode) {
        const bool roma = d.mode == TInputMode::Roma;
        RomaBtn->setChecked(roma);
        KanaBtn->setChecked(!roma);
        QFont f = RomaBtn->font();
        f.setBold(roma);
        RomaBtn->setFont(f);
        f.setBold(!roma);
        KanaBtn->setFont(f);
        MainImage->setVisible(roma);
        MainImage2->setVisible(!roma);
    }

    // The hint: the ring on the key, the ring on Shift, the finger to use. Codes 1..4
    // run from the left little finger inwards, 5..8 from the right index finger
    // outwards; the thumbs are never lit.
    if (d.ring && (all || !drawn_.ring || d.spot.left != drawn_.spot.left || d.spot.top != drawn_.spot.top))
        MaruImage->move(MainImage->x() + d.spot.left, MainImage->y() + d.spot.top);
    // Shown after the move above, so a ring that appears is already on its key. A spot that
    // changes while the ring is hidden is not followed; the move is made up for when the ring
    // comes back.
    if (all || d.ring != drawn_.ring) MaruImage->setVisible(d.ring);
    if (all || d.shiftRing != drawn_.shiftRing) MaruImage2->setVisible(d.shiftRing);
    if (all || d.spot.finger != drawn_.spot.finger) {
        for (int f = 1; f <= 5; ++f) {
            // Worked through: code 1 gives f = 5, the left little finger, and code 4 gives f = 2;
            // code 5 gives f = 2 on the right and code 8 gives f = 5. A code outside 1..8 matches
            // neither test and hides every finger.
            const bool left = d.spot.finger >= 1 && d.spot.finger <= 4 && f == 6 - d.spot.finger;
            const bool right = d.spot.finger >= 5 && d.spot.finger <= 8 && f == d.spot.finger - 3;
            HidariYubi[std::size_t(f)]->setVisible(left);
            MigiYubi[std::size_t(f)]->setVisible(right);
        }
    }

    if (all || !(d.level == drawn_.level)) renderLevel(d.level);

    // Remembered last, since every comparison above needs the previous state.
    drawn_ = d;
    drawnOnce_ = true;
}

void TTypeForm::renderLevel(const LevelDisplay& level) {
    for (int i = 1; i <= LevelCount; ++i) {
        // level.level counts from 0 and the panels from 1: level 0 lights panel 1, and -1 lights
        // none.
        setColors(LevelPanel[std::size_t(i)], i == level.level + 1 ? PanelYellow : White);
        LevelLabel[std::size_t(i)]->setEnabled(level.open[std::size_t(i - 1)]);
    }
    LED1->setLit(level.romaCleared);
    LED2->setLit(level.kanaCleared);
    // An empty target text leaves the previous one standing.
    if (!level.targetText.isEmpty()) MokuhyouLabel->setText(level.targetText);
    // The title is kept only when no level is chosen and no title is given.
    if (level.level >= 0 || !level.title.isEmpty()) setWindowTitle(level.title);
    for (std::size_t i = 0; i < 3; ++i)
        RankLabel[i + 1]->setText(level.rankTexts[i].isEmpty() ? TimeText::EmptyPlace : level.rankTexts[i]);
}
