/*
 * Collects the practice window's labels, buttons, boxes, lamps and timers into one struct of typed
 * pointers by looking each up under its object name. Nothing is cached, so every call searches the
 * window again. The pointers are borrowed from the window and must not be used after it is gone.
 */
#include "form_view.h"

#include <QTimer>
#include <QtTest>

#include "core/settings/ini_file.h"

namespace {
// The search covers all descendants and needs both name and type to match, a subclass of T
// included. A control of another type under the right name therefore counts as missing, and qFatal
// ends the whole test program rather than one test.
template <class T>
T* find(const QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (!found) qFatal("no control named %s", qPrintable(name));
    return found;
}
}  // namespace

// The plain pointers in FormView have no default value, so a field added there must also be filled
// here or it holds garbage.
FormView ui(const PracticeWindow& form) {
    FormView v;
    auto label = [&](const QString& name) { return find<QLabel>(form, name); };
    v.MainImage2 = label("MainImage2");
    v.MainImage = label("MainImage");
    v.HandHidariImage = label("HandHidariImage");
    v.HandMigiImage = label("HandMigiImage");
    for (int i = 1; i <= 5; ++i) {
        v.HidariYubi[std::size_t(i)] = label(QStringLiteral("HidariYubi_%1").arg(i));
        v.MigiYubi[std::size_t(i)] = label(QStringLiteral("MigiYubi_%1").arg(i));
    }
    v.MaruImage = label("MaruImage");
    v.MaruImage2 = label("MaruImage2");
    v.TimeLabel = label("TimeLabel");
    // The object name differs from the field name here, as it does for LevelBox, SiroutoAbcBox and
    // LevelRule.
    v.SiroutoKanaBox = find<QGroupBox>(form, "GroupBox4");
    v.MainPanel = find<QFrame>(form, "MainPanel");
    v.LevelBox = find<QGroupBox>(form, "GroupBox2");
    v.CloseBtn = find<QPushButton>(form, "CloseBtn");
    v.SiroutoAbcBox = find<QGroupBox>(form, "GroupBox3");
    v.HelpBtn = find<QPushButton>(form, "HelpBtn");
    v.RestartBtn = find<QPushButton>(form, "RestartBtn");
    // These names are padded to two digits, so slot 7 is WL_07; the other numbered names are not.
    for (int n = 1; n <= 16; ++n)
        v.WL[std::size_t(n)] = label(QStringLiteral("WL_%1").arg(n, 2, 10, QLatin1Char('0')));
    v.MatigaeLabel = label("MatigaeLabel");
    v.LevelRule = find<QFrame>(form, "Bevel1");
    v.LED1 = find<Lamp>(form, "LED1");
    v.LED2 = find<Lamp>(form, "LED2");
    v.LED3 = find<Lamp>(form, "LED3");
    v.RomaBtn = find<QToolButton>(form, "RomaBtn");
    v.KanaBtn = find<QToolButton>(form, "KanaBtn");
    v.RomaBtnP = find<QPushButton>(form, "RomaBtnP");
    v.KanaBtnP = find<QPushButton>(form, "KanaBtnP");
    v.RomajiBtn = find<QToolButton>(form, "RomajiBtn");
    v.RomajiBtnP = find<QPushButton>(form, "RomajiBtnP");
    v.RomajiGuide = label("RomajiGuide");
    for (int i = 1; i <= 4; ++i) {
        v.LevelPanel[std::size_t(i)] = find<QFrame>(form, QStringLiteral("LevelPanel%1").arg(i));
        v.LevelLabel[std::size_t(i)] = label(QStringLiteral("LevelLabel%1").arg(i));
    }
    v.KirikaeBtn = find<QPushButton>(form, "KirikaeBtn");
    v.MondaiKazuLabel = label("MondaiKazuLabel");
    v.KazuLabel = label("KazuLabel");
    v.MissLabel = label("MissLabel");
    v.BatuLabel = label("BatuLabel");
    v.MokuhyouLabel = label("MokuhyouLabel");
    for (int i = 1; i <= 3; ++i) {
        v.RL[std::size_t(i)] = label(QStringLiteral("RL%1").arg(i));
        v.RankLabel[std::size_t(i)] = label(QStringLiteral("RankLabel%1").arg(i));
    }
    // Timers are not widgets, which is why find takes a QObject parent.
    v.SeikaiTimer = find<QTimer>(form, "SeikaiTimer");
    v.EndTimer = find<QTimer>(form, "EndTimer");
    v.TypeTimer = find<QTimer>(form, "TypeTimer");
    v.HintTimer = find<QTimer>(form, "HintTimer");
    return v;
}
