// The first course: lesson files read and checked line by line, a lesson's questions
// from a seeded random source, the pass rule, and the lessons kept as passed.
#include <QtTest>
#include <random>
#include <tuple>
#include <sys/resource.h>
#include <csignal>

#include "core/course/course_progress.h"
#include "core/course/lesson_drill.h"
#include "core/course/lesson_file.h"
#include "core/course/lesson_questions.h"
#include "core/course/lesson_verdict.h"
#include "core/drill/drill_measures.h"
#include "core/drill/drill_result.h"
#include "core/keyboard/key_tables.h"
#include "core/romaji/romaji_table.h"
#include "core/romaji/romaji_word.h"
#include "core/settings/ini_file.h"
#include "core/settings/pico_error.h"
#include "core/settings/settings_map.h"
#include "test_files.h"

// Lets InputMode travel through the test data columns as a QVariant. The macro has to stand
// outside any namespace and ahead of the first column that uses the type.
Q_DECLARE_METATYPE(InputMode)

namespace {

// Gives numbers from 0 to n - 1; n of zero or less gives 0, because a distribution whose upper end
// lies below its lower end is undefined. The engine is held by reference, so each draw moves the
// caller's engine on.
LessonQuestions::RandomBelow seeded(std::mt19937& engine) {
    return [&engine](int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine); };
}

// Reads the course from the source tree, so the test checks the files as they stand in the
// repository and not an installed copy.
QString shipped(InputMode mode) { return QStringLiteral(PICORAM_SOURCE_DIR "/data/") + lessonFileName(mode); }

// Draws one full run of a lesson's questions; the same seed gives the same run again. A refused
// prepare() yields an empty list and no test failure, so it is up to the caller to look at what
// came back.
QList<Question> questionsOf(InputMode mode, const QList<Lesson>& lessons, int index, std::uint32_t seed,
                            LessonQuestions** keep = nullptr) {
    std::mt19937 engine(seed);
    auto* source = new LessonQuestions(mode, lessons, index, seeded(engine));
    QuestionSource::Refusal refusal;
    QList<Question> out;
    // prepare() comes before count() and question(), as the questions are made ready there.
    if (source->prepare(refusal))
        for (int i = 0; i < source->count(); ++i)
            out.append(source->question(i));
    // With `keep` the caller takes ownership and has to delete the source; the callers here put it
    // into a unique_ptr at once. Without it the source goes away here.
    if (keep)
        *keep = source;
    else
        delete source;
    return out;
}

// Whether some spelling the judge takes finishes `word` with these keys only: the
// judge's own automaton, walked key by key.
bool typedWithOnly(const RomajiWord& word, const QString& keys, int depth = 0) {
    // This test stands before the depth test, so a word finished by its 17th key still counts:
    // depth equals the number of keys fed so far.
    if (word.finished()) return true;
    // Bounds the search, which tries each opened key at each step and would otherwise have no
    // limit of its own.
    if (depth > 16) return false;
    for (QChar k : keys) {
        // feed() changes the word, so each key is tried on a copy and the next key starts again
        // from the same state. A key that feed() refuses ends its branch at once.
        RomajiWord next = word;
        if (next.feed(k) && typedWithOnly(next, keys, depth + 1)) return true;
    }
    return false;
}

// Turns the names of opened keys into the characters typed for them: {"A", "K", "ー"} gives "ak-".
// Named kana such as ゃ add nothing, since they are spelt with letters that are opened separately.
QString romajiKeysOf(const QStringList& opened) {
    QString keys;
    for (const QString& k : opened) {
        if (k.size() == 1 && k.at(0).unicode() < 0x80) keys.append(k.at(0).toLower());
        if (k == QStringLiteral("ー")) keys.append(QLatin1Char('-'));
    }
    return keys;
}

}  // namespace

// Qt Test calls the slots in the order declared here and takes the rows for a slot from the one
// with the same name and _data after it.
class TestCourse : public QObject {
    Q_OBJECT
private slots:
    void readsLines_data();
    void readsLines();
    void badLines_data();
    void badLines();
    void fileFoundLikeQuestionFiles();
    void shippedCoursesPassTheCheck_data();
    void shippedCoursesPassTheCheck();
    void lessonQuestions_data();
    void lessonQuestions();
    void reviewAsksOpenedKeysAlike();
    void romajiQuestionsTypedWithOpenedKeys();
    void romajiKanaOpenAsTheirLettersDo_data();
    void romajiKanaOpenAsTheirLettersDo();
    void passRule_data();
    void passRule();
    void shownAccuracyAgreesWithTheVerdict();
    void verdictFromATally();
    void paceRisesThroughTheCourse();
    void lessonIsADrillOfItsOwn();
    void passedLessonsKept();
    void fullDiskKeepsWhatWasPassed();
};

