// The runner alone: fixed questions from a source of the test's own, a standing that
// writes down what the result sequence asks of it, and the 英数 judge. Driven by its
// inputs only (keys, ticks) and read off its display and signals.
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/drill/drill_runner.h"
#include "core/plans/alphanumeric_judge.h"
#include "core/settings/pico_error.h"
#include "jp_strokes.h"

using namespace jpstrokes;

// Drives a DrillRunner by calling its key and tick methods directly, so no test waits for a real
// timer, and compares its state, display and signals with what is expected. scripted() builds a
// drill whose source replays a Script; Bench puts a runner over a RecordingStanding, copies the
// display at each changed() and logs the boxes, requests and results. The order matters: Space
// pressed and released starts a drill, a miss blocks the keys until two mark ticks have passed,
// and after the last key resultTick() walks through the results back to idle.
Q_DECLARE_METATYPE(Question)

namespace {

const QString StartPrompt = QStringLiteral("スペースキーで、練習スタート");
const QString CannotStart = QStringLiteral("練習がはじめられません。");
// The note for a ranked drill with too many misses: five still rank, the sixth brings this up.
const QString NotRanked = QStringLiteral("（ミスが５回をこえたので、ベストタイムには入りません）");

// What a ScriptedSource replays. An empty question list with refuses false is a case of its own:
// the source agrees to start but has nothing to ask.
struct Script {
    QList<Question> questions;
    bool refuses = false;
    QuestionSource::Refusal refusal;
};

class ScriptedSource : public QuestionSource {
public:
    explicit ScriptedSource(Script script) : script_(std::move(script)) {}
    // The refusal is filled in only together with a false return; on success the caller's object
    // is left as it was.
    bool prepare(Refusal& refusal) override {
        if (!script_.refuses) return true;
        refusal = script_.refusal;
        return false;
    }
    int count() const override { return int(script_.questions.size()); }
    // value() gives a default Question for an index out of range, where at() would assert.
    Question question(int index) override { return script_.questions.value(index); }

private:
    Script script_;
};

// Answers as the test sets them, and every question written down.
class RecordingStanding : public DrillRunner::Standing {
public:
    // The answer wouldBeBest() gives whatever the time, so a test decides on a record without
    // setting up earlier times.
    bool best = false;
    Cleared cleared;
    QString failure;  // keepTime throws it when set
    // Mutable because wouldBeBest() is const and still has to write down that it was called.
    mutable QStringList asked;

    bool wouldBeBest(const Drill& drill, int seconds) const override {
        asked << QStringLiteral("wouldBeBest %1 %2").arg(drill.id).arg(seconds);
        return best;
    }
    // The call is written down before the throw, so a write that fails still shows up among the
    // things asked.
    Cleared keepTime(const Drill& drill, int seconds) override {
        asked << QStringLiteral("keepTime %1 %2").arg(drill.id).arg(seconds);
        if (!failure.isEmpty()) throw PicoError(failure);
        return cleared;
    }
};

// A level 2 drill for the given script. Its count text "/3" differs on purpose from the number of
// questions most scripts hold, which tells the idle text apart from the count taken from the
// source at the start.
Drill scripted(const Script& script, bool ranked = true) {
    Drill d;
    d.id = QStringLiteral("Scripted");
    d.level = 2;
    d.ranked = ranked;
    d.countText = QStringLiteral("/3");
    // The script is captured by value: the drill may outlive the caller's script, and every start
    // gets a new source with the same questions.
    d.makeSource = [script] { return std::make_unique<ScriptedSource>(script); };
    d.makeJudge = [](const JudgeOptions&) { return std::make_unique<AlphanumericJudge>(); };
    return d;
}

Script questions(const QList<Question>& q) { return {q, false, {}}; }
// The third member set to true makes this a key asked alone, shown in slot 8 without a mark; the
// same single letter asked as a word would be marked as current.
const Question KeyA{QStringLiteral("A"), QStringLiteral("A"), true};

// The slots that hold anything: "7:a* 8:b> 9:c", done marked *, the one asked >.
QString lineMarks(const DrillDisplay& d) {
    QStringList parts;
    // Slots count from 1 to 16, so line[0] is left out.
    for (std::size_t n = 1; n <= 16; ++n) {
        const QuestionSlot& s = d.line[n];
        // An empty slot is skipped only if it is also unmarked, so a mark left behind by an
        // earlier question still shows up and fails the comparison.
        if (s.text.isEmpty() && s.mark == SlotMark::Plain) continue;
        const char* mark = s.mark == SlotMark::Done ? "*" : s.mark == SlotMark::Current ? ">" : "";
        parts << QStringLiteral("%1:%2%3").arg(n).arg(s.text, QLatin1String(mark));
    }
    return parts.join(u' ');
}

// The line's texts joined without marks, for prompts and results that are spread over the slots.
QString lineText(const DrillDisplay& d) {
    QString text;
    for (std::size_t n = 1; n <= 16; ++n)
        text += d.line[n].text;
    return text;
}

const KeyStroke Space = press(u"Space", ' ');

// The key is named by its capital while the character stays as given, so letter('a') is the A key
// typed without Shift.
KeyStroke letter(QChar c) { return press(QString(c.toUpper()), c.unicode()); }

// The runner with a window's view of it: what was drawn, the boxes, the record.
struct Bench {
    RecordingStanding standing;
    // Declared after standing so that the standing is built before the runner that takes it and
    // destroyed after it.
    DrillRunner runner{standing};
    int draws = 0;
    DrillDisplay drawn;
    QStringList told;  // "box: …" for a message, "failed: …" for a failed write
    // Runs parallel to told: entry i says whether the runner was already idle when box i came up.
    QList<bool> toldAtIdle;
    QStringList boxesOverAStaleDisplay;
    QList<int> requests;
    QList<DrillResult> recorded;
    int started = 0;
    // Moves only when a test sets it, which makes the key times in the record exact.
    qint64 now = 0;  // the key clock, in milliseconds

