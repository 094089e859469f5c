/*
 * Checks how sentence files are read: what a line gives or why it is refused, what a whole file
 * gives, and which files on disk are found and accepted. Most tests hand bytes straight to
 * readSentenceContent and compare the sentences and problems it returns, with their line numbers;
 * the loading and finding tests use real files in a temporary folder. The last two tests turn the
 * same reader on the project's own data, the shipped sentence files and the help page's example,
 * so a stricter reading rule can fail there even when the tables above still pass.
 */
#include <QtTest>

#include "core/plans/question_file.h"
#include "core/plans/sentence_file.h"
#include "test_files.h"

namespace {

// The caller must know that Shift-JIS can hold the text; lines() tries an encoder first and asks
// for Shift-JIS only when that reports no error.
QByteArray encoded(const QString& text, QuestionEncoding encoding) {
    return encoding == QuestionEncoding::Utf8 ? text.toUtf8() : sjis(text);
}

// Gives the first reason only. No problem gives an empty string, so comparing with an empty
// expected reason also checks that nothing was refused.
QString reasonIn(const SentenceFile& file) {
    return file.problems.isEmpty() ? QString() : file.problems.front().reason;
}

// Folds katakana to hiragana: the kana keys type both alike.
QString hiragana(QStringView s) {
    // The two kana blocks lie 0x60 apart: ア is U+30A2 and becomes あ, U+3042. The range stops at ヶ
    // because ヷ to ヺ have no single hiragana to fold to, and ー lies outside it, so these stay as
    // they are.
    QString out;
    for (QChar c : s)
        out.append(c >= u'ァ' && c <= u'ヶ' ? QChar(char16_t(c.unicode() - 0x60)) : c);
    return out;
}

// ー and ・ lie just past ヺ and outside both ranges, so they are listed with the signs. Kanji,
// digits and spaces give false, and the caller then skips them, since the reading need not repeat
// them.
bool isKanaOrSign(QChar c) {
    return (c >= u'ぁ' && c <= u'ゖ') || (c >= u'ァ' && c <= u'ヺ') ||
           QStringView(u"、。「」・ー").contains(c);
}

// The kana and signs of the text, in order, must all be typed: the reading holds them
// as a subsequence. A dropped particle or 。, a kana misread, shows here.
qsizetype firstKanaMissingFromReading(const Sentence& s) {
    // Text and reading pass through the same two steps, so a difference in spelling alone is not
    // taken for a missing kana. The index returned counts in this converted text, not in s.text.
    const QString text = hiragana(kanaAsTyped(s.text));
    const QString reading = hiragana(kanaAsTyped(s.reading));
    // Everything in the reading before this index is used up by the characters already matched.
    qsizetype at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The two voicing marks lie outside the kana ranges but are typed, so they are let through
        // here by name.
        if (!isKanaOrSign(text.at(i)) && text.at(i) != u'゛' && text.at(i) != u'゜') continue;
        // Taking the earliest match is enough: it leaves the most reading for what follows. For
        // 坂から over さかから, か is found at 1 and ら at 3, so nothing is missing. For ねこが over ねこ, the
        // search for が starts at 2, fails, and 2 is returned.
        at = reading.indexOf(text.at(i), at);
        if (at < 0) return i;
        // Stepping past the match makes a doubled kana need two in the reading: いい over a single い
        // fails at the second.
        ++at;
    }
    return -1;
}

}  // namespace

// Each slot with a _data partner runs once for every row the partner adds, and a failed check ends
// that row only.
class TestSentenceFile : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void fileAsAWhole_data();
    void fileAsAWhole();
    void brokenShiftJisIsTold();
    void loadOnlyRegularFilesWithinTheBound();
    void fileNames_data();
    void fileNames();
    void findFiles();
    void shippedFilesPassInBothModes();
    void exampleOfTheHelpPageIsValid();
};

