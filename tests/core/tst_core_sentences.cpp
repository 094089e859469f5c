// 文章練習 without a window: where a text stands over its reading, the judges of both
// modes over a sentence's reading, a drill of a fixed time ending in the middle of a
// sentence, and the best three by characters a minute.
#include <QtTest>
#include <memory>

#include "core/drill/drill_runner.h"
#include "core/drill/ranking.h"
#include "core/plans/drill_catalogue.h"
#include "core/plans/kana_judge.h"
#include "core/plans/romaji_judge.h"
#include "core/plans/sentence_question.h"
#include "core/plans/sentence_questions.h"
#include "core/progress/sentence_standing.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings_map.h"
#include "jp_strokes.h"

using namespace jpstrokes;

// Lets InputMode be a column of a test table and be fetched from it.
Q_DECLARE_METATYPE(InputMode)

namespace {

// One string shows the whole row of numbers when a comparison fails, where comparing lists would
// name only the first difference.
QString joined(const QList<int>& v) {
    QStringList parts;
    for (int n : v)
        parts << QString::number(n);
    return parts.join(u' ');
}

// What a jp layout delivers for the key that types `kana` in the kana mode, with Shift
// where the kana needs it.
KeyStroke kanaKey(QChar kana) {
    // The stroke carries the alphanumeric character of the key, not the kana, so the judge has to
    // find the kana from the key and Shift. A kana without a key gives an empty character, and the
    // null key is not followed.
    const KanaStroke k = kanaStroke(kana);
    return onKey(k.key, k.key ? QChar(k.key->types(InputMode::Alphanumeric, k.shift)) : QChar(),
                 k.shift ? ShiftSide::Left : ShiftSide::None, 0);
}

// Looks the key up by its alphanumeric character and sends it without Shift. A character that no
// key has gives an empty stroke.
KeyStroke letterKey(QChar c) {
    for (const JisKey& k : jisKeys())
        if (k.alphanumeric == c.unicode()) return onKey(&k, c, ShiftSide::None, 0);
    return {};
}

// firstMissAt is an index into the keys sent, and -1 means no miss. characters counts the text,
// not the reading.
struct Typed {
    int misses = 0;
    int firstMissAt = -1;
    bool done = false;
    int characters = 0;  // of the text, once typed
};

// Every key of `keys` (letters in romaji; in カナ the kana, each by its key) into the
// judge, as the runner hands them: a miss changes nothing.
Typed typeInto(KeyJudge& judge, const Question& q, const QString& keys, InputMode mode) {
    Typed t;
    // The judge keeps its place in the question from here on, so this has to come before the first
    // key.
    judge.begin(q);
    for (int i = 0; i < keys.size(); ++i) {
        const KeyStroke k = mode == InputMode::Kana ? kanaKey(keys[i]) : letterKey(keys[i]);
        const KeyJudge::Verdict v = judge.judge(k);
        if (!v.right) {
            ++t.misses;
            if (t.firstMissAt < 0) t.firstMissAt = i;
        }
        // A miss after the last kana leaves a finished question finished, while a right key takes
        // the judge's own answer.
        t.done = v.questionDone || (t.done && !v.right);
    }
    // The judge knows only how much of the reading is done; the question turns that into
    // characters of the text. With ほ done of ほん, 本 is not yet counted.
    t.characters = q.charactersDone(judge.done());
    return t;
}

// The line number is a filler, since these sentences come from no file.
Sentence sentence(const QString& text, const QString& reading) { return {text, reading, 1}; }

// Never reports a best and keeps nothing, so the runner tests depend on no stored results. The
// runner is given a reference, so each test declares this before the runner.
class NoStanding : public DrillRunner::Standing {
public:
    bool wouldBeBest(const Drill&, int) const override { return false; }
    Cleared keepTime(const Drill&, int) override { return {}; }
};

}  // namespace

// The first two tests of a text and its reading need no runner; the next two drive a whole
// DrillRunner by calling its key and clock methods directly, without waiting for real time.
class TestSentences : public QObject {
    Q_OBJECT
private slots:
    void textOverReading_data();
    void textOverReading();
    void judgeOverReading_data();
    void judgeOverReading();
    void readingMarkedAsTyped();
    void timedEndCountsWhatWasTyped();
    void rankScores_data();
    void rankScores();
    void bestThreeByCharactersAMinute();
    void everySentenceDrillIsInTheCatalogue();
};

