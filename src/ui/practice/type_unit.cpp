#include "ui/practice/type_unit.h"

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

#include "core/settings/ini_gt.h"
#include "core/settings/settings_map.h"
#include "ui/shell/fonts.h"
#include "ui/shell/key_event.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/pico_application.h"
#include "ui/shell/x11_keyboard.h"

TTypeForm::TTypeForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TypeForm"));
    Fonts::install();
    // A drill starts when Space comes up: only a real release may count as that.
    askDetectableAutoRepeat();
    buildControls();

    IniGT = new TIniGT(this);
    IniGT->setObjectName(QStringLiteral("IniGT"));
    IniGT->setDefaultDir(ddApplication);
    IniGT->setFence(fnParenthesis);
    IniGT->Loaded();

    Settings = std::make_unique<SettingsMap>(*IniGT);
    session_ = new DrillSession(*Settings, this);
    session_->setObjectName(QStringLiteral("DrillSession"));
    connect(session_, &DrillSession::changed, this, &TTypeForm::render);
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
}

TTypeForm::~TTypeForm() = default;

QList<QWidget*> TTypeForm::commandButtons() const {
    return {RomaBtn, KanaBtn, RomajiBtn, RomaBtnP, KanaBtnP, RomajiBtnP, KirikaeBtn, RestartBtn, HelpBtn};
}

MessageBoxes& TTypeForm::boxes() const { return MessageBoxes::current(); }

// ---- lifecycle

void TTypeForm::FormShow() {
    MainImage2->move(MainImage->pos());
    session_->FormShow();
    MainPanel->setFocus();
}

void TTypeForm::FormClose() { session_->FormClose(); }

void TTypeForm::takeKeyboardFocus() {
    activateWindow();
    MainPanel->setFocus();
}

// ---- buttons: each ends with the focus on MainPanel, so Space never clicks one

void TTypeForm::RomaBtnClick() {
    session_->selectMode(TInputMode::Roma);
    MainPanel->setFocus();
}

void TTypeForm::KanaBtnClick() {
    session_->selectMode(TInputMode::Kana);
    MainPanel->setFocus();
}

void TTypeForm::RomajiBtnClick() {
    session_->selectMode(TInputMode::Romaji);
    MainPanel->setFocus();
}

// The ".." buttons are outside the speed buttons' group, so they set every state.
void TTypeForm::RomaBtnPClick() {
    RomaBtn->setChecked(true);
    KanaBtn->setChecked(false);
    RomajiBtn->setChecked(false);
    RomaBtnClick();
}

void TTypeForm::KanaBtnPClick() {
    KanaBtn->setChecked(true);
    RomaBtn->setChecked(false);
    RomajiBtn->setChecked(false);
    KanaBtnClick();
}

void TTypeForm::RomajiBtnPClick() {
    RomajiBtn->setChecked(true);
    RomaBtn->setChecked(false);
    KanaBtn->setChecked(false);
    RomajiBtnClick();
}

void TTypeForm::KirikaeBtnClick() {
    session_->KirikaeBtnClick();
    MainPanel->setFocus();
}

void TTypeForm::RestartBtnClick() {
    session_->RestartBtnClick();
    MainPanel->setFocus();
}

// ---- events

void TTypeForm::showEvent(QShowEvent* event) {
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
        runHandler([this] { FormShow(); });
        // Without a window manager nobody gives a new window the keyboard: take it.
        QTimer::singleShot(0, this, &TTypeForm::takeKeyboardFocus);
    }
    QWidget::showEvent(event);
}

void TTypeForm::closeEvent(QCloseEvent* event) {
    // A failed write is reported, yet the window still closes: a beginner must
    // never be trapped in a window that refuses to go away.
    if (!closed_) {
        closed_ = true;
        runHandler([this] { FormClose(); });
    }
    event->accept();
}

void TTypeForm::keyPressEvent(QKeyEvent* event) {
    const KeyStroke k = translateKeyEvent(*event);
    runHandler([&] { session_->keyPressed(k); });
    event->accept();
}

void TTypeForm::keyReleaseEvent(QKeyEvent* event) {
    const KeyStroke k = translateKeyEvent(*event);
    runHandler([&] { session_->keyReleased(k); });
    event->accept();
}

bool TTypeForm::eventFilter(QObject* watched, QEvent* event) {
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
            FormMouseDown(w, static_cast<QMouseEvent*>(event));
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

void TTypeForm::FormMouseDown(QWidget* control, QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || event->button() != Qt::LeftButton) return;
    QWindow* window = windowHandle();
    if (window && window->startSystemMove()) return;
    // Without a window manager to help, follow the mouse ourselves.
    dragging_ = control;
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void TTypeForm::dragMove(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        dragging_ = nullptr;
        return;
    }
    move(event->globalPosition().toPoint() - dragOffset_);
}