    // The signals are connected before the idle drill is set and the window shown, so drawn
    // already follows the first draw. The key clock is replaced here too, before any drill can
    // read the real one.
    explicit Bench(const Drill& drill) {
        QObject::connect(&runner, &DrillRunner::changed, &runner, [this] {
            ++draws;
            drawn = runner.display();
        });
        QObject::connect(&runner, &DrillRunner::message, &runner,
                         [this](const QString& text) { box(QStringLiteral("box: ") + text); });
        QObject::connect(&runner, &DrillRunner::writeFailed, &runner,
                         [this](const QString& text) { box(QStringLiteral("failed: ") + text); });
        QObject::connect(&runner, &DrillRunner::asked, &runner, [this](DrillRunner::Request r) {
            if (drawn != runner.display()) boxesOverAStaleDisplay << QStringLiteral("asked");
            requests << int(r);
        });
        QObject::connect(&runner, &DrillRunner::drillFinished, &runner,
                         [this](const DrillResult& d) { recorded << d; });
        QObject::connect(&runner, &DrillRunner::started, &runner, [this] { ++started; });
        runner.setKeyClockForTesting([this] { return now; });
        runner.setIdleDrill(drill);
        runner.windowShown();
    }
    // The connected lambdas hold this, so a copy would leave them writing into the first bench.
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    // Runs inside the signal, at the moment a window would open its box: it notes the state and
    // whether the display had changed since the last changed().
    void box(const QString& text) {
        told << text;
        toldAtIdle << runner.idle();
        if (drawn != runner.display()) boxesOverAStaleDisplay << text;
    }
    const DrillDisplay& d() const { return runner.display(); }
    // Finds a timer of the runner by its object name. qFatal() ends the run on an unknown name, so
    // the reference returned is never made from a null pointer.
    QTimer& timer(const char* name) const {
        auto* t = runner.findChild<QTimer*>(QString::fromLatin1(name));
        if (!t) qFatal("no timer %s", name);
        return *t;
    }
    // A whole keystroke. The release counts as much as the press: it is what starts a drill on
    // Space and what takes a hint down.
    void type(const KeyStroke& k) {
        runner.keyPressed(k);
        runner.keyReleased(released(k));
    }
    // For right keys only: a wrong letter would put the mark up, and the letters after it would
    // count for nothing.
    void typeLetters(const QString& keys) {
        for (QChar c : keys)
            type(letter(c));
    }
    void start() { type(Space); }
    // The mark stays up through the first tick and goes at the second; until then the next key
    // would be ignored.
    void letTheMarkGo() {
        runner.missMarkTick();
        runner.missMarkTick();
    }
    // From the last key to the step; false when the sequence ended before it.
    bool tickTo(int second) {
        // The second is compared after the loop, not the state, because the tick that reaches it
        // may also end the sequence. Without an announcement the tick to RankTime does just that.
        while (runner.state() == DrillRunner::State::Finishing && runner.resultSecond() < second)
            runner.resultTick();
        return runner.resultSecond() == second;
    }
};

}  // namespace

// Qt Test runs a slot once for each row of its _data function. Each row builds its own Bench, so
// no runner state carries over from one row to the next.
class TestDrillRunner : public QObject {
    Q_OBJECT
private slots:
    void startsWhenSpaceComesUp_data();
    void startsWhenSpaceComesUp();
    void questionLine_data();
    void questionLine();
    void aMissIsMarkedForTwoTicks();
    void theHintOnSpaceAndByItself();
    void resultSequence_data();
    void resultSequence();
    void refusal_data();
    void refusal();
    void functionKeys_data();
    void functionKeys();
    void oneDrawPerInput();
};

void TestDrillRunner::startsWhenSpaceComesUp_data() {
    QTest::addColumn<KeyStroke>("up");
    QTest::addColumn<bool>("starts");
    KeyStroke repeated = released(Space);
    // A held key can send releases of its own, marked as repeats; taking one for the real release
    // would start the drill with Space still down.
    repeated.autoRepeat = true;
    QTest::newRow("Space comes up") << released(Space) << true;
    QTest::newRow("a held Space repeats") << repeated << false;
    QTest::newRow("another key comes up") << released(letter(u'a')) << false;
}

