// The drill session without a window: keys and ticks in, what the window would show
// out. Judging, word stepping, the clock and the result sequence.
#include <QDir>
#include <functional>
#include <QFile>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/drill/drill_session.h"
#include "core/drill/drill_result.h"
#include "core/drill/level_table.h"
#include "core/keyboard/jis_keyboard.h"
#include "core/settings/ini_file.h"
#include "core/settings/platform.h"
#include "core/settings/settings_map.h"

Q_DECLARE_METATYPE(InputMode)

namespace {

// A program folder in a temporary directory, also the working folder.
struct Fixture {
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    IniFile ini;
    SettingsMap settings{ini};
    std::unique_ptr<DrillSession> session;

    Fixture(int level, InputMode mode, const QByteArray& extraSettings = {}) {
        Platform::setProgramFilePathForTesting(dir.filePath(QStringLiteral("picoram")));
        QDir::setCurrent(dir.path());
        ini.setFileName(settingsPath());
        write(QStringLiteral("Picoram.ini"), QStringLiteral("[Level]\nMode=%1\n[Key]\nMode=%2\n")
                                                     .arg(level + 1)
                                                     .arg(mode == InputMode::Alphanumeric ? 1 : 0)
                                                     .toLatin1() +
                                                 extraSettings);
        session = std::make_unique<DrillSession>(settings);
        session->FormShow();
    }
    ~Fixture() {
        QDir::setCurrent(oldCwd);
        Platform::setProgramFilePathForTesting(QString());
    }
    QString settingsPath() const { return dir.filePath(QStringLiteral("Picoram.ini")); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    DrillSession& s() { return *session; }
};

QByteArray sjis(const QString& text) {
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
}

KeyStroke stroke(char16_t ch, ShiftState shift = 0, std::uint16_t vk = 0) {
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

void type(DrillSession& s, const KeyStroke& k) {
    s.keyPressed(k);
    KeyStroke up = k;
    up.ch = QChar();
    s.keyReleased(up);
}

void startWithSpace(DrillSession& s) {
    KeyStroke space = stroke(u' ', 0, Vk::Space);
    type(s, space);
}

// Types the key the session waits for, with Shift for a small kana.
void typeExpected(DrillSession& s) {
    const QString key = s.fields().TargetKey;
    QCOMPARE(key.size(), 1);
    if (s.fields().ShiftNeeded) {
        KeyStroke shift;
        shift.vk = Vk::Shift;
        shift.shift = ssShift;
        s.keyPressed(shift);
        type(s, stroke(key.at(0).toUpper().unicode(), ssShift, key.at(0).toUpper().unicode()));
    } else {
        type(s, stroke(key.at(0).unicode()));
    }
}

QString lineText(const DrillSession& s) {
    QString text;
    for (int n = 1; n <= 16; ++n)
        text += s.display().line[std::size_t(n)].text;
    return text;
}

}  // namespace

class TestCoreDrillSession : public QObject {
    Q_OBJECT
private slots:
    void startsOnTheRealReleaseOfSpace();
    void judging_data();
    void judging();
    void keysThatAnswerNothing_data();
    void keysThatAnswerNothing();
    void missMarkIgnoresKeysForTwoTicks();
    void wordStepping();
    void clockText_data();
    void clockText();
    void resultSequence_data();
    void resultSequence();
    void failedBestTimeWriteKeepsTheOldThree();
    void hintComesByItselfOncePerQuestion();
    void otherLayoutIsToldOnceAndKeysJudgedByPosition();
    void oneDrawPerInput();
    void everyKeyJudgedAndRecorded_data();
    void everyKeyJudgedAndRecorded();
};

void TestCoreDrillSession::startsOnTheRealReleaseOfSpace() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QCOMPARE(lineText(s), QStringLiteral("スペースキーで、練習スタート"));

    // A held Space: presses, and releases marked as repeats, as X sends them.
    KeyStroke space = stroke(u' ', 0, Vk::Space);
    s.keyPressed(space);
    for (int i = 0; i < 5; ++i) {
        KeyStroke repeatUp = space;
        repeatUp.autoRepeat = true;
        s.keyReleased(repeatUp);
        KeyStroke repeatDown = space;
        repeatDown.autoRepeat = true;
        s.keyPressed(repeatDown);
    }
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QVERIFY(!s.TypeTimer->isActive());

