// The sources that read question files, alone: a question file's words (FileWords) and
// the にがて questions (WeakQuestions), in a program folder of their own; what they ask,
// and how they refuse.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include "core/drill/random_source.h"
#include "core/plans/file_words.h"
#include "core/plans/weak_questions.h"
#include "core/settings/platform.h"

Q_DECLARE_METATYPE(InputMode)

namespace {

// A program folder in a temporary directory, also the working folder and the user's
// data folder: no question file from elsewhere is found.
struct ProgramFolder {
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");

    ProgramFolder() {
        Platform::setProgramFilePathForTesting(dir.filePath(QStringLiteral("picoram")));
        QDir::setCurrent(dir.path());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data-home")).toLocal8Bit());
    }
    ~ProgramFolder() {
        QDir::setCurrent(oldCwd);
        Platform::setProgramFilePathForTesting(QString());
        if (oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // `path` inside the folder; Shift-JIS, as the shipped files are.
    void write(const QString& path, const QString& text) const {
        const QString full = dir.filePath(path);
        QVERIFY(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QStringEncoder encoder("windows-31j");
        f.write(encoder.encode(text));
    }
};

// Every question a prepared source gives, drawn `n` times.
QList<Question> draw(QuestionSource& source, int n) {
    QList<Question> out;
    for (int i = 0; i < n; ++i)
        out << source.question(i);
    return out;
}

// The kana of a word as read, voicing marks joined to their kana: か゛ is not か.
bool holdsKanaOf(const QString& word, const QString& kana) {
    for (qsizetype i = 0; i < word.size(); ++i) {
        const bool voiced = i + 1 < word.size() && (word.at(i + 1) == u'゛' || word.at(i + 1) == u'゜');
        if (!voiced && kana.contains(word.at(i))) return true;
    }
    return false;
}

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
    void weakRomajiWords();
    void weakRomajiWordsAreTypedWithAFocusKey_data();
    void weakRomajiWordsAreTypedWithAFocusKey();
    void weakRomajiRefusals_data();
    void weakRomajiRefusals();
};

void TestFileSources::fileWords_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("path");  // the only file in the folder; empty: none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("told");       // empty: the source prepares
    QTest::addColumn<QStringList>("words");  // what it asks, each at least once

    QTest::newRow("abc words as written") << "abc" << 30 << "abc1.txt"
                                          << "AB\r\nc-d\r\n"
                                          << "" << QStringList{"AB", "c-d"};
    QTest::newRow("kana words as typed") << "kana" << 60 << "kana1.txt"
                                         << "がっこう\nぱん\nカード"
                                         << "" << QStringList{"か゛っこう", "は゜ん", "カート゛"};
    QTest::newRow("lines that cannot be typed are not asked") << "abc" << 30 << "abc2.txt"
                                                              << "AB\nあい\n\nx y\n"
                                                              << "" << QStringList{"AB"};
    QTest::newRow("a file in the user's data folder") << "kana" << 30 << "data-home/picoram/kana30.txt"
                                                      << "うみ"
                                                      << "" << QStringList{"うみ"};
    QTest::newRow("no file at all") << "abc" << 30 << ""
                                    << "" << NotFound << QStringList{};
    QTest::newRow("only a file of the other kind") << "abc" << 30 << "kana1.txt"
                                                   << "うみ" << NotFound << QStringList{};
    QTest::newRow("an unusable file, by name and line")
        << "kana" << 30 << "kana7.txt"
        << "\n\nヶ月\n"
        << "問題ファイルが正常ではありません。\nkana7.txt の 3 行目：使えない文字「ヶ」があります。"
        << QStringList{};
    QTest::newRow("kana in an abc file")
        << "abc" << 30 << "abc1.txt"
        << "あい"
        << "問題ファイルが正常ではありません。\nabc1.txt の 1 行目：使えない文字「あ」があります"
           "（かなは kana のファイルに書きます）。"
        << QStringList{};
    QTest::newRow("an empty file") << "abc" << 30 << "abc2.txt"
                                   << ""
                                   << "問題ファイルが正常ではありません。\nabc2.txt：空のファイルです。"
                                   << QStringList{};
}

void TestFileSources::fileWords() {
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, told);
    QFETCH(QStringList, words);