// The press of Space leaves the runner idle in all rows; the release that follows decides whether
// the drill starts.
void TestDrillRunner::startsWhenSpaceComesUp() {
    QFETCH(KeyStroke, up);
    QFETCH(bool, starts);
    Bench b(scripted(questions({KeyA})));
    QCOMPARE(lineText(b.d()), StartPrompt);
    QCOMPARE(b.d().countText, QStringLiteral("/3"));
    b.runner.keyPressed(Space);
    QCOMPARE(b.runner.state(), DrillRunner::State::Idle);
    b.runner.keyReleased(up);
    QCOMPARE(b.started, starts ? 1 : 0);
    if (!starts) {
        QCOMPARE(b.runner.state(), DrillRunner::State::Idle);
        QCOMPARE(lineText(b.d()), StartPrompt);
        QVERIFY(!b.timer("TypeTimer").isActive());
        return;
    }
    QCOMPARE(b.runner.state(), DrillRunner::State::Running);
    // The count text goes from the drill's "/3" to "/1" as the source takes over, and the line
    // from the prompt to the question.
    QCOMPARE(lineMarks(b.d()), QStringLiteral("8:A"));
    QCOMPARE(b.d().countText, QStringLiteral("/1"));  // the source's count
    QCOMPARE(b.d().time, QStringLiteral("00分00秒"));
    QVERIFY(!b.d().helpEnabled);
    QVERIFY(b.timer("TypeTimer").isActive());
    QVERIFY(b.timer("HintTimer").isActive());

    // Space again is the hint: no second start, the question stays.
    b.type(Space);
    QCOMPARE(b.started, 1);
    QCOMPARE(lineMarks(b.d()), QStringLiteral("8:A"));
    QCOMPARE(b.d().misses, 0);
}

// The rows place n shown characters from slot (16 - n) / 2 + 1, in whole numbers: three start at
// 7, two at 8, sixteen at 1, and a single one lands in slot 8.
void TestDrillRunner::questionLine_data() {
    QTest::addColumn<QList<Question>>("asked");
    QTest::addColumn<QString>("keys");  // typed right
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("answered");
    // The members left out keep their defaults, which makes this a word with marks instead of a
    // key alone.
    const auto word = [](const char* w) { return Question{QString::fromLatin1(w), QString::fromLatin1(w)}; };

    QTest::newRow("a key alone in slot 8, unmarked") << QList<Question>{KeyA, KeyA} << ""
                                                     << "8:A" << 0;
    QTest::newRow("a key alone after one answered") << QList<Question>{KeyA, KeyA} << "a"
                                                    << "8:A" << 1;
    QTest::newRow("a word, centred, its first key asked") << QList<Question>{word("abc")} << ""
                                                          << "7:a> 8:b 9:c" << 0;
    QTest::newRow("a key of the word typed") << QList<Question>{word("abc")} << "a"
                                             << "7:a* 8:b> 9:c" << 0;
    QTest::newRow("an even length leans left") << QList<Question>{word("abcd")} << ""
                                               << "7:a> 8:b 9:c 10:d" << 0;
    QTest::newRow("one key as a word is marked") << QList<Question>{word("a")} << ""
                                                 << "8:a>" << 0;
    // Fifteen keys are typed and not sixteen, since the last one would end the drill and replace
    // the line.
    QTest::newRow("sixteen keys fill the line")
        << QList<Question>{word("abcdefghijklmnop")} << "abcdefghijklmno"
        << "1:a* 2:b* 3:c* 4:d* 5:e* 6:f* 7:g* 8:h* 9:i* 10:j* 11:k* 12:l* 13:m* 14:n* 15:o* 16:p>" << 0;
    // The word filled slots 6 to 10; only slot 8 may hold anything afterwards, text or mark.
    QTest::newRow("the next question takes the whole line") << QList<Question>{word("abcde"), KeyA} << "abcde"
                                                            << "8:A" << 1;
    QTest::newRow("a word after a key alone") << QList<Question>{KeyA, word("xy")} << "ax"
                                              << "8:x* 9:y>" << 1;
    // Shown otherwise than typed: B is done once both its keys are.
    const Question shownAsTwo{QStringLiteral("AB"), QStringLiteral("abc"), false, {1, 3}};
    QTest::newRow("shown as two, typed as three") << QList<Question>{shownAsTwo} << ""
                                                  << "8:A> 9:B" << 0;
    QTest::newRow("shown as two, one key typed") << QList<Question>{shownAsTwo} << "a"
                                                 << "8:A* 9:B>" << 0;
    // The list {1, 3} says after how many typed keys each shown character is done. With two typed,
    // A is done as 2 reaches 1, while B stays current as 2 is short of 3.
    QTest::newRow("shown as two, halfway through the second") << QList<Question>{shownAsTwo} << "ab"
                                                              << "8:A* 9:B>" << 0;
}