// ---- the reader

void TestCourse::readsLines_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("keys");
    QTest::addRow("英数, full-width colon") << InputMode::Alphanumeric << "人さし指：F J"
                                            << "人さし指" << QStringList{"F", "J"};
    // One row for several leniencies: spaces before the title are dropped, a tab parts title and
    // keys as a colon does, and the full-width ｄ and the small k both come out as plain capitals.
    QTest::addRow("英数, tab, lower case, ideographic spaces") << InputMode::Alphanumeric << "  中指\tｄ　k "
                                                               << "中指" << QStringList{"D", "K"};
    // The yen sign is read as the backslash key, so a course may name that key by either sign.
    QTest::addRow("英数, signs and ¥") << InputMode::Alphanumeric << "記号：; : ¥ /"
                                       << "記号" << QStringList{";", ":", "\\", "/"};
    QTest::addRow("カナ, katakana read as hiragana") << InputMode::Kana << "カナ：チ と ゛ ー ぁ"
                                                     << "カナ" << QStringList{"ち", "と", "゛", "ー", "ぁ"};
    QTest::addRow("ローマ字, letters and named kana") << InputMode::Romaji << "母音：a I"
                                                      << "母音" << QStringList{"A", "I"};
    // The lesson stands on the fourth line, after a BOM with a comment, an empty line and a line
    // of spaces ending in CR LF. Skipped lines must still be counted.
    QTest::addRow("BOM, comment and blank lines before")
        << InputMode::Alphanumeric << "\uFEFF# note\n\n  \r\nF：F"
        << "F" << QStringList{"F"};
}

void TestCourse::readsLines() {
    QFETCH(InputMode, mode);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QStringList, keys);
    const LessonFile file = parseLessons(mode, text);
    // value(0) gives a default entry for an empty list, so the message can be built when there is
    // no problem to quote.
    QVERIFY2(file.problems.isEmpty(), qPrintable(file.problems.value(0).reason));
    QVERIFY(file.usable());
    QCOMPARE(file.lessons.size(), 1);
    QCOMPARE(file.lessons[0].title, title);
    QCOMPARE(file.lessons[0].newKeys, keys);
    QCOMPARE(file.lessons[0].line, text.count(QLatin1Char('\n')) + 1);
}

void TestCourse::badLines_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("text");  // the last line is the bad one
    QTest::addColumn<QString>("reason");
    // A good first line that opens F and J, for the row where a later line names F again.
    const QString first = QStringLiteral("人さし指：F J\n");
    QTest::addRow("no colon") << InputMode::Alphanumeric << "F と J"
                              << "「タイトル：キー」の形ではありません（「：」がありません）。";
    QTest::addRow("empty title") << InputMode::Alphanumeric << "　：F"
                                 << "タイトルがありません。";
    // One character over the limit of 30 that the message names.
    QTest::addRow("title too long") << InputMode::Alphanumeric << QString(31, QChar(u'あ')) + "：F"
                                    << "タイトルが長すぎます（30 文字まで）。";
    QTest::addRow("two keys run together")
        << InputMode::Alphanumeric << "FJ：FJ"
        << "「FJ」はキーひとつではありません（キーはスペースで区切ります）。";
    QTest::addRow("英数, a kana")
        << InputMode::Alphanumeric << "か：か"
        << "「か」は英数のキーではありません（使えるのは A～Z、0～9、- ^ \\ @ : ; [ ] , . /）。";
    QTest::addRow("カナ, a letter") << InputMode::Kana << "A：A"
                                    << "「A」はカナのキーではありません（使えるのは かなのキー）。";
    QTest::addRow("カナ, a kanji") << InputMode::Kana << "漢：漢"
                                   << "「漢」はカナのキーではありません（使えるのは かなのキー）。";
    QTest::addRow("ローマ字, a digit")
        << InputMode::Romaji << "A：A\n1：1"
        << "「1」はローマ字のキーではありません（使えるのは A～Z と、ん ゃ ゅ ょ ぁ ぃ ぅ ぇ ぉ っ ー）。";
    QTest::addRow("key opened before") << InputMode::Alphanumeric << first + "また：K f"
                                       << "「f」は 1 行目ですでに出ています。";
    QTest::addRow("key twice on its line") << InputMode::Alphanumeric << "二度：F F"
                                           << "「F」がこの行に二度あります。";
    QTest::addRow("review before any key") << InputMode::Alphanumeric << "ふくしゅう："
                                           << "まだキーがひとつも出ていないので、ふくしゅうはできません。";
    // A consonant by itself spells no kana, so the lesson would have nothing to ask.
    QTest::addRow("ローマ字, consonant before any vowel")
        << InputMode::Romaji << "か行：K"
        << "このレッスンのキーで、新しく打てるかながありません。";
    QTest::addRow("ローマ字, ゃ before Y") << InputMode::Romaji << "あ：A\nか：K\nきゃ：ゃ"
                                           << "「ゃ」は、ここまでに出たキーではまだ打てません。";
    // With vowels alone there is no consonant to double, so っ can not be typed yet.
    QTest::addRow("ローマ字, っ before a consonant") << InputMode::Romaji << "あ：A I U E O\nっ：っ"
                                                     << "「っ」は、ここまでに出たキーではまだ打てません。";
    QTest::addRow("control character in the title")
        << InputMode::Alphanumeric << QStringLiteral("a\u0007b：F") << "タイトルに使えない文字があります。";
}

