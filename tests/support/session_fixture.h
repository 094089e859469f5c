#pragma once
// The drill session without a window, for the core tests: a program folder of its own,
// strokes as a platform delivers them, and the keys a learner types, read off the display.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/progress/drill_session.h"
#include "core/keyboard/jis_keyboard.h"
#include "core/settings/ini_file.h"
#include "core/settings/platform.h"
#include "core/settings/settings_map.h"
#include "expected_key.h"
#include "program_folder.h"
#include "test_files.h"

Q_DECLARE_METATYPE(InputMode)

namespace sessionfixture {

using drill::StartPrompt;

// A program folder in a temporary directory, also the working folder and the user's
// data folder (no question file from elsewhere is found), and the session shown in it.
struct Fixture {
    ProgramFolder folder;
    QTemporaryDir& dir = folder.dir;
    IniFile ini;
    SettingsMap settings{ini};
    std::unique_ptr<DrillSession> session;

    // As the window opens with this settings file; none at all when empty.
    explicit Fixture(const QByteArray& settingsBytes) {
        ini.setFileName(settingsPath());
        if (!settingsBytes.isEmpty()) writeSettings(settingsBytes);
        session = std::make_unique<DrillSession>(settings);
        session->windowShown();
    }
    Fixture(int level, InputMode mode, const QByteArray& more = {})
        : Fixture(settingsFile(level, mode, more)) {}
    ~Fixture() { session.reset(); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    QString settingsPath() const { return dir.filePath(QStringLiteral("Picoram.ini")); }
    void write(const QString& name, const QByteArray& bytes) const { writeBytes(dir.filePath(name), bytes); }
    void writeSettings(const QByteArray& bytes) const { write(QStringLiteral("Picoram.ini"), bytes); }
    QByteArray settingsBytes() const {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The only question file of the mode (romaji reads the kana one), one word a line.
    void writeWords(InputMode mode, const QString& lines) const {
        write(mode == InputMode::Alphanumeric ? QStringLiteral("abc1.txt") : QStringLiteral("kana1.txt"),
              sjis(lines));
    }
    DrillSession& s() { return *session; }
};

// One of the session's timers by its object name (SeikaiTimer, TypeTimer, EndTimer,
// HintTimer).
inline QTimer& timer(const DrillSession& s, const char* name) {
    auto* t = s.findChild<QTimer*>(QString::fromLatin1(name));
    if (!t) qFatal("the session has no timer %s", name);
    return *t;
}

// A key as the platform delivers it; a letter or digit names its key by its own code.
inline KeyStroke stroke(char16_t ch, ShiftState shift = 0, std::uint16_t vk = 0) {
    KeyStroke k;
    k.ch = QChar(ch);
    k.shift = shift;
    if (vk == 0) {
        const QChar up = QChar(ch).toUpper();
        vk = (up.unicode() >= 'A' && up.unicode() <= 'Z') || (up.unicode() >= '0' && up.unicode() <= '9')
                 ? up.unicode()
                 : 0;
    }
    k.vk = vk;
    return k;
}

inline KeyStroke shiftKey(bool down) {
    KeyStroke k;
    k.vk = Vk::Shift;
    k.shift = down ? ssShift : 0;
    k.shiftSide = down ? ShiftSide::Left : ShiftSide::None;
    return k;
}

// Pressed and released; the release carries no character.
inline void type(DrillSession& s, const KeyStroke& k) {
    s.keyPressed(k);
    KeyStroke up = k;
    up.ch = QChar();
    s.keyReleased(up);
}

inline void startWithSpace(DrillSession& s) { type(s, stroke(u' ', 0, Vk::Space)); }

// The key the display asks for, as a jp layout delivers it, Shift held where the key
// needs it; vk 0 when nothing is asked.
inline KeyStroke expectedStroke(const DrillDisplay& d) {
    const drill::ExpectedKey e = drill::expectedKey(d);
    KeyStroke k;
    if (!e.key) return k;
    k.vk = e.key->vk;
    k.key = e.key;
    k.shift = e.shift ? ssShift : 0;
    k.shiftSide = e.shift ? ShiftSide::Left : ShiftSide::None;
    k.ch = e.ch;
    // Shift+0 (を) has no sign on the cap; X's jp layout types a tilde there.
    if (k.ch.isNull() && e.shift) k.ch = QChar(u'~');
    return k;
}

// Types the key the display asks for as a learner does: Shift down, the key, Shift up.
inline void typeExpected(DrillSession& s) {
    const KeyStroke k = expectedStroke(s.display());
    QVERIFY2(k.key, "no key asked");
    if (k.shifted()) s.keyPressed(shiftKey(true));
    type(s, k);
    if (k.shifted()) s.keyReleased(shiftKey(false));
}

// Types what is asked until the drill finishes; false when it does not within `limit` keys.
inline bool typeToTheEnd(DrillSession& s, int limit = 1000) {
    for (int n = 0; n < limit && s.state() == DrillSession::State::Running; ++n)
        typeExpected(s);
    return s.state() == DrillSession::State::Finishing;
}

// The two ticks of the miss mark.
inline void letTheMarkGo(DrillSession& s) {
    s.missMarkTick();
    s.missMarkTick();
}

// The question line as the display holds it, the slots run together.
inline QString lineText(const DrillSession& s) {
    QString text;
    for (int n = 1; n <= 16; ++n)
        text += s.display().line[std::size_t(n)].text;
    return text;
}

}  // namespace sessionfixture