// For each character of the text, the reading typed once it is done.
void TestSentences::textOverReading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("ends");
    // Kana of the text fix the places, and the kanji between them share what is left, rounded up.
    // 今日 has the 3 kana きょう: 1.5 becomes 2 for 今 and 日 ends at 3. 天気 shares てんき the same way,
    // ending at 8 and 9.
    QTest::newRow("kanji runs between kana") << "今日はいい天気ですね。"
                                             << "きょうはいいてんきですね。"
                                             << "2 3 4 5 6 8 9 10 11 12 13";
    // The first place き fits is inside 坂's reading: the next kana must follow at once.
    QTest::newRow("a run whose reading holds the next kana") << "坂から"
                                                             << "さかから"
                                                             << "2 3 4";
    QTest::newRow("katakana over hiragana") << "ケーキ"
                                            << "けーき"
                                            << "1 2 3";
    // The space repeats the end of the い before it, so it is done together with that い.
    QTest::newRow("a space nobody types") << "はい　いいえ"
                                          << "はいいいえ"
                                          << "1 2 2 3 4 5";
    // 本当 shares ほんとう as 2 and 4, and the sign repeats 4, so the text is complete when the reading
    // is.
    QTest::newRow("a sign the reading leaves out") << "本当！"
                                                   << "ほんとう"
                                                   << "2 4 4";
    // つ is found at the end of the reading, which leaves みっ for the digit.
    QTest::newRow("full-width digits read in kana") << "３つ"
                                                    << "みっつ"
                                                    << "2 3";
    // No kana fixes a place, so the 4 kana are shared over 3 characters and rounded up: 1.33, 2.67
    // and 4 become 2, 3 and 4.
    QTest::newRow("a reading that is not the text's: in proportion") << "あいう"
                                                                     << "かきくけ"
                                                                     << "2 3 4";
}

// The last number of each row is the length of the reading, so a finished reading leaves no
// character open.
void TestSentences::textOverReading() {
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QFETCH(QString, ends);
    QCOMPARE(joined(readingEndsOfText(text, reading)), ends);
}

void TestSentences::judgeOverReading_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("keys");     // romaji: letters; カナ: the kana, each on its key
    QTest::addColumn<int>("firstMissAt");  // -1: none
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("characters");  // of the text, typed

    const InputMode R = InputMode::Romaji;
    const InputMode K = InputMode::Kana;
    const QString tenki = QStringLiteral("今日はいい天気ですね。");
    const QString tenkiReading = QStringLiteral("きょうはいいてんきですね。");
    // A finished sentence counts all 11 characters of its text, though its reading has 13.
    QTest::newRow("romaji, one spelling")
        << R << tenki << tenkiReading << "kyouhaiitenkidesune." << -1 << true << 11;
    // Small ょ typed by itself and ん typed as nn are accepted, and the longer spelling does not
    // change the count.
    QTest::newRow("romaji, another") << R << tenki << tenkiReading << "kilyouhaiitennkidesune." << -1 << true
                                     << 11;
    QTest::newRow("romaji, stopped before 。")
        << R << tenki << tenkiReading << "kyouhaiitenkidesune" << -1 << false << 10;
    QTest::newRow("romaji, ー on its key") << R << "ケーキ"
                                           << "けーき"
                                           << "ke-ki" << -1 << true << 3;
    // These signs are typed by the keys that carry them on the Japanese layout, so the letters
    // sent are [ ] , and /.
    QTest::newRow("romaji, 「」・ and 、") << R << "「はい」、・"
                                           << "「はい」、・"
                                           << "[hai],/" << -1 << true << 6;
    QTest::newRow("romaji, っ before 。 spelt alone") << R << "あっ。"
                                                      << "あっ。"
                                                      << "altu." << -1 << true << 3;
    // A doubled consonant can stand for っ before some kana, but a doubled full stop cannot. The
    // miss is at index 1 and only あ is counted.
    QTest::newRow("romaji, っ before 。 never doubled") << R << "あっ。"
                                                        << "あっ。"
                                                        << "a.." << 1 << false << 1;
    // ほ is done but 本 needs both kana, so no character is counted yet. With nothing after ん, only
    // a second n settles it.
    QTest::newRow("romaji, ん at the end: n alone is not yet ん") << R << "本"
                                                                  << "ほん"
                                                                  << "hon" << -1 << false << 0;
    QTest::newRow("romaji, ん at the end: nn") << R << "本"
                                               << "ほん"
                                               << "honn" << -1 << true << 1;
    // Here the full stop settles the single n as ん and is itself taken for 。 in the same stroke.
    QTest::newRow("romaji, ん before 。: n alone fits") << R << "本。"
                                                        << "ほん。"
                                                        << "hon." << -1 << true << 2;
    // The text has six characters with its space but five are counted: a space adds nothing to the
    // score.
    QTest::newRow("romaji, a space in the text is not typed") << R << "はい　いいえ"
                                                              << "はいいいえ"
                                                              << "haiiie" << -1 << true << 5;
    // The miss at index 3 leaves the judge where it was, so the letters after it still finish the
    // sentence.
    QTest::newRow("romaji, a space typed is a miss") << R << "はい　いいえ"
                                                     << "はいいいえ"
                                                     << "hai iie" << 3 << true << 5;
    // で takes two strokes, て and then ゛, but is one character in the count.
    QTest::newRow("kana, voiced kana as kana and ゛")
        << K << tenki << tenkiReading << "きょうはいいてんきて゛すね。" << -1 << true << 11;
    QTest::newRow("kana, ー on the yen key, 「」 with Shift") << K << "「ケーキ」"
                                                              << "「けーき」"
                                                              << "「けーき」" << -1 << true << 5;
    QTest::newRow("kana, っ before 。") << K << "あっ。"
                                        << "あっ。"
                                        << "あっ。" << -1 << true << 3;
    // Unlike romaji, kana has a key for ん, so it is done at once even at the end.
    QTest::newRow("kana, ん at the end") << K << "本"
                                         << "ほん"
                                         << "ほん" << -1 << true << 1;
    // て is right as the first stroke of で; then ゛ is due, so も misses at index 1. The half-typed で
    // counts for nothing.
    QTest::newRow("kana, the voiced kana's key alone is not done") << K << "でも"
                                                                   << "でも"
                                                                   << "ても" << 1 << false << 0;
}