// No row types the last key of its drill, so the runner must still be running at the end. KeyA
// asks for "A" and gets the lower-case letter without a miss.
void TestDrillRunner::questionLine() {
    QFETCH(QList<Question>, asked);
    QFETCH(QString, keys);
    QFETCH(QString, line);
    QFETCH(int, answered);
    Bench b(scripted(questions(asked)));
    b.start();
    b.typeLetters(keys);
    QCOMPARE(lineMarks(b.d()), line);
    QCOMPARE(b.d().answered, answered);
    QCOMPARE(b.d().misses, 0);
    QCOMPARE(b.runner.state(), DrillRunner::State::Running);
}

// A miss: the mark is up for two ticks and keys count for nothing meanwhile; the record
// keeps the key asked with the key pressed, and each right key's time from the last
// right press (or from its question's appearing), misses between or not.
void TestDrillRunner::aMissIsMarkedForTwoTicks() {
    // A word followed by a key alone, so the times recorded also cross from one question to the
    // next.
    Bench b(scripted(questions({{QStringLiteral("ab"), QStringLiteral("ab")}, {"C", "C", true}})));
    b.start();
    b.now = 300;
    b.type(letter(u'q'));
    QCOMPARE(b.d().misses, 1);
    QVERIFY(b.d().missMark);
    QCOMPARE(b.runner.state(), DrillRunner::State::MissShown);
    QCOMPARE(lineMarks(b.d()), QStringLiteral("8:a> 9:b"));

    // While the mark is up: the right key, a wrong one and Space do nothing.
    b.type(letter(u'a'));
    b.type(letter(u'w'));
    // The press is checked before the release because the release would take a ring down and hide
    // a hint wrongly shown.
    b.runner.keyPressed(Space);
    QVERIFY(!b.d().ring);
    b.runner.keyReleased(released(Space));
    QCOMPARE(lineMarks(b.d()), QStringLiteral("8:a> 9:b"));
    QCOMPARE(b.d().misses, 1);
    b.runner.missMarkTick();
    QCOMPARE(b.runner.state(), DrillRunner::State::MissShown);
    QVERIFY(b.d().missMark);
    b.runner.missMarkTick();
    QCOMPARE(b.runner.state(), DrillRunner::State::Running);
    QVERIFY(!b.d().missMark);

    b.now = 1000;
    b.type(letter(u'a'));
    QCOMPARE(lineMarks(b.d()), QStringLiteral("8:a* 9:b>"));
    b.now = 1400;
    b.type(letter(u'x'));
    QCOMPARE(b.d().misses, 2);
    b.letTheMarkGo();
    b.now = 2000;
    b.type(letter(u'b'));
    QCOMPARE(lineMarks(b.d()), QStringLiteral("8:C"));
    b.now = 2500;
    b.type(letter(u'c'));
    QCOMPARE(b.runner.state(), DrillRunner::State::Finishing);
    // The last key only opens the result sequence; the record goes out at the RankTime step.
    QVERIFY(b.recorded.isEmpty());
    QVERIFY(b.tickTo(DrillRunner::RankTime));

    QCOMPARE(b.recorded.size(), 1);
    const DrillResult& r = b.recorded.first();
    QCOMPARE(r.misses, 2);
    // A took from 0 to 1000 although Q was pressed at 300. B took from 1000 to 2000, past the miss
    // at 1400, and C from 2000 to 2500, so 500.
    const QList<KeyTally> keys{
        {QStringLiteral("A"), 1, 1, {{QStringLiteral("Q"), 1}}, 1, 1000},
        {QStringLiteral("B"), 1, 1, {{QStringLiteral("X"), 1}}, 1, 1000},
        {QStringLiteral("C"), 1, 0, {}, 1, 500},
    };
    // The sizes come first: QCOMPARE leaves the test on a mismatch, so the loop below never
    // indexes past the shorter list.
    QCOMPARE(r.keys.size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QCOMPARE(r.keys[i].key, keys[i].key);
        QVERIFY2(r.keys[i] == keys[i], qPrintable(keys[i].key));
    }
}

