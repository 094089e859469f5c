// The sources that read question files, alone: a question file's words (FileWords) and
// the にがて questions (WeakQuestions), in a program folder of their own; what they ask,
// and how they refuse.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "core/drill/random_source.h"
#include "core/plans/file_words.h"
#include "core/plans/weak_questions.h"
#include "core/settings/platform.h"
#include "program_folder.h"

Q_DECLARE_METATYPE(InputMode)

namespace {

// Every question a prepared source gives, drawn `n` times.
QList<Question> draw(QuestionSource& source, int n) {
    QList<Question> out;
    for (int i = 0; i < n; ++i)
        out << source.question(i);
    return out;
}

// The kana of a word one at a time as romaji types them: a voicing mark joins its kana
// (か゛ is が, never か), and so does a small kana after one (きゃ holds no き).
QStringList unitsOf(const QString& word) {
    QString read = word;
    read.replace(u'゛', QChar(0x3099)).replace(u'゜', QChar(0x309A));
    read = read.normalized(QString::NormalizationForm_C);
    QStringList units;
    for (QChar c : read) {
        if (!units.isEmpty() && units.last().size() == 1 && QStringView(u"ゃゅょぁぃぅぇぉ").contains(c))
            units.last().append(c);
        else
            units.append(QString(c));
    }
    return units;
}

bool holdsKanaOf(const QString& word, const QStringList& kana) {
    const QStringList units = unitsOf(word);
    return std::any_of(units.cbegin(), units.cend(), [&](const QString& u) { return kana.contains(u); });
}

const QStringList KRow = {"か", "き", "く", "け", "こ", "きゃ", "きゅ", "きょ"};
const QStringList GRow = {"が", "ぎ", "ぐ", "げ", "ご", "ぎゃ", "ぎゅ", "ぎょ"};

const QString NotFound = QStringLiteral("問題ファイルが見つかりません。");

}  // namespace

class TestFileSources : public QObject {
    Q_OBJECT
private slots:
    void init() { ProgramRandom::seed(7); }
    void fileWords_data();
    void fileWords();
    void weakKeys_data();
    void weakKeys();
    void weakRomajiWords_data();
    void weakRomajiWords();
    void weakRomajiWordsAreTypedWithAFocusKey_data();
    void weakRomajiWordsAreTypedWithAFocusKey();
    void weakRomajiRefusals_data();
    void weakRomajiRefusals();
};

void TestFileSources::fileWords_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("path");  // the only file in the folder; empty: none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("told");       // empty: the source prepares
    QTest::addColumn<QStringList>("words");  // what it asks, each at least once

    const InputMode abc = InputMode::Alphanumeric;
    const InputMode kana = InputMode::Kana;
    const InputMode romaji = InputMode::Romaji;
    QTest::newRow("abc words as written") << abc << 30 << "abc1.txt"
                                          << "AB\r\nc-d\r\n"
                                          << "" << QStringList{"AB", "c-d"};
    QTest::newRow("kana words as typed") << kana << 60 << "kana1.txt"
                                         << "がっこう\nぱん\nカード"
                                         << "" << QStringList{"か゛っこう", "は゜ん", "カート゛"};
    QTest::newRow("romaji words as typed in kana") << romaji << 30 << "kana1.txt"
                                                   << "がっこう\nぱん"
                                                   << "" << QStringList{"か゛っこう", "は゜ん"};
    QTest::newRow("lines that cannot be typed are not asked") << abc << 30 << "abc2.txt"
                                                              << "AB\nあい\n\nx y\n"
                                                              << "" << QStringList{"AB"};
    // ゛ is a key of its own in kana; romaji has nothing to type for it, and a mark
    // with a kana to go on is passed over.
    QTest::newRow("kana: ゛ alone is asked") << kana << 30 << "kana3.txt"
                                             << "゛\nねこ\n"
                                             << "" << QStringList{"゛", "ねこ"};
    QTest::newRow("romaji: ゛ alone is not") << romaji << 30 << "kana3.txt"
                                             << "゛\nねこ\n゛゜\nあ゛\n"
                                             << "" << QStringList{"ねこ", "あ゛"};
    QTest::newRow("romaji: no line to type")
        << romaji << 30 << "kana3.txt"
        << "゛\n゜\n"
        << "問題ファイルがローマ字の練習に使えません。\nkana3.txt：ローマ字で打てる行がありません。"
        << QStringList{};
    QTest::newRow("a file in the user's data folder") << kana << 30 << "data-home/picoram/kana30.txt"
                                                      << "うみ"
                                                      << "" << QStringList{"うみ"};
    QTest::newRow("no file at all") << abc << 30 << ""
                                    << "" << NotFound << QStringList{};
    QTest::newRow("romaji: no file at all") << romaji << 30 << ""
                                            << "" << NotFound << QStringList{};
    QTest::newRow("only a file of the other kind") << abc << 30 << "kana1.txt"
                                                   << "うみ" << NotFound << QStringList{};
    QTest::newRow("an unusable file, by name and line")
        << kana << 30 << "kana7.txt"
        << "\n\nヶ月\n"
        << "問題ファイルが正常ではありません。\nkana7.txt の 3 行目：使えない文字「ヶ」があります。"
        << QStringList{};
    QTest::newRow("kana in an abc file")
        << abc << 30 << "abc1.txt"
        << "あい"
        << "問題ファイルが正常ではありません。\nabc1.txt の 1 行目：使えない文字「あ」があります"
           "（かなは kana のファイルに書きます）。"
        << QStringList{};
    QTest::newRow("an empty file") << abc << 30 << "abc2.txt"
                                   << ""
                                   << "問題ファイルが正常ではありません。\nabc2.txt：空のファイルです。"
                                   << QStringList{};
}

