/*
 * Stands in for a learner and their machine so UI tests run unattended. RecordingBoxes takes over
 * the program's message boxes, TempProgramDir points process-wide paths at a throwaway tree, and
 * the key functions deliver synthetic events to whatever holds the focus. A test sets up the
 * folder before it calls showForm, then types. The folder and the boxes change global state and
 * undo it in their destructors, so they must outlive the window that uses them.
 */
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "core/settings/platform.h"
#include "ui/practice/practice_window.h"
#include "ui/record/record_window.h"
#include "test_files.h"

namespace {
// The record module of this build, wherever a test puts the program file; the one a
// test links is the same file, so it is loaded once.
const bool recordModuleOfThisBuild = [] {
    // Runs as a static initializer, before main, so no test has to ask for it; the constant exists
    // only to carry the call.
    RecordWindow::setModuleDirForTesting(QStringLiteral(PICORAM_BINARY_DIR));
    return true;
}();
}  // namespace

// Registration does not nest: the destructor sets null rather than an earlier recorder, so keep
// one alive at a time.
RecordingBoxes::RecordingBoxes() { MessageBoxes::setCurrent(this); }
RecordingBoxes::~RecordingBoxes() { MessageBoxes::setCurrent(nullptr); }

void RecordingBoxes::information(QWidget*, const QString& text) {
    boxes << Box{Information, QStringLiteral("情報"), text};
    // The box is already in the list when the callback runs. Its reference points into that list,
    // so it must not be used after another box is recorded.
    if (onShow) onShow(boxes.back());
}
void RecordingBoxes::warning(QWidget*, const QString& caption, const QString& text) {
    boxes << Box{Warning, caption, text};
    if (onShow) onShow(boxes.back());
}
void RecordingBoxes::error(QWidget*, const QString& caption, const QString& text) {
    boxes << Box{Error, caption, text};
    if (onShow) onShow(boxes.back());
}
bool RecordingBoxes::question(QWidget*, const QString& caption, const QString& text) {
    boxes << Box{Question, caption, text};
    if (onShow) onShow(boxes.back());
    // Read after onShow, so the callback can still choose the answer to this very question.
    return answer;
}
QStringList RecordingBoxes::texts() const {
    QStringList t;
    for (const Box& b : boxes)
        t << b.text;
    return t;
}

TempProgramDir::TempProgramDir() : oldCwd_(QDir::currentPath()) {
    Q_ASSERT(dir_.isValid());
    QDir(dir_.path()).mkpath(QStringLiteral("program"));
    QDir(dir_.path()).mkpath(QStringLiteral("work"));
    // Only the path is set; no program file is created there.
    Platform::setProgramFilePathForTesting(programDir() + QStringLiteral("/picoram"));
    QDir::setCurrent(workDir());
    // The learner's record goes here too, never into the real home.
    oldDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
}

// The body runs before dir_ is destroyed, so the process has left the tree by the time it is
// removed. A null saved value means the variable was unset, which differs from set but empty.
TempProgramDir::~TempProgramDir() {
    QDir::setCurrent(oldCwd_);
    Platform::setProgramFilePathForTesting(QString());
    if (oldDataHome_.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome_);
}

QString TempProgramDir::dataHome() const { return dir_.path() + QStringLiteral("/data"); }
QString TempProgramDir::recordPath() const { return dataHome() + QStringLiteral("/picoram/record.sqlite"); }

QString TempProgramDir::programDir() const { return dir_.path() + QStringLiteral("/program"); }
QString TempProgramDir::workDir() const { return dir_.path() + QStringLiteral("/work"); }
QString TempProgramDir::settingsPath() const { return programDir() + QStringLiteral("/Picoram.ini"); }

QByteArray TempProgramDir::settings() const {
    QFile f(settingsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempProgramDir::writeSettings(const QByteArray& bytes) const { writeBytes(settingsPath(), bytes); }
void TempProgramDir::writeProgramFile(const QString& name, const QByteArray& bytes) const {
    writeBytes(programDir() + QLatin1Char('/') + name, bytes);
}
void TempProgramDir::writeWorkFile(const QString& name, const QByteArray& bytes) const {
    writeBytes(workDir() + QLatin1Char('/') + name, bytes);
}

std::unique_ptr<PracticeWindow> showForm() {
    auto form = std::make_unique<PracticeWindow>();
    form->show();
    form->activateWindow();
    // A timeout here or below only warns; the form is still returned.
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("practice window did not become active");
    if (!QTest::qWaitFor([&] { return ui(*form).MainPanel->hasFocus(); }, 2000))
        qWarning("MainPanel did not get the focus");
    return form;
}

// Looked up afresh for each event: if a press moves the focus, the release goes to the new widget.
static QWidget* keyTarget(PracticeWindow& form) {
    QWidget* w = QApplication::focusWidget();
    return w ? w : static_cast<QWidget*>(&form);
}

void pressKey(PracticeWindow& form, int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
    QKeyEvent e(QEvent::KeyPress, qtKey, mods, text);
    // sendEvent is synchronous, so the handlers have finished on return and the event can live on
    // the stack.
    QApplication::sendEvent(keyTarget(form), &e);
}

void releaseKey(PracticeWindow& form, int qtKey, Qt::KeyboardModifiers mods) {
    QKeyEvent e(QEvent::KeyRelease, qtKey, mods);
    QApplication::sendEvent(keyTarget(form), &e);
}

void typeKey(PracticeWindow& form, int qtKey, const QString& text, Qt::KeyboardModifiers mods) {
    pressKey(form, qtKey, text, mods);
    releaseKey(form, qtKey, mods);
}

void typeKeyWithKeycode(PracticeWindow& form, quint32 xKeycode, int qtKey, const QString& text,
                        Qt::KeyboardModifiers mods) {
    // The keycode travels as the native scan code, which pressKey leaves at 0.
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, xKeycode, 0, 0, text);
    QApplication::sendEvent(keyTarget(form), &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, xKeycode, 0, 0, text);
    QApplication::sendEvent(keyTarget(form), &release);
}

QColor slotColor(const PracticeWindow& form, int slot) {
    // Reads the palette, not painted pixels, so no repaint is needed; slot is not range-checked.
    return ui(form).WL[slot]->palette().color(QPalette::WindowText);
}