// Space and the hint that comes by itself ring the key asked and light its finger, with
// no miss and the clock going on; the release takes them down. At idle there is no hint.
void TestDrillRunner::theHintOnSpaceAndByItself() {
    // Two questions, so that one right key near the end leaves the drill running and its hint
    // timer can still be checked.
    Bench b(scripted(questions({KeyA, KeyA})));
    b.runner.hintTick();
    QVERIFY(!b.d().ring);
    b.start();
    QVERIFY(b.timer("HintTimer").isActive());
    b.runner.hintTick();
    QVERIFY(b.d().ring);
    QCOMPARE(spotText(b.d().spot), QStringLiteral("80 52 left little"));
    // The question is shown as a capital, yet no Shift is asked for.
    QVERIFY(!b.d().shiftRing);
    QVERIFY(!b.timer("HintTimer").isActive());  // once
    QCOMPARE(b.d().misses, 0);
    QVERIFY(b.timer("TypeTimer").isActive());

    // This key was never pressed: the release alone takes the hint down.
    b.runner.keyReleased(released(letter(u'a')));
    QVERIFY(!b.d().ring);
    QCOMPARE(b.d().spot.finger, Finger::None);

    b.runner.keyPressed(Space);
    QVERIFY(b.d().ring);
    QCOMPARE(spotText(b.d().spot), QStringLiteral("80 52 left little"));
    b.runner.keyReleased(released(Space));
    QVERIFY(!b.d().ring);

    // Each key starts the wait again: a miss a shorter one, a right key the full one.
    b.runner.keyPressed(letter(u'q'));
    QVERIFY(b.timer("HintTimer").isActive());
    QCOMPARE(b.timer("HintTimer").interval(), DrillRunner::HintAfterMissMs);
    b.runner.keyReleased(released(letter(u'q')));
    // Without this the right key below would be ignored and the timer would keep the shorter
    // interval.
    b.letTheMarkGo();
    b.type(letter(u'a'));
    QVERIFY(b.timer("HintTimer").isActive());
    QCOMPARE(b.timer("HintTimer").interval(), DrillRunner::HintDelayMs);
}

void TestDrillRunner::resultSequence_data() {
    QTest::addColumn<bool>("ranked");
    QTest::addColumn<int>("misses");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("best");  // what the standing answers
    QTest::addColumn<QString>("announcement");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("failure");    // keepTime throws it
    QTest::addColumn<QStringList>("lines");  // after the seconds 2, 5, 8 and 12
    QTest::addColumn<QString>("note");       // from the fifth second
    QTest::addColumn<QStringList>("asked");  // of the standing, at which second
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<bool>("recordedRanked");

    const auto missLine = [](int n) { return QStringLiteral("まちがい数　%1回").arg(n); };
    const QString idle = StartPrompt;
    // Each call expected is written with the second of its tick in front, such as "5 wouldBeBest
    // Scripted 65": the question comes with the time, the writing three seconds later.
    const auto askedFor = [](int seconds) {
        return QStringList{QStringLiteral("5 wouldBeBest Scripted %1").arg(seconds),
                           QStringLiteral("8 keepTime Scripted %1").arg(seconds)};
    };
    // The drill, then what the standing answers, then what is seen.
    const auto row = [](const char* name, bool ranked, int misses, int seconds, bool best,
                        const QString& announcement, const QString& message, const QString& failure,
                        const QStringList& lines, const QString& note, const QStringList& asked,
                        const QStringList& told, bool recordedRanked) {
        // The values go in by position, so this order has to follow the addColumn() calls above.
        QTest::newRow(name) << ranked << misses << seconds << best << announcement << message << failure
                            << lines << note << asked << told << recordedRanked;
    };
    const QString none;
    const QStringList nothing;
    // 65 seconds are told as 1 minute 5. Without an announcement the sequence ends at the eighth
    // second, hence the prompt in the last two places.
    row("ranked, not a best time", true, 0, 65, false, none, none, none,
        {missLine(0), "タイム　01分05秒", idle, idle}, none, askedFor(65), nothing, true);
    row("a new best", true, 1, 7, true, none, none, none,
        {missLine(1), "タイム　00分07秒　新記録！", idle, idle}, none, askedFor(7), nothing, true);
    row("five misses still rank", true, 5, 7, true, none, none, none,
        {missLine(5), "タイム　00分07秒　新記録！", idle, idle}, none, askedFor(7), nothing, true);
    // The standing would say it is a best time, but it is never asked: no new record is told, the
    // note appears and the result is recorded as not ranked.
    row("six misses do not", true, 6, 7, true, none, none, none,
        {missLine(6), "タイム　00分07秒", idle, idle}, NotRanked, nothing, nothing, false);
    // The same six misses give no note here, because this drill does not rank anyway.
    row("a drill never ranked", false, 6, 7, true, none, none, none,
        {missLine(6), "タイム　00分07秒", idle, idle}, none, nothing, nothing, false);
    // The announcement keeps the sequence going: it stays on the line from the eighth second and
    // the prompt returns only at the twelfth.
    row("an announcement until the twelfth second", true, 0, 7, true, "英数で入力をクリア", none, none,
        {missLine(0), "タイム　00分07秒　新記録！", "英数で入力をクリア", idle}, none, askedFor(7), nothing,
        true);
    row("a box with the announcement", true, 0, 7, true, "ド素人クリア", "クリア！！\r初段になりました。",
        none, {missLine(0), "タイム　00分07秒　新記録！", "ド素人クリア", idle}, none, askedFor(7),
        {"box: クリア！！\r初段になりました。"}, true);
    row("a box alone", true, 0, 7, false, none, "よくできました", none,
        {missLine(0), "タイム　00分07秒", idle, idle}, none, askedFor(7), {"box: よくできました"}, true);
    // The record is announced at the fifth second, before the write is tried at the eighth. When
    // that throws, the text goes out through writeFailed and the result is recorded as not ranked.
    row("the time cannot be written", true, 0, 7, true, none, none, "Picoram.ini に書き込めません",
        {missLine(0), "タイム　00分07秒　新記録！", idle, idle}, none, askedFor(7),
        {"failed: Picoram.ini に書き込めません"}, false);
}