void TestSentences::judgeOverReading() {
    QFETCH(InputMode, mode);
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QFETCH(QString, keys);
    QFETCH(int, firstMissAt);
    QFETCH(bool, done);
    QFETCH(int, characters);
    const Question q = sentenceQuestion(text, reading, mode);
    // The judge has to suit the mode typeInto is given, since that decides whether the keys are
    // looked up as kana or as letters.
    std::unique_ptr<KeyJudge> judge;
    if (mode == InputMode::Kana)
        judge = std::make_unique<KanaJudge>();
    else
        judge = std::make_unique<RomajiJudge>(QStringList{});
    // A space never reaches a judge (the runner takes it for the hint): typed here, it
    // stands for a key that is no part of the reading.
    QString sent = keys;
    // One letter replaces one space, so the index of the first miss still fits the keys column.
    sent.replace(u' ', u'q');
    const Typed t = typeInto(*judge, q, sent, mode);
    QCOMPARE(t.firstMissAt, firstMissAt);
    QCOMPARE(t.done, done);
    QCOMPARE(t.characters, characters);
}

// The runner's display: the reading marked as its kana are typed, the text as its
// characters are done, the guide following the learner's own spelling.
void TestSentences::readingMarkedAsTyped() {
    // The runner takes this by reference and so must be destroyed first, which the order of
    // declaration ensures.
    NoStanding standing;
    DrillRunner runner(standing);
    Drill d = sentenceDrill(InputMode::Romaji, 0);
    // Replaced before the start, so the drill takes its sentence from memory and reads no sentence
    // file.
    d.makeSource = [] {
        return std::make_unique<SentenceQuestions>(InputMode::Romaji, 5, [](SentenceMode, QString&) {
            return QList<Sentence>{sentence(QStringLiteral("今日はいい天気ですね。"),
                                            QStringLiteral("きょうはいいてんきですね。"))};
        });
    };
    runner.startNow(d);
    // A reference into the runner's display, so the checks below see what the keys have changed.
    const SentenceDisplay& s = runner.display().sentence;
    QCOMPARE(s.text, QStringLiteral("今日はいい天気ですね。"));
    QCOMPARE(s.readingDone, 0);
    for (QChar c : QStringLiteral("kilyo"))
        runner.keyPressed(letterKey(c));
    // The guide keeps the letters really typed, not the spelling it would have shown, and goes on
    // from the next kana, う.
    QCOMPARE(runner.display().guideTyped, QStringLiteral("kilyo"));
    QVERIFY(runner.display().guideRest.startsWith(QStringLiteral("uhaii")));
    QCOMPARE(s.readingDone, 2);  // きょ
    QCOMPARE(s.textDone, 1);     // 今, whose share is きょ
    for (QChar c : QStringLiteral("uhaiite"))
        runner.keyPressed(letterKey(c));
    QCOMPARE(s.readingDone, 7);  // きょうはいいて
    QCOMPARE(s.textDone, 5);     // 天 waits for its share, てん
}

