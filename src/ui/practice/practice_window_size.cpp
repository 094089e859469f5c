// The size of the windows, changed from the practice window: Ctrl with + or - while idle,
// the information dialog's 表示 tab, or the larger size offered at a start.
#include <QWindow>

#include "core/settings/pico_error.h"
#include "core/settings/settings_map.h"
#include "ui/practice/practice_window.h"
#include "ui/shell/display_size.h"
#include "ui/shell/message_boxes.h"

namespace {
const QString OfferCaption = QStringLiteral("画面の大きさ");
const QString OfferText = QStringLiteral(
    "この画面には、ピコラムを２倍の大きさで出せます。\n"
    "２倍の大きさにしますか？\n\n"
    "あとからでも「情報」の「表示」で変えられます。\n"
    "練習の前に Ctrl キーを押しながら ＋ で大きく、－ で小さくもなります。");
constexpr int LargerSize = 200;
}  // namespace

QList<int> PracticeWindow::offeredSizes() const {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return DisplaySize::fittingOn(screen(), frame, DisplaySize::inUse());
}

void PracticeWindow::chooseSize(int percent) {
    // Never in the middle of a drill, and never a size the screen has no room for.
    if (!session_->waitingForStart() || !offeredSizes().contains(percent)) return;
    SettingsMap& settings = session_->settings();
    // Kept first: a write that fails is told, and the window stays as it is. The size in
    // use may be one a smaller screen fell back to: choosing it keeps it.
    if (settings.displaySize() != percent) settings.saveDisplaySize(percent);
    if (percent != DisplaySize::inUse()) DisplaySize::restartAt(*this, percent);
}

void PracticeWindow::changeSize(int direction) {
    chooseSize(DisplaySize::step(DisplaySize::inUse(), direction, offeredSizes()));
}

void PracticeWindow::offerLargerSize() {
    SettingsMap& settings = session_->settings();
    if (settings.largerSizeOffered() || DisplaySize::inUse() != 100 || settings.displaySize() != 100 ||
        !offeredSizes().contains(LargerSize))
        return;
    // Asked once: where the answer cannot be kept, it is not asked at all.
    try {
        settings.saveLargerSizeOffered();
    } catch (const PicoError&) {
        return;
    }
    const bool larger = boxes().question(this, OfferCaption, OfferText);
    takeKeyboardFocus();
    if (larger) chooseSize(LargerSize);
}