// Plays one drill with the row's misses and seconds, then checks line, state, note, calls to the
// standing and record after every tick of the results.
void TestDrillRunner::resultSequence() {
    QFETCH(bool, ranked);
    QFETCH(int, misses);
    QFETCH(int, seconds);
    QFETCH(bool, best);
    QFETCH(QString, announcement);
    QFETCH(QString, message);
    QFETCH(QString, failure);
    QFETCH(QStringList, lines);
    QFETCH(QString, note);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, told);
    QFETCH(bool, recordedRanked);

    Bench b(scripted(questions({KeyA}), ranked));
    b.standing.best = best;
    b.standing.cleared = {announcement, message};
    b.standing.failure = failure;
    b.start();
    // Each mark is let go before the next wrong key, as a key pressed while it is up would not
    // count as a miss.
    for (int i = 0; i < misses; ++i) {
        b.type(letter(u'q'));
        b.letTheMarkGo();
    }
    // The seconds come from these ticks alone; the bench's key clock stays at 0 throughout.
    for (int i = 0; i < seconds; ++i)
        b.runner.clockTick();
    b.type(letter(u'a'));
    QCOMPARE(b.runner.state(), DrillRunner::State::Finishing);
    QCOMPARE(lineText(b.d()), QStringLiteral("おしまい"));
    QVERIFY(!b.timer("TypeTimer").isActive());
    QVERIFY(b.timer("EndTimer").isActive());

    QStringList standingAsked;
    for (int second = 1; second <= DrillRunner::Announced; ++second) {
        // Most rows are idle again at RankTime, and the remaining ticks belong to a running
        // sequence only.
        if (b.runner.state() != DrillRunner::State::Finishing) break;
        b.runner.resultTick();
        // What was asked during this tick gets its second in front; clearing the list afterwards
        // keeps it from being counted again at the next one.
        for (const QString& a : std::as_const(b.standing.asked))
            standingAsked << QString::number(second) + u' ' + a;
        b.standing.asked.clear();
        // By the seconds of the data: 1 still shows the end text, 2 to 4 the misses, 5 to 7 the
        // time, 8 to 11 the announcement or the prompt, and 12 the prompt.
        const QString expected = second < DrillRunner::TellMisses  ? QStringLiteral("おしまい")
                                 : second < DrillRunner::TellTime  ? lines[0]
                                 : second < DrillRunner::RankTime  ? lines[1]
                                 : second < DrillRunner::Announced ? lines[2]
                                                                   : lines[3];
        QVERIFY2(lineText(b.d()) == expected,
                 qPrintable(QStringLiteral("second %1: %2").arg(second).arg(lineText(b.d()))));
        // An announcement in lines[2] carries the sequence on from the eighth second to the
        // eleventh; with the prompt there it is over at the eighth.
        const bool goesOn =
            second < DrillRunner::RankTime || (second < DrillRunner::Announced && lines[2] != StartPrompt);
        QCOMPARE(b.runner.state() == DrillRunner::State::Finishing, goesOn);
        if (goesOn) {
            // The buttons stay locked until the sequence is over.
            QVERIFY(!b.d().commandsEnabled);
            QVERIFY(!b.d().helpEnabled);
            // Looked at only while the sequence goes on, since going back to idle clears the note.
            if (second >= DrillRunner::TellTime) QCOMPARE(b.d().note, note);
        }
        // Checked at every tick, so a record sent too early or a second time fails at the second
        // where it happens.
        QCOMPARE(b.recorded.size(), second >= DrillRunner::RankTime ? 1 : 0);
    }
    QCOMPARE(standingAsked, asked);
    QCOMPARE(b.told, told);
    QVERIFY(b.boxesOverAStaleDisplay.isEmpty());

    QCOMPARE(b.runner.state(), DrillRunner::State::Idle);
    QVERIFY(b.d().commandsEnabled);
    QVERIFY(b.d().helpEnabled);
    QVERIFY(b.d().note.isEmpty());
    QCOMPARE(b.d().misses, 0);
    QCOMPARE(b.d().time, QStringLiteral("00分00秒"));
    QVERIFY(!b.timer("EndTimer").isActive());

    QCOMPARE(b.recorded.size(), 1);
    const DrillResult& r = b.recorded.first();
    QCOMPARE(r.drill, QStringLiteral("Scripted"));
    QCOMPARE(r.level, 2);
    QCOMPARE(r.mode, InputMode::Alphanumeric);
    QVERIFY(!r.weak);
    QCOMPARE(r.seconds, seconds);
    QCOMPARE(r.misses, misses);
    QCOMPARE(r.ranked, recordedRanked);
    QVERIFY(r.when.isValid());

    // Back at idle, the next drill starts and its keys count.
    b.start();
    b.type(letter(u'a'));
    QCOMPARE(b.runner.state(), DrillRunner::State::Finishing);
}