// A drill of one minute ends at its minute in the middle of a sentence: the characters
// of the sentences typed, and of the one left, those done, are counted and make its
// characters a minute.
void TestSentences::timedEndCountsWhatWasTyped() {
    NoStanding standing;
    DrillRunner runner(standing);
    // Time for the runner in milliseconds; it moves only when the test sets it.
    qint64 now = 0;
    runner.setKeyClockForTesting([&now] { return now; });
    // Index 2 is the drill of one minute, which the next check confirms; the ticks below rely on
    // that limit.
    Drill d = sentenceDrill(InputMode::Romaji, 2);
    QCOMPARE(d.timeLimitSeconds, 60);
    // The same sentence is handed out again when it has been typed, so the second round can stop
    // halfway through it.
    const QList<Sentence> one{
        sentence(QStringLiteral("今日はいい天気ですね。"), QStringLiteral("きょうはいいてんきですね。"))};
    d.makeSource = [one] {
        return std::make_unique<SentenceQuestions>(InputMode::Romaji, 0,
                                                   [one](SentenceMode, QString&) { return one; });
    };
    QList<DrillResult> finished;
    connect(&runner, &DrillRunner::drillFinished, this, [&](const DrillResult& r) { finished << r; });
    runner.startNow(d);
    for (QChar c : QStringLiteral("kyouhaiitenkidesune."))
        runner.keyPressed(letterKey(c));
    // The first sentence is complete and gives 11 characters.
    QCOMPARE(runner.display().answered, 1);
    // The k settles the n as ん, so 天 is done and the text stands at 6. き is only begun, so 気 is
    // not counted.
    for (QChar c : QStringLiteral("kyouhaiitenk"))  // 今日はいい天 and half of 気
        runner.keyPressed(letterKey(c));
    // One tick short of the limit the drill must still be running.
    for (int s = 0; s < 59; ++s)
        runner.clockTick();
    QCOMPARE(runner.state(), DrillRunner::State::Running);
    // Set before the tick, which reads the clock. The result must say 60000 and not 60040, or the
    // late tick would lower the characters a minute.
    now = 60040;  // the last tick a little late
    runner.clockTick();
    QCOMPARE(runner.state(), DrillRunner::State::Finishing);
    // The unfinished sentence leaves the display at once, yet its 6 characters must still reach
    // the result.
    QVERIFY(runner.display().sentence.text.isEmpty());
    // After the ticks of the ranking display the result must have been signalled, and exactly
    // once.
    for (int s = 0; s < DrillRunner::RankTime; ++s)
        runner.resultTick();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0].characters, 11 + 6);
    QCOMPARE(finished[0].elapsedMs, 60000);
    // 17 characters in 60000 ms are 17 a minute.
    QCOMPARE(SentenceStanding::rankedScore(finished[0]), 17);
    QVERIFY(finished[0].ranked);
}

void TestSentences::rankScores_data() {
    // Three scores with the highest first; 0 marks an empty place.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("entered");
    QTest::newRow("first") << "0 0 0" << 45 << "45 0 0" << true;
    // 50 moves 45 and 30 down one place each, and the empty place drops out.
    QTest::newRow("higher goes first") << "45 30 0" << 50 << "50 45 30" << true;
    QTest::newRow("between") << "50 30 20" << 40 << "50 40 30" << true;
    // An equal score is not dropped as a duplicate; it takes the next place down.
    QTest::newRow("a tie stays below") << "50 0 0" << 50 << "50 50 0" << true;
    QTest::newRow("lower than all three") << "50 40 30" << 20 << "50 40 30" << false;
    // A score of 0 equals the empty places but must not count as having entered.
    QTest::newRow("nothing typed never enters") << "0 0 0" << 0 << "0 0 0" << false;
}

