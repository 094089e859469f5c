/*
 * Places the rings over the keyboard picture and lights the fingers for TargetKey, leaving the
 * caller to show the rings.
 */
#include "ui/practice/type_unit.h"

#include <QLabel>

#include "core/keyboard/hint_table.h"

void TTypeForm::ShowFingerHint()
{
    const HintSpot spot = hintSpotFor(TargetKey, InputMode);
    MaruImage->move(MainImage->x() + spot.left, MainImage->y() + spot.top);
    // The light helper only shows fingers, so those lit for an earlier key must be hidden first.
    HideFingerHints();
    // The thumbs are never lit.
    const auto light = [this](const HintSpot& s) {
        if (s.finger != Finger::None && s.finger != Finger::Thumb)
            (s.hand == Hand::Left ? HidariYubi : MigiYubi)[static_cast<std::size_t>(s.finger)]->show();
    };
    light(spot);
    if (InputMode == TInputMode::Kana && ShiftNeeded) {
        const HintSpot shift = shiftHintFor(TargetKey, InputMode);
        MaruImage2->move(MainImage->x() + shift.left, MainImage->y() + shift.top);
        light(shift);
    }
}