// A source that cannot ask: what it tells, then 「練習がはじめられません。」 once back at
// idle when it says so; the runner waits for Space as before.
void TestDrillRunner::refusal_data() {
    QTest::addColumn<bool>("refuses");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("cannotStart");
    QTest::addColumn<QStringList>("told");
    const QString notFound = QStringLiteral("問題ファイルが見つかりません。");
    const QString empty = QStringLiteral("問題ファイルが正常ではありません。\nabc1.txt：空のファイルです。");
    QTest::newRow("told, then it cannot start")
        << true << notFound << true << QStringList{"box: " + notFound, "box: " + CannotStart};
    QTest::newRow("told alone") << true << empty << false << QStringList{"box: " + empty};
    QTest::newRow("nothing to tell") << true << "" << true << QStringList{"box: " + CannotStart};
    // The source agrees to start but holds no question, which ends in the same box as a refusal
    // without a reason.
    QTest::newRow("no question to ask") << false << "" << true << QStringList{"box: " + CannotStart};
}

// Starts a drill that is turned down and checks that the runner is back where it was: the prompt,
// the idle count, buttons free and no timer running.
void TestDrillRunner::refusal() {
    QFETCH(bool, refuses);
    QFETCH(QString, why);
    QFETCH(bool, cannotStart);
    QFETCH(QStringList, told);
    Drill drill = scripted({{}, refuses, {why, cannotStart}});
    // A note of the drill's own, so the check for an empty note below has something that could
    // have been left behind.
    drill.note = QStringLiteral("にがて練習（B）");
    Bench b(drill);
    b.start();
    QCOMPARE(b.told, told);
    // Only the box saying that the drill cannot start has to come at idle; the state during the
    // source's own text is not tested.
    for (qsizetype i = 0; i < told.size(); ++i)
        if (told[i] == QStringLiteral("box: ") + CannotStart) QVERIFY(b.toldAtIdle[i]);
    QVERIFY(b.boxesOverAStaleDisplay.isEmpty());
    QCOMPARE(b.runner.state(), DrillRunner::State::Idle);
    QCOMPARE(lineText(b.d()), StartPrompt);
    QVERIFY(b.d().note.isEmpty());
    QCOMPARE(b.d().countText, QStringLiteral("/3"));
    QCOMPARE(b.d().time, QStringLiteral("00分00秒"));
    QVERIFY(b.d().commandsEnabled);
    QVERIFY(b.d().helpEnabled);
    QVERIFY(!b.timer("TypeTimer").isActive());
    QVERIFY(!b.timer("HintTimer").isActive());
    QVERIFY(b.recorded.isEmpty());

    // A second try gives the same boxes again, so a refusal neither blocks the next start nor
    // changes its outcome.
    b.start();
    QCOMPARE(b.told, told + told);
}

// F1 .. F5 ask for a window of their own while idle, and only then.
void TestDrillRunner::functionKeys_data() {
    QTest::addColumn<KeyStroke>("key");
    QTest::addColumn<QString>("when");  // idle, running or finishing
    QTest::addColumn<QList<int>>("requests");
    const int info = int(DrillRunner::Request::Info);
    const int record = int(DrillRunner::Request::Record);
    const int weak = int(DrillRunner::Request::WeakDrill);
    const int course = int(DrillRunner::Request::Course);
    QTest::newRow("F1 while idle") << press(u"F1", 0) << "idle" << QList<int>{info};
    QTest::newRow("F2 while idle") << press(u"F2", 0) << "idle" << QList<int>{record};
    QTest::newRow("F3 while idle") << press(u"F3", 0) << "idle" << QList<int>{weak};
    QTest::newRow("F4 while idle") << press(u"F4", 0) << "idle" << QList<int>{course};
    QTest::newRow("F5 while idle") << press(u"F5", 0) << "idle"
                                   << QList<int>{int(DrillRunner::Request::Sentences)};
    QTest::newRow("F6 while idle") << press(u"F6", 0) << "idle" << QList<int>{};
    QTest::newRow("F4 while running") << press(u"F4", 0) << "running" << QList<int>{};
    // With Shift held the same key asks for nothing, even while idle.
    QTest::newRow("Shift+F1 while idle") << press(u"F1", 0, ShiftSide::Left) << "idle" << QList<int>{};
    QTest::newRow("F1 while running") << press(u"F1", 0) << "running" << QList<int>{};
    QTest::newRow("F3 while running") << press(u"F3", 0) << "running" << QList<int>{};
    QTest::newRow("F2 while the results are told") << press(u"F2", 0) << "finishing" << QList<int>{};
}

