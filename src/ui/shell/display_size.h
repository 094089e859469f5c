#pragma once
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class QScreen;
class QWidget;
class SettingsMap;

// The size of every window, as the learner chooses it: Qt's scale factor for the whole
// process, set before the application object is made (Qt reads it only then). A change
// is kept in the settings file and takes effect through a restart the program does
// itself, which puts the window back where it was on the screen.
namespace DisplaySize {
// The sizes offered, in percent of the windows' own size.
inline constexpr std::array<int, 4> Choices{100, 125, 150, 200};
// The practice window's inside at 100 %, with the strip of buttons below its first face.
inline constexpr QSize PracticeWindowSize{575, 414};

// A stored size as one of the choices: anything else is 100.
int fromStored(int percent);

// Whether the practice window at `percent` fits the screen's free area. Both are in the
// pixels of a start at 100 %: `window` is the window with its frame at 100 %.
bool fits(int percent, QSize window, QSize available);
// The choices that fit, smallest first; 100 always.
QList<int> fitting(QSize window, QSize available);
// The next choice up (direction > 0) or down from `current` among `offered`; `current`
// when there is none.
int step(int current, int direction, const QList<int>& offered);
// What fits on `screen` for a process at `inUse` percent whose practice window has the
// frame `frame` (both as Qt gives them, in that process's pixels).
QList<int> fittingOn(const QScreen* screen, QMargins frame, int inUse);

// ---- the process

// Before the application object: the size to start at (the one kept in the settings file,
// or the one a restart passed on) multiplied into any QT_SCALE_FACTOR the user set.
// Returns that size.
int applyBeforeApplication();
// After it is made: the user's own QT_SCALE_FACTOR back in the environment, so a browser
// or a new start of the program sees what the user set, not the product.
void restoreEnvironment();
// The size this process runs at; 100 where applyBeforeApplication never ran (tests, tools).
int inUse();

// Starts the program again at `percent` once `window` has closed: the window is closed
// the way 終わり closes it (its settings written first), and the place it had on the
// screen goes to the new start. A test's hook takes the request instead.
void restartAt(QWidget& window, int percent);
std::function<void(QWidget&, int)>& restartHookForTesting();
// A restart at `percent` without a window to place (the kept size did not fit the screen).
void askRestart(int percent);
// Once the event loop has ended: the size asked for, 0 when no restart was asked.
int restartAsked();
// The environment entries the new start needs: the size it starts at and the window's
// place ("NAME=value").
QStringList restartEnvironment();

// A window shown at a start: where the start before a restart had it (its centre at the
// same place of the same screen), else centred on its screen; kept on the screen's free
// area wherever it fits there.
void placeOnScreen(QWidget& window);
}  // namespace DisplaySize
