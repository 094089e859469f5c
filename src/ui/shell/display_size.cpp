#include "ui/shell/display_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "core/settings/program_settings.h"

namespace {
// Handed from a start to the one it makes: the size to start at (not kept: the one a
// screen too small for the kept size falls back to) and the window's place.
constexpr const char* SizeVariable = "PICORAM_START_SIZE";
constexpr const char* PlaceVariable = "PICORAM_START_PLACE";
constexpr const char* ScaleVariable = "QT_SCALE_FACTOR";

int sizeInUse = 100;
QByteArray userScale;  // QT_SCALE_FACTOR as the user set it, null when unset
bool userScaleRead = false;
int restartSize = 0;
QString restartPlace;
QString placeGiven;  // from the start before, for the first window shown

QString takeVariable(const char* name) {
    const QString value = qEnvironmentVariable(name);
    qunsetenv(name);
    return value;
}

QScreen* screenNamed(const QString& name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name) return s;
    return nullptr;
}

// The window's frame as the platform knows it; none before it is mapped.
QMargins frameOf(const QWidget& window) {
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}
}  // namespace

namespace DisplaySize {

int fromStored(int percent) {
    return std::find(Choices.begin(), Choices.end(), percent) != Choices.end() ? percent : 100;
}

bool fits(int percent, QSize window, QSize available) {
    // The frame is drawn by the window manager, the same at every size: only the inside grows.
    const QSize frame = window - PracticeWindowSize;
    const QSize grown = PracticeWindowSize * (percent / 100.0) + frame;
    return grown.width() <= available.width() && grown.height() <= available.height();
}

QList<int> fitting(QSize window, QSize available) {
    QList<int> out;
    for (int percent : Choices)
        if (percent == 100 || fits(percent, window, available)) out << percent;
    return out;
}

int step(int current, int direction, const QList<int>& offered) {
    if (direction > 0) {
        for (int percent : offered)
            if (percent > current) return percent;
    } else if (direction < 0) {
        for (auto it = offered.rbegin(); it != offered.rend(); ++it)
            if (*it < current) return *it;
    }
    return current;
}

QList<int> fittingOn(const QScreen* screen, QMargins frame, int percent) {
    if (!screen) return {100};
    const qreal toBase = percent / 100.0;
    // The frame's pixels do not grow with the size: Qt gives them in the process's pixels.
    const QSize window = PracticeWindowSize + QSize(qRound((frame.left() + frame.right()) * toBase),
                                                    qRound((frame.top() + frame.bottom()) * toBase));
    const QSize available = screen->availableGeometry().size() * toBase;
    return fitting(window, available);
}

int applyBeforeApplication() {
    if (!userScaleRead) {
        userScale = qgetenv(ScaleVariable);
        userScaleRead = true;
    }
    placeGiven = takeVariable(PlaceVariable);
    const QString given = takeVariable(SizeVariable);
    bool numeric = false;
    int percent = given.toInt(&numeric);
    if (!numeric) {
        ProgramSettings settings;
        percent = settings.map().displaySize();
    }
    sizeInUse = fromStored(percent);
    if (sizeInUse == 100) return sizeInUse;
    bool set = false;
    const double user = userScale.toDouble(&set);
    const double factor = (set && user > 0 ? user : 1.0) * sizeInUse / 100.0;
    qputenv(ScaleVariable, QByteArray::number(factor, 'g', 6));
    return sizeInUse;
}

void restoreEnvironment() {
    if (!userScaleRead || sizeInUse == 100) return;
    if (userScale.isNull())
        qunsetenv(ScaleVariable);
    else
        qputenv(ScaleVariable, userScale);
}

int inUse() { return sizeInUse; }

std::function<void(QWidget&, int)>& restartHookForTesting() {
    static std::function<void(QWidget&, int)> hook;
    return hook;
}

void restartAt(QWidget& window, int percent) {
    if (auto& hook = restartHookForTesting()) return hook(window, percent);
    // The window's centre as a share of its screen: the same place whatever the size.
    if (QScreen* screen = window.screen()) {
        const QRect area = screen->geometry();
        const QPointF centre = QRectF(window.frameGeometry()).center();
        restartPlace = QStringLiteral("%1,%2,%3")
                           .arg((centre.x() - area.x()) / area.width(), 0, 'f', 4)
                           .arg((centre.y() - area.y()) / area.height(), 0, 'f', 4)
                           .arg(screen->name());
    }
    restartSize = percent;
    window.close();
}

void askRestart(int percent) { restartSize = percent; }

int restartAsked() { return restartSize; }

QStringList restartEnvironment() {
    QStringList env;
    env << QStringLiteral("%1=%2").arg(QLatin1String(SizeVariable)).arg(restartSize);
    if (!restartPlace.isEmpty())
        env << QStringLiteral("%1=%2").arg(QLatin1String(PlaceVariable), restartPlace);
    return env;
}

void placeOnScreen(QWidget& window) {
    const QString given = std::exchange(placeGiven, QString());
    const QStringList parts = given.split(QLatin1Char(','));
    QScreen* screen = parts.size() >= 3 ? screenNamed(parts.mid(2).join(QLatin1Char(','))) : nullptr;
    if (!screen) screen = window.screen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize whole = window.size().grownBy(frameOf(window));
    QPoint topLeft(area.x() + (area.width() - whole.width()) / 2,
                   area.y() + (area.height() - whole.height()) / 2);
    bool xOk = false, yOk = false;
    const double fx = parts.value(0).toDouble(&xOk), fy = parts.value(1).toDouble(&yOk);
    if (xOk && yOk && parts.size() >= 3)
        topLeft = QPoint(area.x() + qRound(fx * area.width()) - whole.width() / 2,
                         area.y() + qRound(fy * area.height()) - whole.height() / 2);
    // Kept on the free area, off the panels, wherever it fits there.
    const QRect free = screen->availableGeometry();
    if (whole.width() <= free.width())
        topLeft.setX(std::clamp(topLeft.x(), free.left(), free.right() + 1 - whole.width()));
    if (whole.height() <= free.height())
        topLeft.setY(std::clamp(topLeft.y(), free.top(), free.bottom() + 1 - whole.height()));
    window.move(topLeft);
}

}  // namespace DisplaySize