    s.keyReleased(space);
    QCOMPARE(s.state(), DrillSession::State::Running);
    QVERIFY(s.TypeTimer->isActive());
    QCOMPARE(s.display().time, QStringLiteral("00分00秒"));
    QCOMPARE(s.fields().TargetKey, QStringLiteral("A"));
    QCOMPARE(lineText(s), QStringLiteral("A"));
    QVERIFY(!s.display().helpEnabled);
}

void TestCoreDrillSession::judging_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");  // the only word of the file
    QTest::addColumn<int>("ch");        // the character typed
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("right");

    QTest::newRow("letter in lower case") << InputMode::Alphanumeric << "AB" << int('a') << 0 << true;
    QTest::newRow("letter in upper case")
        << InputMode::Alphanumeric << "AB" << int('A') << int(ssShift) << true;
    QTest::newRow("another letter") << InputMode::Alphanumeric << "AB" << int('b') << 0 << false;
    QTest::newRow("kana key") << InputMode::Kana << QStringLiteral("つき") << int('z') << 0 << true;
    QTest::newRow("kana key with Shift")
        << InputMode::Kana << QStringLiteral("つき") << int('Z') << int(ssShift) << false;
    QTest::newRow("small kana with Shift")
        << InputMode::Kana << QStringLiteral("っき") << int('Z') << int(ssShift) << true;
    QTest::newRow("small kana without Shift")
        << InputMode::Kana << QStringLiteral("っき") << int('z') << 0 << false;
    QTest::newRow("small kana with Shift and Ctrl")
        << InputMode::Kana << QStringLiteral("っき") << int('Z') << int(ssShift | ssCtrl) << false;
}

void TestCoreDrillSession::judging() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(int, ch);
    QFETCH(int, shift);
    QFETCH(bool, right);

    Fixture fx(2, mode);
    fx.write(mode == InputMode::Alphanumeric ? QStringLiteral("abc1.txt") : QStringLiteral("kana1.txt"),
             sjis(word));
    DrillSession& s = fx.s();
    startWithSpace(s);
    QCOMPARE(s.state(), DrillSession::State::Running);
    const int firstSlot = s.fields().LinePos;
    QCOMPARE(s.display().line[std::size_t(firstSlot)].mark, SlotMark::Current);

    const char16_t up = QChar(char16_t(ch)).toUpper().unicode();
    type(s, stroke(char16_t(ch), ShiftState(shift), up));
    if (right) {
        QCOMPARE(s.fields().LinePos, firstSlot + 1);
        QCOMPARE(s.display().line[std::size_t(firstSlot)].mark, SlotMark::Done);
        QCOMPARE(s.display().line[std::size_t(firstSlot + 1)].mark, SlotMark::Current);
        QCOMPARE(s.display().misses, 0);
        QVERIFY(!s.display().missMark);
    } else {
        QCOMPARE(s.fields().LinePos, firstSlot);
        QCOMPARE(s.display().misses, 1);
        QVERIFY(s.display().missMark);
        QCOMPARE(s.state(), DrillSession::State::MissShown);
    }
}

// Keys the learner did not mean as answers: judged neither right nor wrong.
void TestCoreDrillSession::keysThatAnswerNothing_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("vk");
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("shift");

    QTest::newRow("Tab") << InputMode::Alphanumeric << int(Vk::Tab) << int('\t') << 0;
    QTest::newRow("Esc") << InputMode::Alphanumeric << int(Vk::Escape) << 0x1B << 0;
    QTest::newRow("Alt+A, the right letter") << InputMode::Alphanumeric << int('A') << int('a') << int(ssAlt);
    QTest::newRow("Alt+B") << InputMode::Alphanumeric << int('B') << int('b') << int(ssAlt);
    QTest::newRow("Tab in kana") << InputMode::Kana << int(Vk::Tab) << int('\t') << 0;
    QTest::newRow("Alt+3 in kana") << InputMode::Kana << int('3') << int('3') << int(ssAlt);
}

