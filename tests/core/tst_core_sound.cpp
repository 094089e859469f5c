// The sounds as values: each cue's tones, the choices in the settings file, and the cues
// a drill gives as it is played.
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "core/sound/tones.h"
#include "session_fixture.h"
#include "tone_power.h"

using namespace sessionfixture;

Q_DECLARE_METATYPE(SoundCue)

namespace {
int peak(const std::vector<qint16>& x) {
    int p = 0;
    for (qint16 v : x)
        p = std::max(p, std::abs(int(v)));
    return p;
}

QList<SoundCue> cues(const QSignalSpy& spy) {
    QList<SoundCue> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).value<SoundCue>();
    return out;
}
}  // namespace

class TestCoreSound : public QObject {
    Q_OBJECT
private slots:
    void tones_data();
    void tones();
    void volumeScalesAndNeverClips();
    void choicesInTheSettingsFile_data();
    void choicesInTheSettingsFile();
    void choicesKeptWithTheRestOfTheFile();
    void unchangedChoicesLeaveTheFileAlone();
    void aDrillsCues();
};

void TestCoreSound::tones_data() {
    QTest::addColumn<SoundCue>("cue");
    QTest::addColumn<double>("otherHz");  // another cue's note, not to be heard in this one
    QTest::newRow("right key") << SoundCue::RightKey << 294.0;
    QTest::newRow("miss") << SoundCue::Miss << 1568.0;
    QTest::newRow("end") << SoundCue::DrillEnd << 294.0;
    QTest::newRow("new best") << SoundCue::NewBest << 1568.0;
}

// Each note is heard as its own pitch where it plays; the sound starts at once and ends
// at silence, so it clicks at neither end.
void TestCoreSound::tones() {
    QFETCH(SoundCue, cue);
    QFETCH(double, otherHz);
    const std::vector<qint16> x = Tones::render(cue, 100);
    const int top = peak(x);
    QVERIFY(top > Tones::PeakAtFullVolume * 9 / 10);
    const auto ms = [](int m) { return std::size_t(m) * Tones::SampleRate / 1000; };
    for (const Tones::Note& n : Tones::notesOf(cue)) {
        // The middle of the note, clear of its neighbours.
        const std::size_t from = ms(n.startMs + n.lengthMs / 8), count = ms(n.lengthMs / 2);
        QVERIFY(from + count <= x.size());
        const double share = toneShare(x.data() + from, count, n.hz, Tones::SampleRate);
        QVERIFY2(share > 0.6, qPrintable(QStringLiteral("%1 Hz: %2").arg(n.hz).arg(share)));
        QVERIFY(toneShare(x.data() + from, count, otherHz, Tones::SampleRate) < 0.05);
    }
    const auto firstLoud =
        std::find_if(x.begin(), x.end(), [&](qint16 v) { return std::abs(int(v)) > top / 5; });
    QVERIFY(firstLoud - x.begin() < qsizetype(ms(2)));
    QVERIFY(std::abs(int(x.back())) < top / 100);
}

void TestCoreSound::volumeScalesAndNeverClips() {
    for (SoundCue cue : AllSoundCues) {
        QVERIFY(peak(Tones::render(cue, 100)) <= Tones::PeakAtFullVolume);
        QVERIFY(std::abs(peak(Tones::render(cue, 50)) - Tones::PeakAtFullVolume / 2) < 50);
        QCOMPARE(peak(Tones::render(cue, 0)), 0);
        QCOMPARE(peak(Tones::render(cue, 250)), peak(Tones::render(cue, 100)));
    }
}

void TestCoreSound::choicesInTheSettingsFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<bool>>("on");
    QTest::addColumn<QList<int>>("volume");
    const int d = SoundChoice::DefaultVolume;
    QTest::newRow("no file: all off")
        << QByteArray() << QList<bool>{false, false, false, false} << QList<int>{d, d, d, d};
    QTest::newRow("a file from before sound")
        << QByteArray("[Level]\r\nMode=2\r\n[Key]\r\nMode=0\r\n[Ranking]\r\nOneAbc_1=50\r\n")
        << QList<bool>{false, false, false, false} << QList<int>{d, d, d, d};
    QTest::newRow("some chosen, names in any case")
        << QByteArray("[sound]\r\nmiss=1\r\nMissVolume=35\r\nNEWBEST=1\r\nRightKeyVolume=80\r\n")
        << QList<bool>{false, true, false, true} << QList<int>{80, 35, d, d};
    QTest::newRow("volumes out of range or not numbers")
        << QByteArray(
               "[Sound]\r\nRightKeyVolume=250\r\nMissVolume=-5\r\nDrillEndVolume=loud\r\nDrillEnd=1\r\n")
        << QList<bool>{false, false, true, false} << QList<int>{100, 0, d, d};
}