// One line of a file in both encodings: the sentence it gives, or why it gives none in
// each mode.
void TestSentenceFile::lines_data() {
    // An empty reason means that the line is accepted in that mode; lines() decides from it
    // whether to expect a sentence or a problem. The text and reading columns count only for
    // accepted lines.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("kanaReason");
    QTest::addColumn<QString>("romajiReason");
    const QString none;
    QTest::newRow("text and reading") << "今日はいい天気ですね。\tきょうはいいてんきですね。"
                                      << "今日はいい天気ですね。"
                                      << "きょうはいいてんきですね。" << none << none;
    QTest::newRow("kana, its own reading") << "ねこがすき。"
                                           << "ねこがすき。"
                                           << "ねこがすき。" << none << none;
    QTest::newRow("digits read in kana") << "３月になった。\tさんがつになった。"
                                         << "３月になった。"
                                         << "さんがつになった。" << none << none;
    QTest::newRow("signs, ー and small kana")
        << "「コーヒー・ティー」と言った。\t「コーヒー・ティー」といった。"
        << "「コーヒー・ティー」と言った。"
        << "「コーヒー・ティー」といった。" << none << none;
    // Both the full-width and the ordinary space are cut from the ends of both parts.
    QTest::newRow("spaces around the parts") << "　雨です。 \t あめです。　"
                                             << "雨です。"
                                             << "あめです。" << none << none;
    QTest::newRow("a space in the text is shown, not typed") << "はい、 そうです。\tはい、そうです。"
                                                             << "はい、 そうです。"
                                                             << "はい、そうです。" << none << none;
    // The loose mark ゛ and the combining U+3099 both join the kana before them, か to が and う to ゔ,
    // but only in the reading. The text stays as written.
    QTest::newRow("marks joined to their kana") << "か゛っこう\u3099"
                                                << "か゛っこう\u3099"
                                                << "がっこゔ" << none << none;
    // The half-width ﾞ is a character of its own, so six characters of text give a reading of
    // five.
    QTest::newRow("half-width katakana") << "ｶﾞｯｺｳ｡"
                                         << "ｶﾞｯｺｳ｡"
                                         << "ガッコウ。" << none << none;
    // あ has no voiced form, so the mark stays a character by itself. Kana mode accepts it and
    // romaji mode refuses it, which is why the two reasons are kept in separate columns.
    QTest::newRow("a mark with no kana to voice") << "あ゛"
                                                  << "あ゛"
                                                  << "あ゛" << none
                                                  << "使えない文字「゛」があります（ローマ字で打てない文字で"
                                                     "す。文に残すときは、タブのあとに読みを書きます）";
    // The reverse of the row above: refused in kana mode, accepted in romaji.
    QTest::newRow("ヶ has no kana key")
        << "一ヶ月\tいっヶげつ"
        << "一ヶ月"
        << "いっヶげつ"
        << "読みに使えない文字「ヶ」があります（カナ入力のキーにない文字です）" << none;
    // Exactly at the limit, in text and reading alike; the overlong rows below have 201. The limit
    // counts characters, not the keys or bytes they take.
    QTest::newRow("200 characters as written")
        << QString(200, u'が') << QString(200, u'が') << QString(200, u'が') << none << none;

    // Adds a refused line. With no romaji reason given, the same reason is expected in both modes.
    const auto bad = [](const char* name, const QString& line, const QString& kana,
                        const QString& romaji = {}) {
        QTest::newRow(name) << line << QString() << QString() << kana << (romaji.isEmpty() ? kana : romaji);
    };
    // The line holds several kanji; the reason names the first.
    bad("kanji with no reading", "今日は晴れ。",
        "漢字「今」があります（漢字のある文は、タブのあとに読みをかなで書きます）");
    bad("digit with no reading", "３じです。",
        "数字か英字「３」があります（タブのあとに読みをかなで書きます：３月 → さんがつ）");
    bad("kanji in the reading", "今日\tきょう日", "読みに漢字「日」があります（読みはかなで書きます）");
    // The letter in the text is allowed because a reading follows. Only the one in the reading is
    // refused.
    bad("letter in the reading", "Ａさん\tAさん",
        "読みに数字か英字「A」があります（読みはかなで書きます：３月 → さんがつ）");
    bad("space in the reading", "雨が降る。\tあめが ふる。", "読みに空白があります");
    bad("space in a kana line", "あめが ふる。",
        "空白があります（空白のある文は、タブのあとに空白のない読みを書きます）");
    bad("a sign with no key", "元気？\tげんき？",
        "読みに使えない文字「？」があります（カナ入力のキーにない文字です）",
        "読みに使えない文字「？」があります（ローマ字で打てない文字です）");
    // The character takes two UTF-16 units, and the reason must show it whole, not half of the
    // pair.
    bad("a character beyond the basic plane", "はな\tはな😀",
        "読みに使えない文字「😀」があります（カナ入力のキーにない文字です）",
        "読みに使えない文字「😀」があります（ローマ字で打てない文字です）");
    // A tab with nothing after it is not the same as no tab: the reason is the empty reading, not
    // the kanji without one.
    bad("empty reading", "文\t", "タブのあとの読みが空です");
    // The spaces are cut before the reading is judged, so this is an empty reading and not one
    // with a space in it.
    bad("reading of spaces", "文\t　 ", "タブのあとの読みが空です");
    bad("empty text", "\tぶん", "タブの前の文が空です");
    bad("two tabs", "文\tぶん\tぶん", "タブが 2 つ以上あります（文と読みの間に 1 つだけ入れます）");
    // A character that cannot be seen is named by its code in the reason.
    bad("control character in the text", "文\u0007\tぶん", "制御文字（U+0007）があります");
    bad("invisible character in the text", "文\u200B\tぶん", "見えない文字（U+200B）があります");
    bad("invisible character in the reading", "文\tぶ\uFEFFん", "読みに見えない文字（U+FEFF）があります");
    bad("a sign with no key in a kana line", "げんき？",
        "使えない文字「？」があります（カナ入力のキーにない文字です。文に残すときは、タブのあとに読みを書きま"
        "す）",
        "使えない文字「？」があります（ローマ字で打てない文字です。文に残すときは、タブのあとに読みを書きます"
        "）");
    bad("overlong reading", "文\t" + QString(201, u'が'), "読みが 201 文字あります（読みは 200 文字まで）");
    bad("overlong text", QString(201, u'日') + "\tひ", "文が 201 文字あります（1 行の文は 200 文字まで）");
}

