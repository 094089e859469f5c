#include "ui/practice/type_unit.h"

#include <QLabel>

#include "core/keyboard/hint_table.h"

void TTypeForm::ShowFingerHint()
{
    const HintSpot spot = hintSpotFor(TargetKey, InputMode);
    MaruImage->move(MainImage->x() + spot.left, MainImage->y() + spot.top);
    HideFingerHints();
    // Codes 1..4 run from the left little finger inwards, 5..8 from the right index
    // finger outwards; the thumbs are never lit.
    if (spot.finger >= 1 && spot.finger <= 4)
        HidariYubi[static_cast<std::size_t>(6 - spot.finger)]->show();
    else if (spot.finger >= 5 && spot.finger <= 8)
        MigiYubi[static_cast<std::size_t>(spot.finger - 3)]->show();
}