void TestCoreDrillSession::keysThatAnswerNothing() {
    QFETCH(InputMode, mode);
    QFETCH(int, vk);
    QFETCH(int, ch);
    QFETCH(int, shift);

    Fixture fx(0, mode);
    DrillSession& s = fx.s();
    startWithSpace(s);
    const QString target = s.fields().TargetKey;
    type(s, stroke(char16_t(ch), ShiftState(shift), std::uint16_t(vk)));
    QCOMPARE(s.display().misses, 0);
    QVERIFY(!s.display().missMark);
    QCOMPARE(s.fields().TargetKey, target);
    QCOMPARE(s.display().answered, 0);

    // Ctrl still types: Ctrl with the right key counts as it always did.
    typeExpected(s);
    QCOMPARE(s.display().answered, 1);
}

void TestCoreDrillSession::missMarkIgnoresKeysForTwoTicks() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    startWithSpace(s);
    type(s, stroke(u'q'));
    QCOMPARE(s.display().misses, 1);
    type(s, stroke(u'q'));  // inside the mark's second: not counted
    typeExpected(s);        // nor taken as right
    QCOMPARE(s.display().misses, 1);
    QCOMPARE(s.display().answered, 0);
    s.missMarkTick();
    QVERIFY(s.display().missMark);
    s.missMarkTick();
    QVERIFY(!s.display().missMark);
    QCOMPARE(s.state(), DrillSession::State::Running);
    typeExpected(s);
    QCOMPARE(s.display().answered, 1);
}

void TestCoreDrillSession::wordStepping() {
    Fixture fx(2, InputMode::Kana);
    fx.write(QStringLiteral("kana1.txt"), sjis(QStringLiteral("きっと")));
    DrillSession& s = fx.s();
    startWithSpace(s);
    QCOMPARE(s.display().countText, QStringLiteral("/30"));
    for (int word = 1; word <= 30; ++word) {
        QCOMPARE(lineText(s), QStringLiteral("きっと"));
        for (int key = 0; key < 3; ++key)
            typeExpected(s);
        QCOMPARE(s.display().answered, word);
        if (word < 30) QCOMPARE(s.state(), DrillSession::State::Running);
    }
    QCOMPARE(s.state(), DrillSession::State::Finishing);
    QCOMPARE(lineText(s), QStringLiteral("おしまい"));
    QVERIFY(!s.TypeTimer->isActive());
    QVERIFY(s.EndTimer->isActive());
    QVERIFY(!s.display().commandsEnabled);
}

void TestCoreDrillSession::clockText_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("text");
    QTest::newRow("one second") << 1 << QStringLiteral("00分01秒");
    QTest::newRow("59 seconds") << 59 << QStringLiteral("00分59秒");
    QTest::newRow("one minute") << 60 << QStringLiteral("01分00秒");
    QTest::newRow("61 seconds") << 61 << QStringLiteral("01分01秒");
    QTest::newRow("ten minutes and more") << 605 << QStringLiteral("10分05秒");
}

void TestCoreDrillSession::clockText() {
    QFETCH(int, ticks);
    QFETCH(QString, text);
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    startWithSpace(s);
    for (int i = 0; i < ticks; ++i)
        s.clockTick();
    QCOMPARE(s.display().time, text);
    QCOMPARE(s.fields().Clock.seconds(), ticks);
    QVERIFY(s.TypeTimer->isActive());
}

void TestCoreDrillSession::resultSequence_data() {
    QTest::addColumn<int>("misses");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QByteArray>("before");  // the drill's stored best times
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QStringList>("lines");  // the question line after ticks 2, 5, 8 and 12

    const QString idle = QStringLiteral("スペースキーで、練習スタート");
    QTest::newRow("first time, cleared in the alphanumeric mode")
        << 0 << 42 << QByteArray() << QList<int>{42, 0, 0}
        << QStringList{QStringLiteral("まちがい数　0回"), QStringLiteral("タイム　00分42秒　新記録！"),
                       QStringLiteral("英数で入力をクリア"), idle};
    QTest::newRow("five misses still rank, over the target")
        << 5 << 75 << QByteArray("OneAbc_1=50\n") << QList<int>{50, 75, 0}
        << QStringList{QStringLiteral("まちがい数　5回"), QStringLiteral("タイム　01分15秒"), idle, idle};
    QTest::newRow("six misses do not rank")
        << 6 << 20 << QByteArray("OneAbc_1=50\n") << QList<int>{50, 0, 0}
        << QStringList{QStringLiteral("まちがい数　6回"), QStringLiteral("タイム　00分20秒"), idle, idle};
}