void TestSentenceFile::lines() {
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QFETCH(QString, kanaReason);
    QFETCH(QString, romajiReason);
    // A character Shift-JIS cannot hold is tested in UTF-8 alone.
    QList<QuestionEncoding> encodings{QuestionEncoding::Utf8};
    // The conversion happens as bytes is filled, so hasError() has to be asked after it. An empty
    // result also leaves the row to UTF-8 alone.
    QStringEncoder toShiftJis("windows-31j");
    if (const QByteArray bytes = toShiftJis.encode(line); !bytes.isEmpty() && !toShiftJis.hasError())
        encodings << QuestionEncoding::ShiftJis;
    // Up to four reads a row: each encoding in each mode.
    for (const QuestionEncoding encoding : encodings) {
        for (const auto& [mode, reason] :
             {std::pair{SentenceMode::Kana, kanaReason}, std::pair{SentenceMode::Romaji, romajiReason}}) {
            const QString what = QStringLiteral("%1 in %2")
                                     .arg(encoding == QuestionEncoding::Utf8 ? "UTF-8" : "Shift-JIS",
                                          mode == SentenceMode::Kana ? "kana" : "romaji");
            const SentenceFile file =
                readSentenceContent(encoded("# 見出し\r\n" + line + "\r\n", encoding), mode, "bunsho4.txt");
            QCOMPARE(file.encoding, encoding);
            // The row's name does not tell which of the reads failed, so the message does.
            QVERIFY2(reasonIn(file) == reason, qPrintable(what + ": " + reasonIn(file)));
            // The refused line is the only one that could give a sentence, so its reason also
            // becomes the problem of the whole file, with file name and line number in front.
            if (!reason.isEmpty()) {
                QVERIFY(file.sentences.isEmpty());
                QCOMPARE(file.problems.front().line, 2);
                QCOMPARE(file.problems.front().text, line);
                QCOMPARE(file.problem, "bunsho4.txt の 2 行目：" + reason);
                continue;
            }
            QCOMPARE(file.sentences.size(), 1);
            QCOMPARE(file.sentences.front().text, text);
            QCOMPARE(file.sentences.front().reading, reading);
            QCOMPARE(file.sentences.front().line, 2);
            QVERIFY(file.usable());
        }
    }
}

