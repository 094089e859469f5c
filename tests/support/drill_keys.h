#pragma once
// Helpers shared by the drill and typing tests: opening the window at a level and
// mode, writing question files, and typing what the window expects.
#include <QByteArray>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include "ui/practice/practice_window.h"
#include "expected_key.h"
#include "test_files.h"
#include "test_support.h"

namespace drill {

// The window as it opens with [Level] Mode and [Key] Mode (and Romaji) as given.
inline std::unique_ptr<PracticeWindow> openAt(const TempProgramDir& dir, int levelIndex, InputMode mode,
                                              const QByteArray& more = {}) {
    dir.writeSettings(settingsFile(levelIndex, mode, more));
    return showForm();
}

// The only question file of the mode, abc1.txt or kana1.txt (romaji asks kana1.txt too),
// holding these lines.
inline void writeWordFile(const TempProgramDir& dir, InputMode mode, const QString& lines) {
    dir.writeProgramFile(
        mode == InputMode::Alphanumeric ? QStringLiteral("abc1.txt") : QStringLiteral("kana1.txt"),
        sjis(lines));
}

// Keys typed one after another, as a person types a romaji spelling.
inline void typeKeys(PracticeWindow& form, QStringView keys) {
    for (QChar c : keys)
        typeKey(form, c.toUpper().unicode(), QString(c));
}

// The Qt key of an ASCII key character (Qt numbers these keys by their upper-case code).
inline int qtKeyFor(QChar c) { return c.toUpper().unicode(); }

inline void typeChar(PracticeWindow& form, QChar c, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    typeKey(form, qtKeyFor(c), QString(c), mods);
}

// Space pressed and released: the start in the idle state, the hint in a drill.
inline void space(PracticeWindow& form) { typeKey(form, Qt::Key_Space, QStringLiteral(" ")); }

// A key typed with Shift as a person does it: Shift down, the key, Shift up.
inline void typeShifted(PracticeWindow& form, QChar key, Qt::KeyboardModifiers extra = Qt::NoModifier) {
    const Qt::KeyboardModifiers mods = Qt::ShiftModifier | extra;
    pressKey(form, Qt::Key_Shift, QString(), mods);
    typeKey(form, qtKeyFor(key), QString(key.toUpper()), mods);
    releaseKey(form, Qt::Key_Shift, extra);
}

// Types the key the window shows it waits for, with Shift where the key needs it; the
// yen and ro keys, which type the same character, by their keycodes.
inline void typeExpected(PracticeWindow& form) {
    const ExpectedKey e = expectedKey(form.session().display());
    QVERIFY2(e.key, "no key asked");
    if (e.key->vk == Vk::Yen || e.key->vk == Vk::Ro) {
        typeKeyWithKeycode(form, e.key->xKeycode, Qt::Key_Backslash, QStringLiteral("\\"),
                           e.shift ? Qt::ShiftModifier : Qt::NoModifier);
        return;
    }
    if (e.shift)
        typeShifted(form, QChar(e.key->alphanumeric));
    else
        typeChar(form, e.ch);
}

// The question line as drawn, the 16 slots run together; an empty slot reads as
// `empty` (nothing by default), for a test that checks where the text sits.
inline QString lineText(const PracticeWindow& form, QStringView empty = {}) {
    QString text;
    for (int slot = 1; slot <= 16; ++slot) {
        const QString shown = ui(form).WL[slot]->text();
        text += shown.isEmpty() ? empty.toString() : shown;
    }
    return text;
}

// Every command button can be pressed.
inline bool buttonsEnabled(const PracticeWindow& form) {
    for (QWidget* b : form.commandButtons())
        if (!b->isEnabled()) return false;
    return true;
}

// The slot a person sees being typed: the aqua one; 0 for none.
inline int typingSlot(const PracticeWindow& form) {
    for (int slot = 1; slot <= 16; ++slot)
        if (slotColor(form, slot) == QColor(0, 255, 255)) return slot;
    return 0;
}

inline void tickEndTimer(PracticeWindow& form, int ticks) {
    for (int i = 0; i < ticks; ++i)
        form.session().resultTick();
}

inline void snapshot(QWidget& widget, const QString& name) {
    const QByteArray dir = qgetenv("PICORAM_SNAPSHOT_DIR");
    if (dir.isEmpty()) return;
    const QString path = QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png");
    QVERIFY2(widget.grab().save(path), qPrintable(path));
}

}  // namespace drill