void TestCoreDrillSession::resultSequence() {
    QFETCH(int, misses);
    QFETCH(int, seconds);
    QFETCH(QByteArray, before);
    QFETCH(QList<int>, after);
    QFETCH(QStringList, lines);

    Fixture fx(0, InputMode::Alphanumeric, before.isEmpty() ? QByteArray() : "[Ranking]\n" + before);
    DrillSession& s = fx.s();
    startWithSpace(s);
    for (int i = 0; i < seconds; ++i)
        s.clockTick();
    for (int i = 0; i < misses; ++i) {
        type(s, stroke(u'!', ssShift, '1'));
        s.missMarkTick();
        s.missMarkTick();
    }
    for (int k = 0; k < 46; ++k)
        typeExpected(s);
    QCOMPARE(s.state(), DrillSession::State::Finishing);
    QCOMPARE(s.display().answered, 46);

    const int at[] = {2, 5, 8, 12};
    int tick = 0;
    for (int i = 0; i < 4; ++i) {
        while (tick < at[i] && s.state() == DrillSession::State::Finishing) {
            s.resultTick();
            ++tick;
        }
        QCOMPARE(lineText(s), lines.at(i));
        // From the time step on, a drill that is not ranked says so below the line.
        if (at[i] == 5)
            QCOMPARE(s.display().note,
                     misses > 5 ? QStringLiteral("（ミスが５回をこえたので記録しません）") : QString());
    }
    QVERIFY(s.display().note.isEmpty());
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QVERIFY(s.display().commandsEnabled);
    const auto best = s.settings().bestTimes(QStringLiteral("OneAbc"));
    QCOMPARE((QList<int>{best[0], best[1], best[2]}), after);
}

// The three best times land in one write: a failed write leaves the old three and
// the sequence goes back to idle with the failure told.
void TestCoreDrillSession::failedBestTimeWriteKeepsTheOldThree() {
    Fixture fx(0, InputMode::Alphanumeric, "[Ranking]\nOneAbc_1=50\nOneAbc_2=60\nOneAbc_3=70\n");
    DrillSession& s = fx.s();
    QSignalSpy failed(&s, &DrillSession::writeFailed);
    startWithSpace(s);
    for (int i = 0; i < 40; ++i)
        s.clockTick();
    for (int k = 0; k < 46; ++k)
        typeExpected(s);

    // The settings path becomes a folder: the write must fail, the read still works
    // from the copy the test keeps.
    const QString path = fx.settingsPath();
    QFile::rename(path, path + QStringLiteral(".kept"));
    QVERIFY(QDir(fx.dir.path()).mkdir(QStringLiteral("Picoram.ini")));
    for (int i = 0; i < 8; ++i)
        s.resultTick();
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.first().first().toString().endsWith(QStringLiteral("に書き込めません")));
    QCOMPARE(s.state(), DrillSession::State::Idle);
    QVERIFY(s.display().commandsEnabled);

    QVERIFY(QDir(fx.dir.path()).rmdir(QStringLiteral("Picoram.ini")));
    QFile::rename(path + QStringLiteral(".kept"), path);
    const auto best = s.settings().bestTimes(QStringLiteral("OneAbc"));
    QCOMPARE(best, (std::array<int, 3>{50, 60, 70}));
}

// Five seconds on a question without a key: the hint of Space, no miss, the clock on.
void TestCoreDrillSession::hintComesByItselfOncePerQuestion() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    startWithSpace(s);
    QVERIFY(s.HintTimer->isActive());
    QCOMPARE(s.HintTimer->interval(), 5000);
    s.hintTick();
    QVERIFY(s.display().ring);
    QCOMPARE(s.display().spot.finger, Finger::Little);  // A: the left little finger
    QCOMPARE(s.display().misses, 0);
    QVERIFY(s.TypeTimer->isActive());
    QVERIFY(!s.HintTimer->isActive());  // once per question

    typeExpected(s);  // the key's release takes the hint down, the next question arms it
    QVERIFY(!s.display().ring);
    QVERIFY(s.HintTimer->isActive());
    type(s, stroke(u'q'));  // any key on the question: no hint for it any more
    QVERIFY(!s.HintTimer->isActive());
}

