/*
 * Runs sentence drills for one input mode in a fixed-size dialog. Keys pass from the event filter
 * through keys_ to the runner, and the runner's changed signal brings render(), which refreshes
 * the controls from the runner's display and length_. chooseLength() works only while the runner
 * is idle and changes the drill, the best results and the controls together. The constructor
 * builds the controls before it connects the runner's signals, and chooses the length last.
 * Closing goes through reject(), which refuses while results are being told and drops an
 * unfinished drill.
 */
#include "ui/sentence/sentence_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

#include "core/drill/drill_measures.h"
#include "core/drill/spoken_display.h"
#include "core/drill/time_text.h"
#include "core/keyboard/input_modes.h"
#include "core/plans/drill_catalogue.h"
#include "core/settings/settings_map.h"
#include "ui/pictures/pictures.h"
#include "ui/sentence/sentence_view.h"
#include "ui/shell/fonts.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/pico_application.h"
#include "ui/widgets/picture_label.h"
#include "ui/shell/modal_hook.h"

namespace {
constexpr int Width = 600;
// Under 540 high with its title bar: a 1920 x 1080 screen at 2x has 960 x 540.
constexpr int Height = 498;
// The targets a learner is held to, in characters a minute.
constexpr int PrimaryTarget = 40;
constexpr int JuniorHighTarget = 60;

QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// The higher target is tried first: 45 misses 60 but meets 40, and is told so with the next goal
// beside it; 39 meets neither and is shown both as goals.
QString targetsText(int perMinute) {
    if (perMinute >= JuniorHighTarget)
        return QStringLiteral("中学校の目標 %1 にとどいています").arg(JuniorHighTarget);
    if (perMinute >= PrimaryTarget)
        return QStringLiteral("小学校の目標 %1 にとどいています（中学校は %2）")
            .arg(PrimaryTarget)
            .arg(JuniorHighTarget);
    return QStringLiteral("目標：小学校 %1・中学校 %2").arg(PrimaryTarget).arg(JuniorHighTarget);
}
}  // namespace