    ProgramFolder folder;
    if (!path.isEmpty()) folder.write(path, text);
    FileWords source(kind, count);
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
// two to four kana built around the focus kana.
void TestFileSources::weakRomajiWords() {
    ProgramFolder folder;
    folder.write(QStringLiteral("kana1.txt"), QStringLiteral("かさ\nうみ\nきのこ\nやま\n"));
    WeakQuestions source(InputMode::Romaji, {QStringLiteral("K")});
    QuestionSource::Refusal refusal;
    QVERIFY(source.prepare(refusal));
    QCOMPARE(source.count(), 30);
    QSet<QString> fromTheFile;
    for (const Question& q : draw(source, 30)) {
        QVERIFY(!q.keyAlone);
        QCOMPARE(q.shown, q.typed);
        QVERIFY2(holdsKanaOf(q.typed, QStringLiteral("かきくけこ")), qPrintable(q.typed));
        QVERIFY2(q.typed != QStringLiteral("うみ") && q.typed != QStringLiteral("やま"), qPrintable(q.typed));
        if (q.typed == QStringLiteral("かさ") || q.typed == QStringLiteral("きのこ"))
            fromTheFile.insert(q.typed);
        else
            QVERIFY2(q.typed.size() >= 2 && q.typed.size() <= 4, qPrintable(q.typed));
    }
    QCOMPARE(fromTheFile.size(), 2);
}

// The drill is for the keys the learner misses: a word it asks must be typed with one of
// them, whatever letter it is and however the file writes the word.
void TestFileSources::weakRomajiWordsAreTypedWithAFocusKey_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("kana");  // the kana typed with it
    QTest::addColumn<QString>("file");
    QTest::newRow("K: が is typed ga") << "K"
                                       << "かきくけこ"
                                       << "かさ\nがいど\nうみ\n";
    QTest::newRow("G: the voiced kana") << "G"
                                        << "がぎぐげご"
                                        << "がっこう\nうみ\nごま\n";
}

void TestFileSources::weakRomajiWordsAreTypedWithAFocusKey() {
    QFETCH(QString, focus);
    QFETCH(QString, kana);
    QFETCH(QString, file);
    ProgramFolder folder;
    folder.write(QStringLiteral("kana1.txt"), file);
    WeakQuestions source(InputMode::Romaji, {focus});
    QuestionSource::Refusal refusal;
    QVERIFY(source.prepare(refusal));
    QStringList notTypedWithIt;
    for (const Question& q : draw(source, source.count())) {
        // As read: が is か and its mark.
        QString read = q.typed;
        read.replace(QStringLiteral("か゛"), QStringLiteral("が"))
            .replace(QStringLiteral("き゛"), QStringLiteral("ぎ"))
            .replace(QStringLiteral("く゛"), QStringLiteral("ぐ"))
            .replace(QStringLiteral("け゛"), QStringLiteral("げ"))
            .replace(QStringLiteral("こ゛"), QStringLiteral("ご"));
        if (!holdsKanaOf(read, kana)) notTypedWithIt << q.typed;
    }
    QEXPECT_FAIL(
        "K: が is typed ga",
        "words are chosen by the kana as typed in kana mode: か゛ holds か, so がいど is asked for K",
        Continue);
    QEXPECT_FAIL(
        "G: the voiced kana",
        "only the kana あ..ん are looked at for the focus letters: G chooses none, and any word is asked",
        Continue);
    QCOMPARE(notTypedWithIt, QStringList());
}

// A file that cannot serve is told once, and nothing more: the drill stays at idle.
void TestFileSources::weakRomajiRefusals_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("told");
    QTest::newRow("no kana file") << "abc1.txt"
                                  << "AB" << NotFound;
    QTest::newRow("an unusable kana file")
        << "kana2.txt"
        << "漢字"
        << "問題ファイルが正常ではありません。\nkana2.txt の 1 行目：使えない文字「漢」があります"
           "（漢字は使えません。かなで書きます）。";
}

void TestFileSources::weakRomajiRefusals() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, told);
    ProgramFolder folder;
    folder.write(path, text);
    WeakQuestions source(InputMode::Romaji, {QStringLiteral("K")});
    QuestionSource::Refusal refusal;
    QVERIFY(!source.prepare(refusal));
    QCOMPARE(refusal.told, told);
    QVERIFY(!refusal.cannotStart);
}

QTEST_GUILESS_MAIN(TestFileSources)
#include "tst_core_file_sources.moc"