// A bad line is told with its number and left out; a good line after it still counts.
void TestCourse::badLines() {
    QFETCH(InputMode, mode);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const int bad = int(text.count(QLatin1Char('\n'))) + 1;
    // The key for the line that follows must not occur in the row's own text, or it would be
    // reported as a second problem. Romaji rows get no such line, and the checks at the end are
    // skipped for them.
    const QString after = mode == InputMode::Alphanumeric ? QStringLiteral("Z")
                          : mode == InputMode::Kana       ? QStringLiteral("ろ")
                                                          : QString();
    const LessonFile file =
        parseLessons(mode, after.isEmpty() ? text : text + QStringLiteral("\r\nあと：") + after);
    // Exactly one problem: the bad line is told once, and the good lines around it add none.
    QCOMPARE(file.problems.size(), 1);
    QCOMPARE(file.problems[0].line, bad);
    QCOMPARE(file.problems[0].reason, reason);
    if (!after.isEmpty()) {
        // The following line is joined with CR LF while the rows use plain LF; its number must
        // still be one more than that of the bad line.
        QCOMPARE(file.lessons.last().line, bad + 1);
        QCOMPARE(file.lessons.last().newKeys, QStringList{after});
    }
}

void TestCourse::fileFoundLikeQuestionFiles() {
    // The two folders stand for the user's own files and the installed ones; both start with a
    // lessons_abc.txt, so the title read shows which one was taken.
    QTemporaryDir mine, installed;
    writeBytes(installed.filePath("lessons_abc.txt"), "ふつう：F J\n");
    writeBytes(mine.filePath("lessons_abc.txt"), "先生の：A ;\n");
    // A folder of the name is no file: the search goes on past it.
    QVERIFY(QDir(mine.path()).mkdir("lessons_kana.txt"));
    writeBytes(installed.filePath("lessons_kana.txt"), "\x82\xbf\x81\x46\x82\xbf\r\n");  // Shift-JIS ち：ち
    // The order of the list is the order of the search: a file in the first folder hides one of
    // the same name in the second.
    const QStringList dirs{mine.path(), installed.path()};
    QCOMPARE(findLessonFile(InputMode::Alphanumeric, dirs), mine.filePath("lessons_abc.txt"));
    QCOMPARE(readLessonFile(InputMode::Alphanumeric, findLessonFile(InputMode::Alphanumeric, dirs))
                 .lessons.value(0)
                 .title,
             QStringLiteral("先生の"));
    const LessonFile kana = readLessonFile(InputMode::Kana, findLessonFile(InputMode::Kana, dirs));
    QCOMPARE(kana.path, installed.filePath("lessons_kana.txt"));
    QCOMPARE(kana.lessons.value(0).newKeys, QStringList{"ち"});
    // No folder holds a romaji course, and the search then answers with an empty path.
    QCOMPARE(findLessonFile(InputMode::Romaji, dirs), QString());

    // Faults of the file as a whole are told in `error`, apart from the line problems: here a
    // missing file, then one without lessons, then one too large.
    const LessonFile gone = readLessonFile(InputMode::Romaji, mine.filePath("lessons_romaji.txt"));
    QCOMPARE(gone.error, QStringLiteral("ファイルがありません。"));
    writeBytes(mine.filePath("empty.txt"), "# only a comment\n");
    QCOMPARE(readLessonFile(InputMode::Romaji, mine.filePath("empty.txt")).error,
             QStringLiteral("レッスンがひとつもありません。"));
    // The first line is a good lesson and the rest a comment, so nothing but the size can be
    // refused; the lesson line takes the file past the limit by its own length.
    writeBytes(mine.filePath("large.txt"), "F：F\n" + QByteArray(MaxLessonFileBytes, '#'));
    QCOMPARE(readLessonFile(InputMode::Alphanumeric, mine.filePath("large.txt")).error,
             QStringLiteral("大きすぎます（レッスンのファイルは 64 KB まで）。"));
}