void TestSentences::rankScores() {
    QFETCH(QString, before);
    QFETCH(int, score);
    QFETCH(QString, after);
    QFETCH(bool, entered);
    // The string must hold three numbers, one for each place.
    std::array<int, 3> best{};
    const QStringList parts = before.split(u' ');
    for (std::size_t i = 0; i < 3; ++i)
        best[i] = parts[qsizetype(i)].toInt();
    // The function changes best in place, so this has to run before the places are compared.
    QCOMPARE(insertRankScore(best, score), entered);
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(best[0]).arg(best[1]).arg(best[2]), after);
}

// Through the standing to the settings file: the more characters a minute, the higher.
void TestSentences::bestThreeByCharactersAMinute() {
    // A folder of its own keeps the test away from the user's settings and starts it with no
    // scores.
    QTemporaryDir dir;
    IniFile ini;
    ini.setFileName(dir.filePath(QStringLiteral("Picoram.ini")));
    SettingsMap settings(ini);
    SentenceStanding standing(settings);
    const Drill d = sentenceDrill(InputMode::Kana, 0);
    // Sets just the two values the score is made of: characters times 60000 divided by the
    // milliseconds.
    const auto result = [](int characters, qint64 ms) {
        DrillResult r;
        r.characters = characters;
        r.elapsedMs = ms;
        return r;
    };
    // With no score kept yet, any score above 0 is the best.
    QVERIFY(standing.wouldBeBest(d, result(40, 60000)));
    standing.keepResult(d, result(40, 60000));   // 40 a minute
    // 90 characters in two minutes are 45 a minute. This goes above the 40, though the drill took
    // longer: the rate is ranked, not the time.
    standing.keepResult(d, result(90, 120000));  // 45
    // Being the best means first place only: 30 is refused here, yet the next call stores it in
    // third.
    QVERIFY(!standing.wouldBeBest(d, result(30, 60000)));
    standing.keepResult(d, result(30, 60000));
    standing.keepResult(d, result(10, 60000));  // below all three
    // Read while the settings objects are still alive, so the scores must reach the disk as they
    // are kept, not when the objects are destroyed.
    QFile file(ini.FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // A key is the drill's id with the place from 1 to 3. Had the 10 been let in, the third would
    // not read 30.
    QVERIFY2(text.contains("SentenceKana5_1=45") && text.contains("SentenceKana5_2=40") &&
                 text.contains("SentenceKana5_3=30"),
             text.constData());
}

void TestSentences::everySentenceDrillIsInTheCatalogue() {
    QStringList ids;
    for (const InputMode mode : {InputMode::Alphanumeric, InputMode::Kana, InputMode::Romaji})
        for (int i = 0; i < int(sentenceLengths().size()); ++i) {
            const QString id = sentenceDrillId(mode, i);
            // There are no sentence drills in this mode. The empty id says so, and it must not go
            // on to the catalogue lookup.
            if (mode == InputMode::Alphanumeric) {
                QVERIFY(id.isEmpty());
                continue;
            }
            // An id the catalogue lacks gives a null entry, so the pointer is tested before its
            // fields.
            const DrillEntry* e = drillEntry(id);
            QVERIFY2(e && e->sentences && e->mode == mode, qPrintable(id));
            // The drill itself must ask for ranking by characters; being in the catalogue does not
            // show that.
            QVERIFY(sentenceDrill(mode, i).rankedByCharacters);
            ids << id;
        }
    // The ids are written out because the settings keys are built from them: renaming one would
    // leave the scores kept under the old name behind. The order is by mode and then by length
    // index.
    QCOMPARE(ids.join(u' '),
             QStringLiteral("SentenceKana5 SentenceKana10 SentenceKana1Min SentenceKana3Min "
                            "SentenceKana5Min SentenceRomaji5 SentenceRomaji10 SentenceRomaji1Min "
                            "SentenceRomaji3Min SentenceRomaji5Min"));
    // No level's drill is a sentence drill.
    QCOMPARE(levelDrill(0, InputMode::Kana).id, QStringLiteral("OneKana"));
}

// Gives the tests a core application object without any window system.
QTEST_GUILESS_MAIN(TestSentences)
#include "tst_core_sentences.moc"