// Blank lines and comments pass over, line ends of any kind, the file's own problem.
void TestSentenceFile::fileAsAWhole_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("sentenceLines");
    QTest::addColumn<QList<int>>("problemLines");
    QTest::addColumn<QString>("problem");
    QTest::newRow("comments, blank lines, every line end")
        << QString("# 見出し\r\n\r\nねこ。\rいぬ。\n＃ メモ\n   \n　\nさる。").toUtf8() << QList<int>{3, 4, 8}
        << QList<int>{} << "";
    // Bad lines do not spoil the good ones: with at least one sentence the file's own problem
    // stays empty.
    QTest::newRow("good and bad lines")
        << QString("ねこ。\n犬。\nさる。\n\n猿\n").toUtf8() << QList<int>{1, 3} << QList<int>{2, 5} << "";
    // Left in place, the mark would be U+FEFF, which the line rules refuse as invisible.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + QString("ねこ。\n").toUtf8()
                                     << QList<int>{1} << QList<int>{} << "";
    // The size is given because the array would otherwise stop at the NUL: 3 bytes of ね, a line
    // end, the NUL, ね again and a line end make 9.
    QTest::newRow("a NUL ends the text")
        << QByteArray("\xE3\x81\xAD\n\0\xE3\x81\xAD\n", 9) << QList<int>{1} << QList<int>{} << "";
    // An empty file and one with nothing but comments are told apart, though neither lists a
    // problem line.
    QTest::newRow("empty file") << QByteArray() << QList<int>{} << QList<int>{}
                                << "bunsho4.txt：空のファイルです";
    QTest::newRow("comments only") << QByteArray("# a\n\n") << QList<int>{} << QList<int>{}
                                   << "bunsho4.txt：文がありません";
    QTest::newRow("no usable line: the first reason")
        << QString("# a\n犬\n猫\n").toUtf8() << QList<int>{} << QList<int>{2, 3}
        << "bunsho4.txt の 2 行目：漢字「犬」があります（漢字のある文は、タブのあとに読みをかなで書きます）";
}

void TestSentenceFile::fileAsAWhole() {
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, sentenceLines);
    QFETCH(QList<int>, problemLines);
    QFETCH(QString, problem);
    const SentenceFile file = readSentenceContent(content, SentenceMode::Kana, "bunsho4.txt");
    // Comparing the line numbers as a list checks count and order together.
    QList<int> got;
    for (const Sentence& s : file.sentences)
        got << s.line;
    QCOMPARE(got, sentenceLines);
    got.clear();
    for (const SentenceProblem& p : file.problems)
        got << p.line;
    QCOMPARE(got, problemLines);
    QCOMPARE(file.problem, problem);
    QCOMPARE(file.fileName, QStringLiteral("bunsho4.txt"));
}

// The first 4 bytes are two for 雨, one for the tab and the first of the two for あ. The broken line
// must not change the encoding found for the file or cost the line after it.
void TestSentenceFile::brokenShiftJisIsTold() {
    // A lead byte cut off by the line end: that line cannot be read, the next can.
    const QByteArray content = sjis("雨\tあめ").left(4) + "\r\n" + sjis("雨\tあめ\r\n");
    const SentenceFile file = readSentenceContent(content, SentenceMode::Kana, "bunsho4.txt");
    QCOMPARE(file.encoding, QuestionEncoding::ShiftJis);
    QCOMPARE(file.problems.size(), 1);
    QCOMPARE(file.problems.front().reason,
             QStringLiteral("文字として読めないところがあります（Shift-JIS か UTF-8 で保存してください）"));
    QCOMPARE(file.sentences.size(), 1);
    QCOMPARE(file.sentences.front().reading, QStringLiteral("あめ"));
}