// Brings the runner to the state named in the row, presses the key once and expects the requests
// listed, with line, misses and starts untouched.
void TestDrillRunner::functionKeys() {
    QFETCH(KeyStroke, key);
    QFETCH(QString, when);
    QFETCH(QList<int>, requests);
    // A word of two keys: after the start the drill keeps running, and typing both letters takes
    // it to the results.
    Bench b(scripted(questions({{QStringLiteral("ab"), QStringLiteral("ab")}})));
    if (when != QLatin1String("idle")) b.start();
    if (when == QLatin1String("finishing")) b.typeLetters(QStringLiteral("ab"));
    const DrillDisplay before = b.d();
    b.type(key);
    QCOMPARE(b.requests, requests);
    QVERIFY(b.boxesOverAStaleDisplay.isEmpty());
    // Nothing else: no miss, no start, the line as it was.
    QCOMPARE(b.d().misses, 0);
    QVERIFY(b.d().line == before.line);
    QCOMPARE(b.started, when == QLatin1String("idle") ? 0 : 1);
}

// Every input ends in one changed() where the display changed and in none more (but one
// before each box it brings up), what was drawn last is what the runner shows, and each
// box comes over a drawn display.
void TestDrillRunner::oneDrawPerInput() {
    Bench b(scripted(questions({KeyA, {QStringLiteral("bc"), QStringLiteral("bc")}})));
    // A best time, an announcement and a box together, so the run below goes through all the
    // result steps, up to Announced.
    b.standing.best = true;
    b.standing.cleared = {QStringLiteral("英数で入力をクリア"), QStringLiteral("クリア！！")};
    DrillRunner& r = b.runner;
    // Runs one input and counts its draws: too many fail, and so does a changed display that was
    // never drawn. The display drawn last must also equal the runner's own.
    const auto input = [&b](const QString& name, const std::function<void()>& run) {
        const DrillDisplay before = b.d();
        const qsizetype boxes = b.told.size() + b.requests.size();
        b.draws = 0;
        run();
        // A box is drawn over: the display is drawn before it, as well as at the end.
        const qsizetype allowed = 1 + b.told.size() + b.requests.size() - boxes;
        QVERIFY2(b.draws <= allowed, qPrintable(QStringLiteral("%1: %2 draws").arg(name).arg(b.draws)));
        if (before != b.d()) QVERIFY2(b.draws >= 1, qPrintable(name + QStringLiteral(": not drawn")));
        QVERIFY2(b.drawn == b.d(), qPrintable(name));
    };
    // Press and release are judged as two inputs, each with its own allowance of draws.
    const auto key = [&](const QString& name, const KeyStroke& k) {
        input(name + QStringLiteral(" down"), [&] { r.keyPressed(k); });
        input(name + QStringLiteral(" up"), [&] { r.keyReleased(released(k)); });
    };
    input("shown", [&] { r.windowShown(); });
    input("idle drill", [&] {
        r.setIdleDrill(scripted(questions({KeyA, {QStringLiteral("bc"), QStringLiteral("bc")}})));
    });
    key("F1", press(u"F1", 0));
    input("hint tick at idle", [&] { r.hintTick(); });
    key("Space: the start", Space);
    input("clock tick", [&] { r.clockTick(); });
    input("hint tick", [&] { r.hintTick(); });
    key("the right key", letter(u'a'));
    key("a wrong key", letter(u'q'));
    // This b is ignored because the mark is up, which is why b is typed again further down.
    key("a key while the mark is up", letter(u'b'));
    input("mark, first tick", [&] { r.missMarkTick(); });
    input("mark, second tick", [&] { r.missMarkTick(); });
    // No mark is up any more, so this tick may not leave a change undrawn either.
    input("mark tick, none up", [&] { r.missMarkTick(); });
    key("Space: the hint", Space);
    key("b", letter(u'b'));
    key("c, the last", letter(u'c'));
    QCOMPARE(r.state(), DrillRunner::State::Finishing);
    for (int second = 1; second <= DrillRunner::Announced; ++second)
        input(QStringLiteral("result second %1").arg(second), [&] { r.resultTick(); });
    QCOMPARE(r.state(), DrillRunner::State::Idle);
    QCOMPARE(b.told, QStringList{QStringLiteral("box: クリア！！")});

    // A failed write, a drill ended halfway and a refusal.
    b.standing.failure = QStringLiteral("Picoram.ini に書き込めません");
    key("Space: the start", Space);
    key("the right key", letter(u'a'));
    key("b", letter(u'b'));
    key("c, the last", letter(u'c'));
    // RankTime is enough: the failed write brings no announcement, so the runner is idle again and
    // Space can start the next drill.
    for (int second = 1; second <= DrillRunner::RankTime; ++second)
        input(QStringLiteral("result second %1").arg(second), [&] { r.resultTick(); });
    QCOMPARE(b.told.size(), 2);
    key("Space: the start", Space);
    input("back to idle", [&] { r.backToIdle(); });
    input("a drill that cannot start", [&] {
        r.startNow(scripted({{}, true, {QStringLiteral("なし"), true}}));
    });
    // The refused drill adds two boxes, its own reason and the one saying it cannot start, which
    // takes the count from 2 to 4.
    QCOMPARE(b.told.size(), 4);
    QVERIFY2(b.boxesOverAStaleDisplay.isEmpty(), qPrintable(b.boxesOverAStaleDisplay.join(u',')));
}

QTEST_GUILESS_MAIN(TestDrillRunner)
#include "tst_core_drill_runner.moc"