// The shipped courses read without a bad line, carry the learner from two keys to
// every key of the mode's first drill, and end with a lesson that asks all of them.
void TestCourse::shippedCoursesPassTheCheck_data() {
    // firstDrill lists what must have been opened by the last lesson: key names for 英数, kana for
    // the other two modes.
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QStringList>("firstDrill");
    QStringList abc, kana;
    // Just the first AbcQuestionCount entries of the table are wanted.
    for (int i = 0; i < AbcQuestionCount; ++i)
        abc << AbcKeyTable()[std::size_t(i)];
    for (const KanaKey& k : KanaKeyTable())
        kana << k.kana;
    QTest::addRow("英数") << InputMode::Alphanumeric << abc;
    QTest::addRow("カナ") << InputMode::Kana << kana;
    QTest::addRow("ローマ字") << InputMode::Romaji << RomajiBasicKana();
}

void TestCourse::shippedCoursesPassTheCheck() {
    QFETCH(InputMode, mode);
    QFETCH(QStringList, firstDrill);
    const LessonFile file = readLessonFile(mode, shipped(mode));
    // The message names the first bad line and its reason, so a mistake in a shipped course can be
    // found from the test log.
    QVERIFY2(file.problems.isEmpty(), qPrintable(QStringLiteral("line %1: %2")
                                                     .arg(file.problems.value(0).line)
                                                     .arg(file.problems.value(0).reason)));
    QVERIFY(file.usable());
    QVERIFY(!file.lessons.first().review);
    QVERIFY(file.lessons.last().review);
    // The course must begin gently, with at most two new keys in its first lesson.
    QCOMPARE(file.lessons.first().newKeys.size() <= 2, true);

    LessonQuestions* last = nullptr;
    const QList<Question> asked = questionsOf(mode, file.lessons, int(file.lessons.size()) - 1, 7, &last);
    // Owns the source that questionsOf() handed over, so that a failing check below, which returns
    // early, still frees it.
    const std::unique_ptr<LessonQuestions> keep(last);
    QVERIFY(!asked.isEmpty());
    // The last lesson is a review, so what it asks from is its earlier() list; each entry of the
    // first drill has to be in there.
    for (const QString& key : firstDrill)
        QVERIFY2(last->earlier().contains(key), qPrintable(key + QStringLiteral(" never opens")));
}

// ---- a lesson's questions

void TestCourse::lessonQuestions_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("course");
    QTest::addColumn<int>("index");
    // The rows cover the cases the mix depends on: here nothing was opened before, so the whole
    // mix has to come from F and J.
    QTest::addRow("英数, the first lesson") << InputMode::Alphanumeric << "a：F J\nb：D K" << 0;
    QTest::addRow("英数, two new among four") << InputMode::Alphanumeric << "a：F J\nb：D K" << 1;
    // Index 4 is the lesson with G alone, against the eight keys of the four lessons before it.
    QTest::addRow("英数, one new among many")
        << InputMode::Alphanumeric << "a：F J\nb：D K\nc：S L\nd：A ;\ne：G" << 4;
    // Seven new keys against two old ones: each of the seven must still turn up in the mix.
    QTest::addRow("カナ, Shift kana") << InputMode::Kana << "a：は ま\nb：ゃ ゅ ょ ぁ ぃ ぅ ぇ" << 1;
    QTest::addRow("ローマ字, か行") << InputMode::Romaji << "a：A I U E O\nb：K" << 1;
}

void TestCourse::lessonQuestions() {
    QFETCH(InputMode, mode);
    QFETCH(QString, course);
    QFETCH(int, index);
    const LessonFile file = parseLessons(mode, course);
    QVERIFY(file.problems.isEmpty());
    // The rules have to hold for any draw, so each row is tried with 50 seeds; a failure with a
    // seed can be repeated.
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        LessonQuestions* made = nullptr;
        const QList<Question> asked = questionsOf(mode, file.lessons, index, seed, &made);
        const std::unique_ptr<LessonQuestions> source(made);
        const QStringList& fresh = source->fresh();
        const QStringList& earlier = source->earlier();
        // The introduction asks each new key introRepeats() times. That count is worked out from
        // how many new keys there are, so the length is taken from the source and not written as a
        // number.
        const int intro = int(fresh.size()) * LessonQuestions::introRepeats(int(fresh.size()));
        QCOMPARE(asked.size(), intro + LessonQuestions::MixedCount);
        // First each new key alone, in turn, shown at once; then none shown at once.
        for (int i = 0; i < intro; ++i) {
            // Whole-number division gives the key whose turn it is: if each were asked three
            // times, questions 0 to 2 would be the first new key and 3 to 5 the second.
            QCOMPARE(asked[i].typed, fresh[i / LessonQuestions::introRepeats(int(fresh.size()))]);
            QVERIFY(asked[i].hintAtOnce);
        }
        int freshAsked = 0;
        QSet<QString> seen;
        for (int i = intro; i < asked.size(); ++i) {
            const QString& q = asked[i].typed;
            QVERIFY(!asked[i].hintAtOnce);
            // In romaji a question is a kana spelt with letters, not one key, so it is not marked
            // as a key alone.
            QCOMPARE(asked[i].keyAlone, mode != InputMode::Romaji);
            // Nothing may be asked that neither this lesson nor an earlier one opened.
            QVERIFY2(fresh.contains(q) || earlier.contains(q), qPrintable(q));
            // The bool adds 1 for a new key and 0 for an earlier one; the total is compared with
            // half the mix below.
            freshAsked += fresh.contains(q);
            seen.insert(q);
        }
        // A share of one half does not by itself promise that each new key comes up, so that is
        // checked separately.
        for (const QString& k : fresh)
            QVERIFY2(seen.contains(k),
                     qPrintable(QStringLiteral("seed %1: %2 never in the mix").arg(seed).arg(k)));
        // About half new; all of them when nothing was opened before.
        if (earlier.isEmpty())
            QCOMPARE(freshAsked, LessonQuestions::MixedCount);
        else
            QCOMPARE(freshAsked, LessonQuestions::MixedCount / 2);
    }
}