void TestSentenceFile::loadOnlyRegularFilesWithinTheBound() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString path = tmp.filePath("bunsho1.txt");
    writeBytes(path, sjis("雨です。\tあめです。\r\n"));
    // The good load comes first, because the same file is then enlarged.
    SentenceFile file = loadSentenceFile(path, SentenceMode::Romaji);
    QVERIFY2(file.usable(), qPrintable(file.problem));
    QCOMPARE(file.fileName, QStringLiteral("bunsho1.txt"));
    QCOMPARE(file.sentences.front().reading, QStringLiteral("あめです。"));
    // One byte over the bound; the size alone must be the reason given.
    QVERIFY(QFile(path).resize(MaxQuestionFileBytes + 1));
    QCOMPARE(loadSentenceFile(path, SentenceMode::Kana).problem,
             QStringLiteral("bunsho1.txt：大きすぎます（文章のファイルは 1 MB まで）"));
    // A folder with a valid file name must be told apart from a missing file.
    QVERIFY(QDir().mkpath(tmp.filePath("bunsho2.txt")));
    QCOMPARE(loadSentenceFile(tmp.filePath("bunsho2.txt"), SentenceMode::Kana).problem,
             QStringLiteral("bunsho2.txt：ふつうのファイルではありません"));
    QCOMPARE(loadSentenceFile(tmp.filePath("bunsho3.txt"), SentenceMode::Kana).problem,
             QStringLiteral("bunsho3.txt：ファイルがありません"));
}

void TestSentenceFile::fileNames_data() {
    // Number 0 means that the name is not a sentence file's. A near miss then says how to put it
    // right, and stays empty both for good names and for unrelated ones.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("nearMiss");
    QTest::newRow("1") << "bunsho1.txt" << 1 << "";
    QTest::newRow("30") << "bunsho30.txt" << 30 << "";
    QTest::newRow("leading zero") << "bunsho07.txt" << 0 << "名前を bunsho7.txt にすると読まれます";
    QTest::newRow("spelt with ou") << "bunshou2.txt" << 0 << "名前を bunsho2.txt にすると読まれます";
    QTest::newRow("capital") << "Bunsho1.TXT" << 0 << "名前を bunsho1.txt にすると読まれます";
    QTest::newRow("31") << "bunsho31.txt" << 0 << "番号は 1 から 30 までです";
    // Twenty digits do not fit in 64 bits; the number must count as out of range and not wrap into
    // it.
    QTest::newRow("huge number") << "bunsho99999999999999999999.txt" << 0 << "番号は 1 から 30 までです";
    QTest::newRow("a question file") << "kana1.txt" << 0 << "";
    QTest::newRow("backup") << "bunsho1.txt.bak" << 0 << "";
}

void TestSentenceFile::fileNames() {
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, nearMiss);
    QCOMPARE(sentenceFileNumber(name), number);
    QCOMPARE(sentenceNearMissReason(name), nearMiss);
    // The question files' names and these never overlap.
    QVERIFY(questionFileMode(name).isEmpty() || number == 0);
}

// The result goes by number, not by folder. bunsho1 comes from exe because in work that name is a
// folder, bunsho2 from work because the earlier folder wins, and bunsho30 from exe, the only place
// that has it. bunsho02 and bunsho31 have no valid number.
void TestSentenceFile::findFiles() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString work = tmp.filePath("work");
    const QString exe = tmp.filePath("exe");
    QVERIFY(QDir().mkpath(work));
    QVERIFY(QDir().mkpath(exe));
    for (const char* name : {"bunsho2.txt", "bunsho02.txt", "bunsho31.txt"})
        writeBytes(work + '/' + name, "a\n");
    for (const char* name : {"bunsho1.txt", "bunsho2.txt", "bunsho30.txt"})
        writeBytes(exe + '/' + name, "a\n");
    QVERIFY(QDir().mkpath(work + "/bunsho1.txt"));  // a folder, not a file
    // The slash at the end of the second folder must not be doubled in the paths.
    QCOMPARE(findSentenceFiles({work, exe + '/'}),
             QStringList({exe + "/bunsho1.txt", work + "/bunsho2.txt", exe + "/bunsho30.txt"}));
    QVERIFY(findSentenceFiles({tmp.filePath("missing")}).isEmpty());
}