// A key whose character is not what a JIS keyboard types there (the "=" of a US
// layout on the key right of "-"): told once, then every key judged by its place.
void TestCoreDrillSession::otherLayoutIsToldOnceAndKeysJudgedByPosition() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    QSignalSpy told(&s, &DrillSession::message);
    startWithSpace(s);
    for (int k = 0; k < 36; ++k)
        typeExpected(s);  // A..Z, 1..9, 0: alike on both layouts
    QCOMPARE(told.count(), 0);
    QCOMPARE(s.fields().TargetKey, QStringLiteral("-"));
    type(s, stroke(u'-', 0, 0xBD));
    QCOMPARE(s.fields().TargetKey, QStringLiteral("^"));
    type(s, stroke(u'=', 0, 0xDE));  // the caret key, as a US layout types it
    QCOMPARE(told.count(), 1);
    QVERIFY(told.first().first().toString().startsWith(
        QStringLiteral("キーボードの配列が日本語(JIS)になっていません。")));
    QVERIFY(s.judgesByPosition());
    QCOMPARE(s.display().misses, 0);
    QCOMPARE(s.fields().TargetKey, QStringLiteral("\\"));
    KeyStroke yen;  // no character at all on a US layout
    yen.vk = 0xDC;
    type(s, yen);
    QCOMPARE(s.fields().TargetKey, QStringLiteral("@"));
    type(s, stroke(u'[', 0, 0xC0));  // the @ key
    QCOMPARE(told.count(), 1);
    QCOMPARE(s.display().misses, 0);
    QCOMPARE(s.fields().TargetKey, QStringLiteral(":"));
}

// Every input (a key down or up, a button, a tick) ends in at most one changed(), and
// one exactly where what the window shows has changed.
void TestCoreDrillSession::oneDrawPerInput() {
    Fixture fx(0, InputMode::Alphanumeric);
    DrillSession& s = fx.s();
    QSignalSpy draws(&s, &DrillSession::changed);
    const KeyStroke space = stroke(u' ', 0, Vk::Space);
    KeyStroke spaceUp = space;
    spaceUp.ch = QChar();
    const auto right = [&] { return stroke(s.fields().TargetKey.at(0).unicode()); };
    KeyStroke wrong = stroke(u'q');
    struct Step {
        const char* input;
        std::function<void()> run;
        int drawn;  // -1: at most one
    };
    const QList<Step> steps{
        {"first show", [&] { s.FormShow(); }, 1},
        {"Space down", [&] { s.keyPressed(space); }, -1},
        {"Space up: the drill starts", [&] { s.keyReleased(spaceUp); }, 1},
        {"right key down", [&] { s.keyPressed(right()); }, 1},
        {"key up", [&] { s.keyReleased(stroke(u'a')); }, -1},
        {"clock tick", [&] { s.clockTick(); }, 1},
        {"hint by itself", [&] { s.hintTick(); }, 1},
        {"wrong key down", [&] { s.keyPressed(wrong); }, 1},
        {"miss mark, first tick", [&] { s.missMarkTick(); }, -1},
        {"miss mark, second tick", [&] { s.missMarkTick(); }, 1},
        {"Space down: the hint", [&] { s.keyPressed(space); }, 1},
        {"Space up: the hint goes", [&] { s.keyReleased(spaceUp); }, 1},
        {"mode button", [&] { s.selectMode(InputMode::Kana); }, 1},
        {"switch level", [&] { s.nextLevel(); }, 1},
        {"start again", [&] { s.restart(); }, 1},
    };
    for (const Step& step : steps) {
        draws.clear();
        step.run();
        if (step.drawn < 0)
            QVERIFY2(draws.size() <= 1, step.input);
        else
            QVERIFY2(draws.size() == step.drawn,
                     qPrintable(QStringLiteral("%1: %2").arg(step.input).arg(draws.size())));
    }

    // A whole drill to its end, then each second of the result sequence.
    s.selectMode(InputMode::Alphanumeric);
    startWithSpace(s);
    for (int n = 0; n < 200 && s.state() != DrillSession::State::Finishing; ++n) {
        draws.clear();
        typeExpected(s);
        QVERIFY(draws.size() <= 3);  // press and release of the key, and of Shift, each at most one
    }
    for (int tick = 1; tick <= 12 && s.EndTimer->isActive(); ++tick) {
        draws.clear();
        s.resultTick();
        QVERIFY2(draws.size() <= 1,
                 qPrintable(QStringLiteral("result tick %1: %2").arg(tick).arg(draws.size())));
    }
    QVERIFY(s.WaitingForStart());
}