void TestCourse::reviewAsksOpenedKeysAlike() {
    // The third line has a title and no keys, which makes it a review of は, ま, し and の.
    const LessonFile file = parseLessons(InputMode::Kana, QStringLiteral("a：は ま\nb：し の\nふくしゅう："));
    QCOMPARE(file.lessons.size(), 3);
    QVERIFY(file.lessons[2].review);
    QMap<QString, int> counts;
    for (std::uint32_t seed = 1; seed <= 50; ++seed)
        for (const Question& q : questionsOf(InputMode::Kana, file.lessons, 2, seed)) {
            // A review has no new keys, hence no introduction and no hint shown at once.
            QVERIFY(!q.hintAtOnce);
            ++counts[q.typed];
        }
    // QMap gives its keys sorted, here in kana order. Comparing the whole list also shows that
    // nothing outside the four keys was asked.
    QCOMPARE(counts.keys(), (QStringList{"し", "の", "は", "ま"}));
    // 50 runs of 40 questions over four keys make 500 each on average; a count must lie between
    // 400 and 600. The seeds are fixed, so the outcome does not change from run to run.
    for (int n : counts)
        QVERIFY2(n > 50 * 40 / 4 * 0.8 && n < 50 * 40 / 4 * 1.2, qPrintable(QString::number(n)));
}

// Every question of every lesson of the shipped romaji course is finished by the
// judge's own automaton with the letters opened by then, and no kana comes before a
// lesson opens it.
void TestCourse::romajiQuestionsTypedWithOpenedKeys() {
    const LessonFile file = readLessonFile(InputMode::Romaji, shipped(InputMode::Romaji));
    QVERIFY(file.usable());
    for (int index = 0; index < file.lessons.size(); ++index) {
        // The keys opened up to and including this lesson. They serve twice: as the letters the
        // speller may use, and as the list in which kana that need naming must appear.
        const QStringList opened = keysOpenedThrough(file.lessons, index);
        const QString keys = romajiKeysOf(opened);
        // Many questions repeat over the five seeds and the search for a spelling is costly, so
        // each is tried once per lesson. The set starts empty for each lesson because the letters
        // allowed differ.
        QSet<QString> checked;
        for (std::uint32_t seed = 1; seed <= 5; ++seed)
            for (const Question& q : questionsOf(InputMode::Romaji, file.lessons, index, seed)) {
                if (checked.contains(q.typed)) continue;
                checked.insert(q.typed);
                // A spelling need not be the usual one: any that the automaton accepts with the
                // opened keys will do.
                QVERIFY2(
                    typedWithOnly(RomajiWord(q.typed), keys),
                    qPrintable(QStringLiteral("lesson %1: %2 with %3").arg(index + 1).arg(q.typed, keys)));
                for (QChar c : q.typed)
                    if (lessonkana::namedOnly().contains(c))
                        QVERIFY2(opened.contains(QString(c)), qPrintable(q.typed));
            }
    }
}