void TestFileSources::fileWords() {
    QFETCH(InputMode, mode);
    QFETCH(int, count);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, told);
    QFETCH(QStringList, words);

    ProgramFolder folder;
    if (!path.isEmpty()) folder.write(path, text);
    FileWords source(mode, count);
    QuestionSource::Refusal refusal;
    const bool prepared = source.prepare(refusal);
    QCOMPARE(prepared, told.isEmpty());
    QCOMPARE(refusal.told, told);
    QVERIFY(refusal.cannotStart);
    if (!prepared) return;

    QCOMPARE(source.count(), count);
    QSet<QString> asked;
    for (const Question& q : draw(source, 200)) {
        QVERIFY2(words.contains(q.typed), qPrintable(q.typed));
        QCOMPARE(q.shown, q.typed);
        QVERIFY(!q.keyAlone);
        asked.insert(q.typed);
    }
    QCOMPARE(asked.size(), words.size());
}

// Single keys: 40 of them, half the focus keys (each about as often), the rest the
// mode's other keys, never one twice in a row.
void TestFileSources::weakKeys_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QStringList>("focus");
    QTest::addColumn<QString>("pool");  // every key the mode's single-key drills ask
    QTest::addColumn<int>("least");     // each focus key at least, at most one more
    QTest::newRow("英数") << InputMode::Alphanumeric << QStringList{"B", "Y"}
                          << "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-^\\@:;[],./" << 10;
    QTest::newRow("カナ")
        << InputMode::Kana << QStringList{"た", "ほ", "む"}
        << "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん" << 6;
}

void TestFileSources::weakKeys() {
    QFETCH(InputMode, mode);
    QFETCH(QStringList, focus);
    QFETCH(QString, pool);
    QFETCH(int, least);

    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        ProgramRandom::seed(seed);
        WeakQuestions source(mode, focus);
        QuestionSource::Refusal refusal;
        QVERIFY(source.prepare(refusal));
        QCOMPARE(source.count(), 40);
        QMap<QString, int> times;
        QString previous;
        for (const Question& q : draw(source, 40)) {
            QVERIFY(q.keyAlone);
            QCOMPARE(q.shown, q.typed);
            QCOMPARE(q.typed.size(), 1);
            QVERIFY2(pool.contains(q.typed), qPrintable(q.typed));
            QVERIFY2(q.typed != previous, qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(q.typed)));
            previous = q.typed;
            ++times[q.typed];
        }
        int ofFocus = 0;
        for (const QString& k : focus) {
            QVERIFY2(times.value(k) == least || times.value(k) == least + 1, qPrintable(k));
            ofFocus += times.value(k);
        }
        QCOMPARE(ofFocus, 20);
    }
}

// Romaji: the file's words that hold a focus kana, filled up to thirty with words of
// two to four kana built around the focus kana; with no kana file, all of them built.
void TestFileSources::weakRomajiWords_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fromTheFile");  // each asked once
    QTest::newRow("from the file") << "kana1.txt"
                                   << "かさ\nうみ\nきのこ\nやま\n"
                                   << QStringList{"かさ", "きのこ"};
    QTest::newRow("no kana file") << "abc1.txt"
                                  << "AB" << QStringList{};
}