SentenceWindow::SentenceWindow(SettingsMap& settings, InputMode mode, QWidget* owner)
    : QDialog(owner), settings_(settings), mode_(mode), standing_(settings) {
    setObjectName(QStringLiteral("SentenceForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("文章練習 --- ") + modeInfo(mode).inputName() + QStringLiteral(" ---"));
    setWindowIcon(Pictures::programIcon());
    setFont(Fonts::gothic(12));
    // Keys are the drill's: the learner's input method must not take them.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setFixedSize(Width, Height);

    runner_ = new DrillRunner(standing_, this);
    runner_->setObjectName(QStringLiteral("SentenceRunner"));
    runner_->setJudgeOptions({settings.romajiPreferences()});
    // Before the connections below, because render() writes to the labels without checking them
    // for null.
    buildControls();
    connect(runner_, &DrillRunner::changed, this, &SentenceWindow::render);
    connect(runner_, &DrillRunner::message, this,
            [this](const QString& text) { MessageBoxes::current().information(this, text); });
    connect(runner_, &DrillRunner::writeFailed, this, [](const QString& text) { reportHandlerError(text); });
    connect(runner_, &DrillRunner::drillFinished, this, [this](const DrillResult& result) {
        showBest();
        emit drillFinished(result);
    });
    // The window filters its own events, so that keys reach eventFilter() before QWidget::event()
    // can take Tab to move the focus.
    installEventFilter(this);
    runner_->windowShown();
    runner_->changeDisplay().mode = mode;
    // A saved index outside the list falls back to the first length; chooseLength() then sets the
    // idle drill and fills the controls.
    const int last = settings.sentenceLength();
    chooseLength(last >= 0 && last < int(sentenceLengths().size()) ? last : 0);
}

SentenceWindow::~SentenceWindow() {
    // Before the standing it ranks with, which goes before the window's children.
    delete runner_;
}

void SentenceWindow::buildControls() {
    ModeLabel = makeLabel(this, "ModeLabel", {10, 8, 200, 24}, modeInfo(mode_).inputName());
    ModeLabel->setFont(Fonts::gothic(14, true));
    makeLabel(this, "LengthCaption", {220, 8, 60, 24}, QStringLiteral("ながさ："));
    const std::span<const SentenceLength> lengths = sentenceLengths();
    for (std::size_t i = 0; i < LengthBtn.size() && i < lengths.size(); ++i) {
        auto* b = new QRadioButton(lengths[i].name, this);
        b->setObjectName(QStringLiteral("LengthBtn%1").arg(i));
        b->setGeometry(280 + int(i) * 62, 8, 60, 24);
        b->setFocusPolicy(Qt::NoFocus);  // Space must never click a button
        // clicked, unlike toggled, is not raised by the setChecked() calls in render(), so a
        // redraw does not choose a length.
        connect(b, &QRadioButton::clicked, this, [this, i] {
            runHandler([&] {
                chooseLength(int(i));
                // The next opening starts from it; written only when it changes.
                if (settings_.sentenceLength() != length_) settings_.saveSentenceLength(length_);
            });
        });
        LengthBtn[i] = b;
    }
    BestLabel = makeLabel(this, "BestLabel", {10, 36, 580, 20});

    View = new SentenceView(this);
    View->setGeometry(8, 60, 584, 196);
    // Made after View, so it is stacked above it and shows over its top right corner.
    MissMark = makeLabel(this, "MissMark", {530, 64, 56, 56}, QStringLiteral("×"));
    MissMark->setFont(Fonts::gothic(48, true));
    MissMark->setAlignment(Qt::AlignCenter);
    MissMark->setStyleSheet(QStringLiteral("color: red"));
    MissMark->hide();

    CountLabel = makeLabel(this, "CountLabel", {10, 262, 140, 22});
    MissLabel = makeLabel(this, "MissLabel", {150, 262, 100, 22});
    TimeLabel = makeLabel(this, "TimeLabel", {250, 262, 240, 22});
    for (QLabel* l : {CountLabel, MissLabel, TimeLabel})
        l->setFont(Fonts::gothic(14));
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(510, 260, 80, 26);
    CloseBtn->setFocusPolicy(Qt::NoFocus);
    CloseBtn->setAutoDefault(false);
    connect(CloseBtn, &QPushButton::clicked, this, &SentenceWindow::reject);
    MeasuresLabel = makeLabel(this, "MeasuresLabel", {10, 288, 580, 20});

    const bool kana = mode_ == InputMode::Kana;
    KeyboardImage =
        new PictureLabel(this, kana ? PictureLabel::Paint(&Pictures::keyboardKana) : &Pictures::keyboardAbc);
    KeyboardImage->setObjectName(QStringLiteral("KeyboardImage"));
    KeyboardImage->setGeometry(82, 310, 438, 168);
    KeyboardImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Children of the window, not of KeyboardImage: made after it so that they lie on top, and
    // placed by render() in window coordinates.
    Ring = new PictureLabel(this, &Pictures::ring);
    ShiftRing = new PictureLabel(this, &Pictures::ring);
    Ring->setObjectName(QStringLiteral("Ring"));
    ShiftRing->setObjectName(QStringLiteral("ShiftRing"));
    for (QLabel* r : {Ring, ShiftRing}) {
        r->resize(32, 32);
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        r->hide();
    }
    HintLabel = makeLabel(this, "HintLabel", {10, 476, 580, 20});
    HintLabel->setAlignment(Qt::AlignCenter);
}

std::function<void(SentenceWindow&)>& SentenceWindow::modalHookForTesting() {
    static std::function<void(SentenceWindow&)> hook;
    return hook;
}

int SentenceWindow::showModal() { return runModal(*this, modalHookForTesting()); }

// Refused while a drill runs, so the length cannot change under it. length_ is set first because
// showBest() and render() both use it as an index.
void SentenceWindow::chooseLength(int index) {
    if (!runner_->idle() || index < 0 || index >= int(sentenceLengths().size())) return;
    length_ = index;
    runner_->setIdleDrill(sentenceDrill(mode_, index));
    showBest();
    render();
}

void SentenceWindow::showBest() {
    // A place of 0 or less counts as not yet taken: {72, 0, 0} shows 72 for the first and -- for
    // the other two.
    const std::array<int, 3> best = standing_.best(sentenceDrillId(mode_, length_));
    QString text =
        QStringLiteral("ベスト（") + sentenceLengths()[std::size_t(length_)].name + QStringLiteral("）");
    for (std::size_t i = 0; i < best.size(); ++i)
        text += QStringLiteral("　%1位 ").arg(i + 1) +
                (best[i] > 0 ? QString::number(best[i]) + QStringLiteral(" 文字/分") : QStringLiteral("--"));
    BestLabel->setText(text);
}

QString SentenceWindow::measuresLine(const DrillMeasures& m) {
    // Rounded down, so 59.9 does not reach a target of 60; the 1e-9 lifts a rate like
    // 59.9999999999, short only by floating-point error, to 60. A negative rate becomes 0.
    const int perMinute = int(std::floor(qMax(0.0, m.charactersPerMinute) + 1e-9));
    return charactersPerMinuteText(m) + QStringLiteral("　") + keysPerSecondText(m) + QStringLiteral("　") +
           accuracyText(m) + QStringLiteral("　") + targetsText(perMinute);
}

void SentenceWindow::render() {
    const DrillDisplay& d = runner_->display();
    View->show(d);
    // A length may set a number of sentences, a number of seconds, or both. Where one is 0, its
    // label shows only the running value, with no limit after it. A limit of 90 seconds goes to
    // clock() as 1 and 30.
    const SentenceLength& length = sentenceLengths()[std::size_t(length_)];
    CountLabel->setText(length.sentences > 0
                            ? QStringLiteral("%1 / %2 文").arg(d.answered).arg(length.sentences)
                            : QStringLiteral("%1 文").arg(d.answered));
    MissLabel->setText(QStringLiteral("ミス %1").arg(d.misses));
    TimeLabel->setText(length.seconds > 0 ? d.time + QStringLiteral("　／ ") +
                                                TimeText::clock(length.seconds / 60, length.seconds % 60)
                                          : d.time);
    MissMark->setVisible(d.missMark);
    const bool idle = runner_->idle();
    // The marks follow length_, not the last click. Qt ignores setChecked(false) on the checked
    // button of an exclusive group, so it is the setChecked(true) for length_ that moves the mark.
    for (QRadioButton* b : LengthBtn) {
        if (!b) continue;
        b->setEnabled(idle);
        b->setChecked(b == LengthBtn[std::size_t(length_)]);
    }
    CloseBtn->setEnabled(d.commandsEnabled);
    // From the result sequence on, until the next drill: then they are the one before's.
    MeasuresLabel->setText(!d.measures ? QString()
                                       : (d.measuresBefore ? QStringLiteral("前回：") : QString()) +
                                             measuresLine(*d.measures));

    // The spot is measured from the picture's corner, the ring from the window's: with the picture
    // at (82, 310), a spot of (100, 50) puts the ring at (182, 360).
    if (d.ring) Ring->move(KeyboardImage->pos() + QPoint(d.spot.left, d.spot.top));
    Ring->setVisible(d.ring);
    if (d.shiftRing) ShiftRing->move(KeyboardImage->pos() + QPoint(d.shiftSpot.left, d.shiftSpot.top));
    ShiftRing->setVisible(d.shiftRing);
    // A hint is asked for only while a ring marks a key; with no ring, or an empty hint, the line
    // shows the display's note.
    const QString hint = d.ring ? speak(d).hint : QString();
    HintLabel->setText(hint.isEmpty() ? d.note : hint);
}

// ---- keys: all of them go to the runner, Tab and Esc too

void SentenceWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the window while it waits for Space; in a drill it is nothing.
    if (event->key() == Qt::Key_Escape && runner_->idle()) {
        reject();
        return;
    }
    // QDialog::keyPressEvent() is not called, so its own handling of Enter and Esc does not run;
    // in a drill both are keystrokes for the runner.
    const KeyStroke k = keys_.translate(*event);
    runHandler([&] { runner_->keyPressed(k); });
    event->accept();
}

void SentenceWindow::keyReleaseEvent(QKeyEvent* event) {
    const KeyStroke k = keys_.translate(*event);
    runHandler([&] { runner_->keyReleased(k); });
    event->accept();
}

// Returning true ends the event here; otherwise QDialog would go on to call keyPressEvent() or
// keyReleaseEvent() a second time for the same key.
bool SentenceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    if (watched == this && event->type() == QEvent::KeyRelease) {
        keyReleaseEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SentenceWindow::showEvent(QShowEvent* event) {
    // The timer fires from the event loop, after this show has been handled, and with the window
    // as its context it is dropped if the window goes first. The focus is given to the dialog
    // itself because eventFilter() takes only keys sent to it.
    QDialog::showEvent(event);
    // Without a window manager nobody gives a new window the keyboard: take it.
    QTimer::singleShot(0, this, [this] {
        activateWindow();
        setFocus();
    });
}

// Esc, CloseBtn and the title bar's close button, through QDialog::closeEvent(), arrive here, so
// this one check holds the window open for all three.
void SentenceWindow::reject() {
    // Never while the results are told: the best is about to be written.
    if (runner_->state() == DrillRunner::State::Finishing) return;
    // A drill left in the middle is not recorded.
    runner_->backToIdle();
    QDialog::reject();
}