void TestCourse::romajiKanaOpenAsTheirLettersDo_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("open");     // among what is asked
    QTest::addColumn<QStringList>("notOpen");  // never asked yet
    QTest::addRow("a alone") << QStringList{"A"} << QStringList{"あ"} << QStringList{"か", "い"};
    QTest::addRow("か after k") << QStringList{"A", "K"} << QStringList{"あ", "か"}
                                << QStringList{"き", "きゃ"};
    // Naming ゃ opens it inside きゃ, but not by itself, as there is no X to type it small. きゅ stays
    // shut because neither U nor ゅ has been opened.
    QTest::addRow("きゃ after k, y and a, once named")
        << QStringList{"A", "I", "K", "Y", "ゃ"} << QStringList{"きゃ", "や", "き"}
        << QStringList{"きゅ", "ゃ"};
    // N with a vowel gives な at once, while ん waits until a lesson names it; the next row adds the
    // name and nothing else.
    QTest::addRow("ん only once named") << QStringList{"A", "N"} << QStringList{"な"} << QStringList{"ん"};
    QTest::addRow("ん named") << QStringList{"A", "N", "ん"} << QStringList{"ん"} << QStringList{};
    QTest::addRow("じ by zi or ji") << QStringList{"I", "J"} << QStringList{"じ"} << QStringList{"ざ"};
    // With X open, the small kana that were named can be asked alone; ぃ was not named and stays
    // shut.
    QTest::addRow("small kana alone with x")
        << QStringList{"A", "X", "Y", "ゃ", "ぁ"} << QStringList{"ぁ", "ゃ"} << QStringList{"ぃ"};
    QTest::addRow("っ and ー in words")
        << QStringList{"A", "K", "っ", "ー"} << QStringList{"っ", "ー"} << QStringList{};
    // The same idea as the row before with N in place of K: N does not count as a consonant to
    // double.
    QTest::addRow("っ needs a consonant to double")
        << QStringList{"A", "N", "っ"} << QStringList{} << QStringList{"っ"};
}

void TestCourse::romajiKanaOpenAsTheirLettersDo() {
    QFETCH(QStringList, keys);
    QFETCH(QStringList, open);
    QFETCH(QStringList, notOpen);
    const QStringList askable = lessonkana::askable(keys);
    for (const QString& k : open)
        QVERIFY2(askable.contains(k), qPrintable(k));
    for (const QString& k : notOpen)
        QVERIFY2(!askable.contains(k), qPrintable(k));
}

// ---- passing

void TestCourse::passRule_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("misses");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("pace");
    QTest::addColumn<bool>("accurate");
    QTest::addColumn<bool>("fast");
    // 46 keys at 20 a minute take 138 s.
    QTest::addRow("no miss, at the pace") << 46 << 0 << qint64(138000) << 20 << true << true;
    // One millisecond over the 138000 allowed is already too slow, so the pace is not rounded
    // before it is compared.
    QTest::addRow("no miss, a hair too slow") << 46 << 0 << qint64(138001) << 20 << true << false;
    // addRow() takes a printf format, so the percent sign in a row name is doubled. The limit
    // itself passes: 95 right of 100 pressed.
    QTest::addRow("95 %% exactly") << 95 << 5 << qint64(60000) << 40 << true << true;
    // 94 of 99 is 94.95 %, which ordinary rounding would lift to 95; the rule must still refuse
    // it.
    QTest::addRow("just under 95 %%") << 94 << 5 << qint64(60000) << 40 << false << true;
    // 46 right in half a minute is 92 a minute, well past 20, but 46 of 56 is about 82 %. Speed
    // does not make up for misses.
    QTest::addRow("fast with many misses") << 46 << 10 << qint64(30000) << 20 << false << true;
    QTest::addRow("slow and careless") << 46 << 10 << qint64(600000) << 20 << false << false;
    // With nothing typed there is neither an accuracy nor a pace, and the lesson fails on both
    // counts.
    QTest::addRow("nothing typed") << 0 << 0 << qint64(0) << 20 << false << false;
}

void TestCourse::passRule() {
    QFETCH(int, right);
    QFETCH(int, misses);
    QFETCH(qint64, ms);
    QFETCH(int, pace);
    QFETCH(bool, accurate);
    QFETCH(bool, fast);
    const LessonVerdict v = judgeLesson(right, misses, ms, pace, {"F"});
    QCOMPARE(v.accurateEnough, accurate);
    QCOMPARE(v.fastEnough, fast);
    QCOMPARE(v.passed, accurate && fast);
    QCOMPARE(v.paceNeeded, pace);
    // This form of judgeLesson() is handed the missed keys and passes them on as they are, even
    // for rows without a miss.
    QCOMPARE(v.wrongKeys, QStringList{"F"});
    // With no key pressed the division would be 0 by 0, so the figure is left unchecked for that
    // row.
    if (right + misses > 0) QCOMPARE(v.accuracy, double(right) / (right + misses));
}