void TestFileSources::weakRomajiWords() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QStringList, fromTheFile);
    ProgramFolder folder;
    folder.write(path, text);
    WeakQuestions source(InputMode::Romaji, {QStringLiteral("K")});
    QuestionSource::Refusal refusal;
    QVERIFY(source.prepare(refusal));
    QCOMPARE(source.count(), 30);
    QSet<QString> asked;
    QSet<QString> built;
    for (const Question& q : draw(source, 30)) {
        QVERIFY(!q.keyAlone);
        QCOMPARE(q.shown, q.typed);
        QVERIFY2(holdsKanaOf(q.typed, KRow), qPrintable(q.typed));
        if (fromTheFile.contains(q.typed)) {
            asked.insert(q.typed);
            continue;
        }
        const qsizetype length = unitsOf(q.typed).size();
        QVERIFY2(length >= 2 && length <= 4, qPrintable(q.typed));
        built.insert(q.typed);
    }
    QCOMPARE(asked, QSet<QString>(fromTheFile.cbegin(), fromTheFile.cend()));
    QVERIFY(built.size() > 10);  // words, not one word thirty times
}

// The drill is for the keys the learner misses: a word it asks must be typed with one of
// them, whatever letter it is and however the file writes the word.
void TestFileSources::weakRomajiWordsAreTypedWithAFocusKey_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("kana");  // the kana typed with it
    QTest::addColumn<QString>("file");
    QTest::newRow("K: が is typed ga") << "K" << KRow << "かさ\nがいど\nうみ\n";
    QTest::newRow("G: the voiced kana") << "G" << GRow << "がっこう\nうみ\nごま\n";
    QTest::newRow("G: a line of ゛ alone") << "G" << GRow << "゛\nごま\n";
    QTest::newRow("I: きゃ is typed kya")
        << "I" << QStringList{"い", "き", "し", "ち", "に", "ひ", "み", "り", "ぎ", "じ", "ぢ", "び", "ぴ"}
        << "きゃく\nいし\nかさ\n";
    QTest::newRow("J: じ typed ji") << "J" << QStringList{"じ", "じゃ", "じゅ", "じょ"}
                                    << "じかん\nうみ\nちず\n";
    QTest::newRow("-: ー") << "-" << QStringList{"ー"} << "カード\nうみ\n";
}

void TestFileSources::weakRomajiWordsAreTypedWithAFocusKey() {
    QFETCH(QString, focus);
    QFETCH(QStringList, kana);
    QFETCH(QString, file);
    ProgramFolder folder;
    folder.write(QStringLiteral("kana1.txt"), file);
    WeakQuestions source(InputMode::Romaji, {focus});
    QuestionSource::Refusal refusal;
    QVERIFY(source.prepare(refusal));
    QCOMPARE(source.count(), 30);
    QStringList notTypedWithIt;
    for (const Question& q : draw(source, source.count()))
        if (!holdsKanaOf(q.typed, kana)) notTypedWithIt << q.typed;
    QCOMPARE(notTypedWithIt, QStringList());
}

// A file that cannot serve is named, and the drill does not start; so does a focus
// no kana is typed with.
void TestFileSources::weakRomajiRefusals_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("told");
    QTest::newRow("an unusable kana file")
        << "K"
        << "kana2.txt"
        << "漢字"
        << "問題ファイルが正常ではありません。\nkana2.txt の 1 行目：使えない文字「漢」があります"
           "（漢字は使えません。かなで書きます）。";
    QTest::newRow("a kana file with nothing to type")
        << "K"
        << "kana2.txt"
        << "゛\n"
        << "問題ファイルがローマ字の練習に使えません。\nkana2.txt：ローマ字で打てる行がありません。";
    QTest::newRow("a key no kana is typed with") << "X"
                                                 << "kana2.txt"
                                                 << "かさ\nうみ\n"
                                                 << "「X」のキーで打つことばがありません。";
}

void TestFileSources::weakRomajiRefusals() {
    QFETCH(QString, focus);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, told);
    ProgramFolder folder;
    folder.write(path, text);
    WeakQuestions source(InputMode::Romaji, {focus});
    QuestionSource::Refusal refusal;
    QVERIFY(!source.prepare(refusal));
    QCOMPARE(refusal.told, told);
    QVERIFY(refusal.cannotStart);
}

QTEST_GUILESS_MAIN(TestFileSources)
#include "tst_core_file_sources.moc"