// The shipped files: every line a sentence in both modes, graded by length, the kana of
// each text found in its reading, and the first sentence the one a learner meets first.
void TestSentenceFile::shippedFilesPassInBothModes() {
    const QString data = QStringLiteral(PICORAM_SOURCE_DIR "/data");
    const QStringList files = findSentenceFiles({data});
    // This also guards lengths.at(f) below, which has one entry for each of the three files.
    QCOMPARE(files.size(), 3);
    // Characters of the text: short sentences, longer ones, paragraphs.
    const QList<QPair<int, int>> lengths{{10, 20}, {21, 40}, {60, MaxSentenceChars}};
    int total = 0;
    for (qsizetype f = 0; f < files.size(); ++f) {
        const QString& path = files.at(f);
        for (const SentenceMode mode : {SentenceMode::Kana, SentenceMode::Romaji}) {
            const SentenceFile file = loadSentenceFile(path, mode);
            QVERIFY2(file.usable(), qPrintable(file.problem));
            // A file with good and bad lines has no problem of its own, so the list is walked as
            // well; the first bad line fails the test.
            for (const SentenceProblem& p : file.problems)
                QFAIL(
                    qPrintable(QStringLiteral("%1:%2: %3 (%4)").arg(path).arg(p.line).arg(p.text, p.reason)));
            // The checks below concern text and reading, so one pass is enough, and the total
            // counts each sentence once.
            if (mode == SentenceMode::Romaji) continue;
            total += int(file.sentences.size());
            for (const Sentence& s : file.sentences) {
                const QString where = QStringLiteral("%1:%2: %3").arg(path).arg(s.line).arg(s.text);
                // Both bounds belong to the range: 20 characters fit the first file, 21 the
                // second, and 41 to 59 none.
                QVERIFY2(s.text.size() >= lengths.at(f).first && s.text.size() <= lengths.at(f).second,
                         qPrintable(where + QStringLiteral(" (%1 characters)").arg(s.text.size())));
                QVERIFY2(s.text.endsWith(u'。') || s.text.endsWith(u'」'), qPrintable(where));
                const qsizetype missing = firstKanaMissingFromReading(s);
                QVERIFY2(missing < 0,
                         qPrintable(where + " / " + s.reading + " at " + QString::number(missing)));
            }
            if (f == 0) {
                QCOMPARE(file.sentences.front().text, QStringLiteral("今日はいい天気ですね。"));
                QCOMPARE(file.sentences.front().reading, QStringLiteral("きょうはいいてんきですね。"));
            }
            if (f == 2)
                for (const Sentence& s : file.sentences)
                    QVERIFY2(s.text.count(u'。') >= 3, qPrintable(s.text));
        }
    }
    QVERIFY2(total >= 120, qPrintable(QString::number(total)));
}

// The teacher copies the help page's example: every line of it a sentence in both modes,
// and the page's limit the reader's.
void TestSentenceFile::exampleOfTheHelpPageIsValid() {
    QFile page(QStringLiteral(PICORAM_SOURCE_DIR "/data/question_files.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // The lazy match ends at the first closing tag, and the option lets the dot cross line ends.
    const QRegularExpression pre(QStringLiteral("<pre class=\"sentences\">(.*?)</pre>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QString example = pre.match(html).captured(1);
    // Without this check a page lacking the block would pass: empty text splits into one part, and
    // 0 sentences equal 1 - 1.
    QVERIFY(example.contains(u'\t'));
    const int lines = int(example.split(u'\n').size());
    for (const SentenceMode mode : {SentenceMode::Kana, SentenceMode::Romaji}) {
        const SentenceFile file = readSentenceContent(example.toUtf8(), mode, "bunsho1.txt");
        QVERIFY2(file.problems.isEmpty(), qPrintable(reasonIn(file)));
        // The count holds only if the block has no blank line and no line end before its closing
        // tag, since either would add a part without adding a sentence.
        QCOMPARE(file.sentences.size(), lines - 1);  // its first line is a comment
    }
    QVERIFY(html.contains(QStringLiteral("一行 %1 文字まで").arg(MaxSentenceChars)));
}

QTEST_APPLESS_MAIN(TestSentenceFile)
#include "tst_core_sentence_file.moc"