void TestCoreSound::choicesInTheSettingsFile() {
    QFETCH(QByteArray, file);
    QFETCH(QList<bool>, on);
    QFETCH(QList<int>, volume);
    Fixture fx(file);
    const SoundChoices c = fx.settings.soundChoices();
    for (std::size_t i = 0; i < SoundCueCount; ++i) {
        QCOMPARE(c[i].on, on[qsizetype(i)]);
        QCOMPARE(c[i].volume, volume[qsizetype(i)]);
    }
}

void TestCoreSound::choicesKeptWithTheRestOfTheFile() {
    Fixture fx(QByteArray("[Level]\r\nMode=2\r\n[Ranking]\r\nOneAbc_1=50\r\n"));
    SoundChoices c;
    c[indexOf(SoundCue::Miss)] = {true, 40};
    c[indexOf(SoundCue::NewBest)] = {true, 100};
    fx.s().saveSoundChoices(c);
    QCOMPARE(fx.settings.soundChoices(), c);
    const QByteArray bytes = fx.settingsBytes();
    QVERIFY2(bytes.contains("[Sound]\r\nRightKey=0\r\nRightKeyVolume=60\r\nMiss=1\r\nMissVolume=40\r\n"
                            "DrillEnd=0\r\nDrillEndVolume=60\r\nNewBest=1\r\nNewBestVolume=100\r\n"),
             bytes.constData());
    QVERIFY(bytes.contains("[Level]\r\nMode=2\r\n"));
    QVERIFY(bytes.contains("OneAbc_1=50\r\n"));
}

// Nothing chosen, nothing written: a classroom's shared file stays as it was.
void TestCoreSound::unchangedChoicesLeaveTheFileAlone() {
    const QByteArray before("[Level]\r\nMode=1\r\n");
    Fixture fx(before);
    fx.s().saveSoundChoices(SoundChoices{});
    QCOMPARE(fx.settingsBytes(), before);
}

// A right key, a miss, the last key as the end, and a new best time when the line says
// 新記録！ — each once, after the key is judged.
void TestCoreSound::aDrillsCues() {
    qRegisterMetaType<SoundCue>();
    Fixture fx(QByteArray("[Ranking]\r\nOneAbc_1=50\r\n"));
    DrillSession& s = fx.s();
    QSignalSpy spy(&s, &DrillSession::soundCue);
    startWithSpace(s);
    QVERIFY(spy.isEmpty());
    for (int i = 0; i < 10; ++i)
        s.clockTick();
    typeExpected(s);
    type(s, stroke(u'!', ssShift, '1'));
    QCOMPARE(s.display().misses, 1);
    type(s, stroke(u'!', ssShift, '1'));  // while the mark is up keys are ignored: no sound
    letTheMarkGo(s);
    QCOMPARE(cues(spy), (QList<SoundCue>{SoundCue::RightKey, SoundCue::Miss}));
    spy.clear();
    QVERIFY(typeToTheEnd(s));
    const QList<SoundCue> rest = cues(spy);
    QCOMPARE(rest.count(SoundCue::DrillEnd), 1);
    QCOMPARE(rest.last(), SoundCue::DrillEnd);
    QVERIFY(!rest.contains(SoundCue::Miss));
    spy.clear();
    for (int i = 0; i < DrillSession::Announced; ++i)
        s.resultTick();
    QCOMPARE(cues(spy), QList<SoundCue>{SoundCue::NewBest});

    // Slower than the best: no fanfare.
    spy.clear();
    startWithSpace(s);
    for (int i = 0; i < 60; ++i)
        s.clockTick();
    QVERIFY(typeToTheEnd(s));
    for (int i = 0; i < DrillSession::Announced; ++i)
        s.resultTick();
    QVERIFY(!cues(spy).contains(SoundCue::NewBest));
}

QTEST_GUILESS_MAIN(TestCoreSound)
#include "tst_core_sound.moc"
