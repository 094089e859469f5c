#pragma once
// Shared by the benchmarks: a private program folder, the practice window opened at
// a level and mode, keys typed as a learner types them, and a reporter that prints
// each result as a ratio to its baseline from the same run.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/keyboard/vkeys.h"
#include "core/settings/platform.h"
#include "ui/practice/practice_window.h"
// The practice window's controls by name, and the key it asks for, as the tests see them.
#include "expected_key.h"
#include "form_view.h"

namespace bench {

// Program file, settings file and question files in a temporary folder, which is
// also the working folder.
class ProgramFolder {
public:
    ProgramFolder() {
        Platform::setProgramFilePathForTesting(dir_.path() + QStringLiteral("/picoram"));
        QDir::setCurrent(dir_.path());
    }
    QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }

private:
    QTemporaryDir dir_;
};

inline std::unique_ptr<PracticeWindow> openForm(const ProgramFolder& folder, int levelIndex, bool roma) {
    folder.write(QStringLiteral("Picoram.ini"), QStringLiteral("[Level]\nMode=%1\n[Key]\nMode=%2\n")
                                                    .arg(levelIndex + 1)
                                                    .arg(roma ? 1 : 0)
                                                    .toLatin1());
    auto form = std::make_unique<PracticeWindow>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) qFatal("the practice window did not become active");
    if (!QTest::qWaitFor([&] { return ui(*form).MainPanel->hasFocus(); }, 2000))
        qFatal("MainPanel did not get the focus");
    return form;
}

// xKeycode: the key's X keycode, where only it tells the key (0: none, as Qt's own
// test events have).
inline void sendKey(QEvent::Type type, int qtKey, const QString& text, Qt::KeyboardModifiers mods,
                    quint32 xKeycode = 0) {
    QWidget* target = QApplication::focusWidget();
    QKeyEvent e(type, qtKey, mods, xKeycode, 0, 0, text);
    QApplication::sendEvent(target, &e);
}

inline void typeKey(int qtKey, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier,
                    quint32 xKeycode = 0) {
    sendKey(QEvent::KeyPress, qtKey, text, mods, xKeycode);
    sendKey(QEvent::KeyRelease, qtKey, QString(), mods, xKeycode);
}

inline void space() { typeKey(Qt::Key_Space, QStringLiteral(" ")); }

// The key the window shows it waits for, as a learner reads it off the screen: what
// to type, and whether Shift is held with it. Read before a key's time starts: the
// reading is the learner's work, not the window's.
struct Stroke {
    int qtKey = 0;
    QString text;
    quint32 xKeycode = 0;  // the yen and ro keys type the same character: only this tells them
    bool shift = false;
};

inline Stroke expectedStroke(const PracticeWindow& form) {
    const drill::ExpectedKey e = drill::expectedKey(form.session().display());
    if (!e.key) qFatal("no key asked");
    Stroke s;
    s.shift = e.shift;
    const QChar c = e.shift ? QChar(e.key->alphanumeric).toUpper() : e.ch;
    s.qtKey = c.toUpper().unicode();
    s.text = QString(c);
    if (e.key->vk == Vk::Yen || e.key->vk == Vk::Ro) s.xKeycode = e.key->xKeycode;
    return s;
}

inline void type(const Stroke& s) {
    if (!s.shift) {
        typeKey(s.qtKey, s.text, Qt::NoModifier, s.xKeycode);
        return;
    }
    sendKey(QEvent::KeyPress, Qt::Key_Shift, QString(), Qt::ShiftModifier);
    typeKey(s.qtKey, s.text, Qt::ShiftModifier, s.xKeycode);
    sendKey(QEvent::KeyRelease, Qt::Key_Shift, QString(), Qt::NoModifier);
}

// Collects every run's time, then prints name, time and ratio to a named baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // pairs of (benchmark name, its baseline's name); arguments are matched
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : pairs_(std::move(pairs)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred)
                times_[shortName(r)] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s %12s %8s\n", "measured", "time", "baseline", "ratio");
        for (const auto& [name, base] : pairs_) {
            for (const auto& [run, t] : times_) {
                // "Load/10000" is compared with "Read/10000": the same argument.
                const std::string baseRun = base + run.substr(std::min(name.size(), run.size()));
                if (run.rfind(name, 0) != 0 || !times_.count(baseRun)) continue;
                const double b = times_.at(baseRun);
                std::printf("%-44s %10.2fus %10.2fus %7.1fx\n", run.c_str(), t * 1e6, b * 1e6, t / b);
            }
        }
        std::fflush(stdout);
    }

private:
    // The name without "/iterations:N" or "/manual_time": function, capture and argument.
    static std::string shortName(const Run& r) {
        return r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
    }
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> times_;  // seconds per iteration
};

}  // namespace bench