// The percent under the clock and at the lesson's end is one figure, and it reads 95 or
// more exactly when the lesson is accurate enough.
void TestCourse::shownAccuracyAgreesWithTheVerdict() {
    // Tries each split of 1 to 400 presses into right and missed, 80600 in all, because errors of
    // rounding show up at single pairs only.
    for (int pressed = 1; pressed <= 400; ++pressed)
        for (int right = 0; right <= pressed; ++right) {
            const int misses = pressed - right;
            const LessonVerdict v = judgeLesson(right, misses, 60000, 20);
            DrillResult r;
            r.rightKeys = right;
            r.misses = misses;
            r.elapsedMs = 60000;
            const int shown = accuracyPercent(measuresOf(r));
            // Three ways to disagree: the two figures differ; 95 is shown without a pass or the
            // reverse, as rounding 94 of 99 up would do; or a run with a miss reads 100, as
            // rounding 399 of 400 up would do.
            if (v.accuracyPercent != shown || (shown >= 95) != v.accurateEnough || (misses > 0 && shown > 99))
                QFAIL(qPrintable(QStringLiteral("%1 right, %2 missed: %3 %% shown, %4 at the end, %5")
                                     .arg(right)
                                     .arg(misses)
                                     .arg(shown)
                                     .arg(v.accuracyPercent)
                                     .arg(v.accurateEnough ? "accurate" : "not accurate")));
        }
}

// The keys that went wrong, most missed first; the figures from the drill's measures.
void TestCourse::verdictFromATally() {
    DrillResult r;
    // The first entry spells out std::tuple so that the type of the list can be deduced; the
    // braces after it are converted to that type.
    for (const auto& [key, right, missed] :
         {std::tuple{"F", 10, 1}, {"D", 5, 0}, {"J", 10, 3}, {"K", 4, 1}}) {
        for (int i = 0; i < right; ++i)
            r.noteRight(QString::fromLatin1(key));
        for (int i = 0; i < missed; ++i)
            r.noteMiss(QString::fromLatin1(key), QStringLiteral("Q"));
    }
    // The totals are set by hand to match the tally: 10 + 5 + 10 + 4 right and 1 + 0 + 3 + 1
    // missed.
    r.rightKeys = 29;
    r.misses = 5;
    r.seconds = 30;  // the clock's whole seconds, not what the pace is reckoned from
    r.elapsedMs = 60000;
    const LessonVerdict v = judgeLesson(r, 20);
    // J leads with three misses, F and K follow with one each, and D is left out because it was
    // never missed.
    QCOMPARE(v.wrongKeys, (QStringList{"J", "F", "K"}));
    QCOMPARE(v.accuracy, 29.0 / 34);
    // 29 right keys in 60000 ms make 29 a minute; reckoned from the 30 seconds it would be 58.
    QCOMPARE(v.keysPerMinute, 29.0);
    // The pace of 29 is above the 20 asked, so it is the accuracy, 29 of 34 or about 85 %, that
    // fails the lesson.
    QVERIFY(!v.passed);
}

void TestCourse::paceRisesThroughTheCourse() {
    using namespace lessonverdict;
    QCOMPARE(paceFor(0, 29), FirstPace);
    QCOMPARE(paceFor(28, 29), LastPace);
    // A course of one lesson is first and last at once; it gets the first pace, and no step
    // between lessons can be worked out.
    QCOMPARE(paceFor(0, 1), FirstPace);
    int before = 0;
    for (int i = 0; i < 29; ++i) {
        const int pace = paceFor(i, 29);
        // The pace may stay level from one lesson to the next but not fall, and each is a multiple
        // of 5.
        QVERIFY(pace >= before && pace % 5 == 0);
        before = pace;
    }
}

void TestCourse::lessonIsADrillOfItsOwn() {
    const LessonFile file = parseLessons(InputMode::Kana, QStringLiteral("はじめ：は ま"));
    const Drill d = lessonDrill(InputMode::Kana, file.lessons, 0);
    // The id carries the lesson's number counted from 1 with at least two digits, so index 0
    // becomes 01.
    QCOMPARE(d.id, QStringLiteral("LessonKana01"));
    QVERIFY(!d.ranked);
    QVERIFY(!d.weak);
    QCOMPARE(d.level, 0);
    QCOMPARE(d.note, QStringLiteral("はじめ"));
    QVERIFY(d.makeJudge({}));
    QuestionSource::Refusal refusal;
    // The source from the drill goes through the same steps as in questionsOf(): prepare() first,
    // then the questions. The first one is the first new key, は.
    const auto source = d.makeSource();
    QVERIFY(source->prepare(refusal));
    QCOMPARE(source->question(0).typed, QStringLiteral("は"));

    QCOMPARE(lessonDrillId(InputMode::Romaji, 11), QStringLiteral("LessonRomaji12"));
    // Two digits are the least, not the limit: index 99 becomes 100.
    QCOMPARE(lessonDrillId(InputMode::Alphanumeric, 99), QStringLiteral("LessonAbc100"));
    // Both start with values other than those expected, so the checks show that the parser wrote
    // them.
    InputMode mode = InputMode::Alphanumeric;
    int index = -1;
    QVERIFY(parseLessonDrillId(u"LessonRomaji12", &mode, &index));
    QCOMPARE(mode, InputMode::Romaji);
    QCOMPARE(index, 11);
    // Just the exact form that lessonDrillId() writes is taken. Refused are a single digit, lesson
    // zero, a sign, an unknown mode name, another drill's id and a needless leading zero. The out
    // pointers may be left off.
    for (const char16_t* not_ :
         {u"LessonAbc1", u"LessonAbc00", u"LessonAbc+1", u"LessonRoma01", u"OneAbc", u"LessonAbc012"})
        QVERIFY2(!parseLessonDrillId(QStringView(not_)), qPrintable(QString::fromUtf16(not_)));
}