// Every key of the keyboard table, with and without Shift, in both modes: a word of
// what it types is right when typed with it, and where something else is asked the
// record keeps what the learner pressed as the key's legend reads (the kana on the key
// pressed, the small one or を with Shift; the character in 英数).
void TestCoreDrillSession::everyKeyJudgedAndRecorded_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("vk");
    QTest::addColumn<bool>("shift");
    for (const InputMode mode : {InputMode::Alphanumeric, InputMode::Kana})
        for (const JisKey& k : jisKeys()) {
            if (!k.roma || k.vk == Vk::Space) continue;
            for (const bool shift : {false, true}) {
                if (!k.types(mode, shift)) continue;
                QTest::addRow("%s %s%s", mode == InputMode::Kana ? "kana" : "abc", shift ? "Shift+" : "",
                              QString::fromUtf16(k.name).toUtf8().constData())
                    << mode << int(k.vk) << shift;
            }
        }
}

void TestCoreDrillSession::everyKeyJudgedAndRecorded() {
    QFETCH(InputMode, mode);
    QFETCH(int, vk);
    QFETCH(bool, shift);
    const JisKey* key = nullptr;
    for (const JisKey& k : jisKeys())
        if (k.vk == vk && k.roma) key = &k;
    QVERIFY(key);
    const bool kana = mode == InputMode::Kana;
    const QChar typed(key->types(mode, shift));
    KeyStroke press;
    press.vk = key->vk;
    press.shift = shift ? ssShift : 0;
    press.ch = QChar(shift ? key->romaShifted : key->roma);
    if (press.ch.isNull()) press.ch = QChar(u'~');  // Shift+0: X's jp layout types a tilde there
    // What the learner sees of that press, as the record keeps it.
    const QString seen = kana ? QString(typed) : QString(press.ch.toUpper());
    const auto strokeOnce = [&](DrillSession& s) {
        if (shift) {
            KeyStroke down;
            down.vk = Vk::Shift;
            down.shift = ssShift;
            s.keyPressed(down);
        }
        s.keyPressed(press);
        KeyStroke up = press;
        up.ch = QChar();
        s.keyReleased(up);
    };

    // Judged: the word of what this key types is right with it. (A lower-case letter
    // in 英数 is asked as itself; a sign of Shift is a key of its own there.)
    const QString word(typed);
    {
        Fixture fx(2, mode);
        fx.write(kana ? QStringLiteral("kana1.txt") : QStringLiteral("abc1.txt"), sjis(word + word));
        DrillSession& s = fx.s();
        startWithSpace(s);
        if (s.state() == DrillSession::State::Running && s.fields().TargetKey.size() == 1) {
            strokeOnce(s);
            QCOMPARE(s.fields().MissCount, 0);
        } else {
            // Only a sign of Shift in 英数 has no question of its own.
            QVERIFY2(!kana && !QChar(typed).isLetterOrNumber(), "a key whose character cannot be asked");
        }
    }

    // Recorded: where あ (or A) is asked, the press is a miss and the record keeps what
    // was pressed.
    const QString asked = kana ? (typed == u'あ' ? QStringLiteral("い") : QStringLiteral("あ"))
                               : (press.ch.toUpper() == u'A' ? QStringLiteral("B") : QStringLiteral("A"));
    Fixture fx(2, mode);
    fx.write(kana ? QStringLiteral("kana1.txt") : QStringLiteral("abc1.txt"), sjis(asked));
    DrillSession& s = fx.s();
    DrillResult recorded;
    connect(&s, &DrillSession::drillFinished, this, [&](const DrillResult& d) { recorded = d; });
    startWithSpace(s);
    strokeOnce(s);
    QCOMPARE(s.fields().MissCount, 1);
    s.missMarkTick();
    s.missMarkTick();
    for (int n = 0; n < 100 && s.state() != DrillSession::State::Finishing; ++n)
        typeExpected(s);
    for (int tick = 0; tick < 8; ++tick)
        s.resultTick();
    const KeyTally* tally = recorded.tally(asked);
    QVERIFY(tally);
    QCOMPARE(tally->pressedInstead.keys(), QStringList{seen});
}

QTEST_GUILESS_MAIN(TestCoreDrillSession)
#include "tst_core_drill_session.moc"
