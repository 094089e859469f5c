#include "ui/practice/practice_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "core/settings/program_settings.h"
#include "ui/shell/fonts.h"
#include "ui/shell/key_event.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/pico_application.h"
#include "ui/shell/x11_keyboard.h"

PracticeWindow::PracticeWindow(QWidget* parent)
    : PracticeWindow(std::make_unique<ProgramSettings>(), parent) {}

PracticeWindow::PracticeWindow(std::unique_ptr<ProgramSettings> own, QWidget* parent)
    : PracticeWindow(own->map(), parent) {
    ownSettings_ = std::move(own);
}

PracticeWindow::PracticeWindow(SettingsMap& settings, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TypeForm"));
    Fonts::install();
    // A drill starts when Space comes up: only a real release may count as that.
    askDetectableAutoRepeat();
    buildControls();
    nameControls();

    session_ = new DrillSession(settings, this);
    session_->setObjectName(QStringLiteral("DrillSession"));
    connect(session_, &DrillSession::changed, this, &PracticeWindow::render);
    // After a box the keyboard comes back here, also where no window manager gives it.
    connect(session_, &DrillSession::message, this, [this](const QString& text) {
        boxes().information(this, text);
        takeKeyboardFocus();
    });
    connect(session_, &DrillSession::writeFailed, this, [this](const QString& text) {
        reportHandlerError(text);
        takeKeyboardFocus();
    });
    connect(session_, &DrillSession::started, this, [this] { MainPanel->setFocus(); });
    setUpRecorder();
    setUpCourse();
    setUpSound();
}

PracticeWindow::~PracticeWindow() = default;

QList<QWidget*> PracticeWindow::commandButtons() const {
    return {RomaBtn, KanaBtn, RomajiBtn, RomaBtnP, KanaBtnP, RomajiBtnP, KirikaeBtn, RestartBtn, HelpBtn};
}

MessageBoxes& PracticeWindow::boxes() const { return MessageBoxes::current(); }

// ---- lifecycle

void PracticeWindow::showFirstTime() {
    MainImage2->move(MainImage->pos());
    session_->windowShown();
    MainPanel->setFocus();
}

void PracticeWindow::closeSession() { session_->windowClosing(); }

void PracticeWindow::takeKeyboardFocus() {
    activateWindow();
    MainPanel->setFocus();
}

// ---- buttons: each ends with the focus on MainPanel, so Space never clicks one

// The speed buttons and their ".." buttons alike; the display checks the mode's button.
void PracticeWindow::chooseMode(InputMode mode) {
    session_->selectMode(mode);
    MainPanel->setFocus();
}

void PracticeWindow::nextLevel() {
    session_->nextLevel();
    MainPanel->setFocus();
}

void PracticeWindow::restart() {
    session_->restart();
    MainPanel->setFocus();
}

// ---- events

void PracticeWindow::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        if (QScreen* screen = this->screen()) {
            // The frame as far as the platform knows it before the window is mapped.
            const QRect area = screen->geometry();
            const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
            const QSize whole = size().grownBy(frame);
            move(area.x() + (area.width() - whole.width()) / 2,
                 area.y() + (area.height() - whole.height()) / 2);
        }
        runHandler([this] { showFirstTime(); });
        // Without a window manager nobody gives a new window the keyboard: take it.
        QTimer::singleShot(0, this, &PracticeWindow::takeKeyboardFocus);
    }
    QWidget::showEvent(event);
}

void PracticeWindow::closeEvent(QCloseEvent* event) {
    // A failed write is reported, yet the window still closes: a beginner must
    // never be trapped in a window that refuses to go away.
    if (!closed_) {
        closed_ = true;
        runHandler([this] { closeSession(); });
    }
    event->accept();
}

void PracticeWindow::keyPressEvent(QKeyEvent* event) {
    const KeyStroke k = keys_.translate(*event);
    runHandler([&] { session_->keyPressed(k); });
    event->accept();
}

void PracticeWindow::keyReleaseEvent(QKeyEvent* event) {
    const KeyStroke k = keys_.translate(*event);
    runHandler([&] { session_->keyReleased(k); });
    event->accept();
}

bool PracticeWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            // The window sees every key before the control does (Tab included).
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::KeyRelease: keyReleaseEvent(static_cast<QKeyEvent*>(event)); return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (w == this && childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) return false;
            startDrag(w, static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            if (dragging_ == w) {
                dragMove(static_cast<QMouseEvent*>(event));
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (dragging_ == w && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                dragging_ = nullptr;
                return true;
            }
            return false;
        default: return false;
    }
}

void PracticeWindow::startDrag(QWidget* control, QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || event->button() != Qt::LeftButton) return;
    QWindow* window = windowHandle();
    if (window && window->startSystemMove()) return;
    // Without a window manager to help, follow the mouse ourselves.
    dragging_ = control;
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void PracticeWindow::dragMove(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        dragging_ = nullptr;
        return;
    }
    move(event->globalPosition().toPoint() - dragOffset_);
}