// ---- kept

void TestCourse::passedLessonsKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Picoram.ini");
    // A file from before the course: nothing passed, the first lesson offered.
    writeBytes(path, "[Level]\r\nMode=2\r\n[Ranking]\r\nOneAbc_1=55\r\n");
    {
        // The inner block ends the life of these objects, so the second half can learn what was
        // passed from the file alone.
        IniFile ini;
        ini.setFileName(path);
        SettingsMap settings(ini);
        CourseProgress course(settings);
        QCOMPARE(course.passedCount(InputMode::Alphanumeric), 0);
        QCOMPARE(course.nextLesson(InputMode::Alphanumeric, 29), 0);
        QVERIFY(course.isOpen(InputMode::Alphanumeric, 0));
        // A lesson opens when the one before it is passed; with nothing kept, lesson 0 is the one
        // open.
        QVERIFY(!course.isOpen(InputMode::Alphanumeric, 1));
        course.keepPassed(InputMode::Alphanumeric, 0);
        course.keepPassed(InputMode::Alphanumeric, 1);
        course.keepPassed(InputMode::Alphanumeric, 0);  // again: changes nothing
        course.keepPassed(InputMode::Romaji, 0);
    }
    IniFile ini;  // as after a restart
    ini.setFileName(path);
    SettingsMap settings(ini);
    const CourseProgress course(settings);
    // Two, not three: keeping lesson 0 a second time neither adds to the count nor sets it back.
    QCOMPARE(course.passedCount(InputMode::Alphanumeric), 2);
    QVERIFY(course.isPassed(InputMode::Alphanumeric, 1));
    QVERIFY(!course.isPassed(InputMode::Alphanumeric, 2));
    QCOMPARE(course.nextLesson(InputMode::Alphanumeric, 29), 2);
    QCOMPARE(course.passedCount(InputMode::Kana), 0);
    QCOMPARE(course.passedCount(InputMode::Romaji), 1);
    QCOMPARE(course.nextLesson(InputMode::Romaji, 1), 0);  // all passed: the last is offered
    QVERIFY(course.finished(InputMode::Romaji, 1));
    // The entries that were in the file before the course must survive the writes.
    QCOMPARE(settings.firstBestTime("OneAbc"), 55);
    QCOMPARE(settings.levelMode(), 2);
    const QByteArray bytes = readBytes(path);
    // The course is kept as one count per mode, so lessons 0 and 1 of 英数 are stored as 2. Kana has
    // no entry, as nothing was passed there.
    QVERIFY2(bytes.contains("[Course]\r\nAbc=2\r\nRomaji=1\r\n"), bytes.constData());
}

// A write that cannot land (the disk full) throws, and the lessons passed before stay.
void TestCourse::fullDiskKeepsWhatWasPassed() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Picoram.ini");
    // Three 英数 lessons are already kept, so there is something to lose when the next write fails.
    writeBytes(path, "[Course]\nAbc=3\n");
    IniFile ini;
    ini.setFileName(path);
    SettingsMap settings(ini);
    CourseProgress course(settings);

    struct rlimit saved = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error instead, much as on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // The limit is the file's present size, so any longer content can not be written. The hard
    // limit is left alone, which allows the soft one to be raised again afterwards.
    limited.rlim_cur = rlim_t(QFileInfo(path).size());
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool threw = false;
    try {
        // Passing a kana lesson would add an entry and make the file longer than the limit allows.
        course.keepPassed(InputMode::Kana, 0);
    } catch (const PicoError&) {
        // The exception is noted and not checked here, so that the limit and the signal handler
        // are put back first.
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Both settings belong to the whole process. They are restored before the first check that
    // could leave the function, or later tests and the log would run under the limit.
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(threw);
    // Byte for byte the old content, plain LF endings included: the failed write must not leave a
    // cut or half-new file.
    QCOMPARE(readBytes(path), QByteArray("[Course]\nAbc=3\n"));
    QCOMPARE(course.passedCount(InputMode::Alphanumeric), 3);
    // The count in memory must not run ahead of the file: a lesson that could not be kept does not
    // count as passed.
    QCOMPARE(course.passedCount(InputMode::Kana), 0);
}

QTEST_GUILESS_MAIN(TestCourse)
#include "tst_core_course.moc"
