// One draw per input: every key down or up, button and tick ends in at most one
// changed(), and in one exactly where what the window shows has changed; a message box
// shows over a display already drawn.
#include <QTest>
#include <functional>

#include "core/progress/drill_session.h"
#include "session_fixture.h"

using namespace sessionfixture;

namespace {

// What the window would have drawn: the display as it was at the last changed().
struct Window {
    int draws = 0;
    DrillDisplay drawn;
    QStringList boxesOverAStaleDisplay;

    Window(QObject* context, DrillSession& s) : drawn(s.display()) {
        QObject::connect(&s, &DrillSession::changed, context, [this, &s] {
            ++draws;
            drawn = s.display();
        });
        QObject::connect(&s, &DrillSession::message, context, [this, &s](const QString& text) {
            if (drawn != s.display()) boxesOverAStaleDisplay << text;
        });
    }
};

// One input: at most one draw (exactly `drawn` where given), and what is drawn is what
// the session shows.
void input(Window& w, const DrillSession& s, const char* name, const std::function<void()>& run,
           int drawn = -1) {
    w.draws = 0;
    run();
    if (drawn >= 0)
        QVERIFY2(w.draws == drawn, qPrintable(QStringLiteral("%1: %2 draws").arg(name).arg(w.draws)));
    else
        QVERIFY2(w.draws <= 1, qPrintable(QStringLiteral("%1: %2 draws").arg(name).arg(w.draws)));
    QVERIFY2(w.drawn == s.display(), name);
}

// Plays the drill to its end key by key, Shift as its own inputs, then the results.
void playThrough(Window& w, DrillSession& s) {
    for (int n = 0; n < 500 && s.state() == DrillSession::State::Running; ++n) {
        const KeyStroke k = expectedStroke(s.display());
        QVERIFY2(k.key, "no key asked");
        KeyStroke up = k;
        up.ch = QChar();
        if (k.shifted()) input(w, s, "Shift down", [&] { s.keyPressed(shiftKey(true)); });
        input(
            w, s, "right key down", [&] { s.keyPressed(k); }, 1);
        input(w, s, "its release", [&] { s.keyReleased(up); });
        if (k.shifted()) input(w, s, "Shift up", [&] { s.keyReleased(shiftKey(false)); });
    }
    QCOMPARE(s.state(), DrillSession::State::Finishing);
    for (int tick = 1; tick <= DrillSession::Announced && s.state() == DrillSession::State::Finishing; ++tick)
        input(
            w, s, "result tick", [&] { s.resultTick(); }, 1);
    QVERIFY(s.waitingForStart());
}

}  // namespace

class TestCoreDrawsPerInput : public QObject {
    Q_OBJECT
private slots:
    void oneDrawPerInput();
    void wordDrillWithShift();
    void boxesShowOverTheDrawnDisplay();
};

void TestCoreDrawsPerInput::oneDrawPerInput() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    Window w(this, s);
    const KeyStroke space = stroke(u' ', 0, Vk::Space);
    KeyStroke spaceUp = space;
    spaceUp.ch = QChar();
    const auto right = [&] { return expectedStroke(s.display()); };
    const KeyStroke wrong = stroke(u'q');
    struct Step {
        const char* input;
        std::function<void()> run;
        int drawn;  // -1: at most one
    };
    const QList<Step> steps{
        {"first show", [&] { s.windowShown(); }, 1},
        {"F1 down while idle", [&] { s.keyPressed(stroke(0, 0, Vk::F1)); }, -1},
        {"F1 up", [&] { s.keyReleased(stroke(0, 0, Vk::F1)); }, -1},
        {"Space down", [&] { s.keyPressed(space); }, -1},
        {"Space up: the drill starts", [&] { s.keyReleased(spaceUp); }, 1},
        {"right key down", [&] { s.keyPressed(right()); }, 1},
        {"key up", [&] { s.keyReleased(stroke(u'a')); }, -1},
        {"clock tick", [&] { s.clockTick(); }, 1},
        {"hint by itself", [&] { s.hintTick(); }, 1},
        {"wrong key down", [&] { s.keyPressed(wrong); }, 1},
        {"key while the mark is up", [&] { s.keyPressed(wrong); }, -1},
        {"miss mark, first tick", [&] { s.missMarkTick(); }, -1},
        {"miss mark, second tick", [&] { s.missMarkTick(); }, 1},
        {"Space down: the hint", [&] { s.keyPressed(space); }, 1},
        {"Space up: the hint goes", [&] { s.keyReleased(spaceUp); }, 1},
        {"wrong key again", [&] { s.keyPressed(wrong); }, 1},
        {"mode button while the mark is up", [&] { s.selectMode(InputMode::Kana); }, 1},
        {"miss mark down over idle", [&] { letTheMarkGo(s); }, -1},
        {"switch level", [&] { s.nextLevel(); }, 1},
        {"start again", [&] { s.restart(); }, 1},
        {"information dialog opens", [&] { s.refreshOpenLevels(); }, -1},
    };
    for (const Step& step : steps)
        input(w, s, step.input, step.run, step.drawn);

    // A whole drill to its end, then each second of the result sequence.
    input(
        w, s, "mode button", [&] { s.selectMode(InputMode::Alphanumeric); }, 1);
    input(w, s, "Space down", [&] { s.keyPressed(space); });
    input(
        w, s, "Space up", [&] { s.keyReleased(spaceUp); }, 1);
    playThrough(w, s);
    QVERIFY(w.boxesOverAStaleDisplay.isEmpty());
}

// Kana words with small kana: Shift's own press and release draw at most once each.
void TestCoreDrawsPerInput::wordDrillWithShift() {
    Fixture fx(2, InputMode::Kana);
    fx.writeWords(InputMode::Kana, QStringLiteral("きっぷ"));
    DrillSession& s = fx.s();
    Window w(this, s);
    input(w, s, "Space down", [&] { s.keyPressed(stroke(u' ', 0, Vk::Space)); });
    input(
        w, s, "Space up: the drill starts", [&] { s.keyReleased(stroke(0, 0, Vk::Space)); }, 1);
    playThrough(w, s);
    QVERIFY(w.boxesOverAStaleDisplay.isEmpty());
}

// A drill that cannot start tells why twice; each box shows over what the session
// shows at that moment, and the input ends drawn as the session is.
void TestCoreDrawsPerInput::boxesShowOverTheDrawnDisplay() {
    Fixture fx(2, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    Window w(this, s);
    int boxes = 0;
    connect(&s, &DrillSession::message, this, [&] { ++boxes; });
    s.keyPressed(stroke(u' ', 0, Vk::Space));
    s.keyReleased(stroke(0, 0, Vk::Space));
    QCOMPARE(boxes, 2);
    QCOMPARE(w.boxesOverAStaleDisplay, QStringList());
    QVERIFY(w.drawn == s.display());
    QCOMPARE(lineText(s), StartPrompt);
}

QTEST_GUILESS_MAIN(TestCoreDrawsPerInput)
#include "tst_core_draws_per_input.moc"
