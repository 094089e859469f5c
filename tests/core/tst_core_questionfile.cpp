/*
 * Tests the way from the bytes of a question file to the questions of a drill. Bytes are decoded
 * as UTF-8 or code page 932 and split into lines, and each line is either refused with a reason or
 * turned into a string of keys, for kana together with the kana to show. The first tests take
 * these steps one at a time, the decoder being measured against iconv; later ones run whole
 * contents through the parser and the checker, then real files and folders on disk. The last group
 * reads the data folder in the source tree, so editing a data file can fail a test here.
 */
#include <QtTest>

#include "core/plans/question_file.h"
#include "test_files.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <iconv.h>
#include <random>

namespace {

// What iconv alone makes of the bytes, with the reader's rule for bad ones: one
// replacement character for a byte that starts nothing, then on with the next byte.
QString iconvReference(const QByteArray& bytes) {
    // Opened on the first call and kept for the whole run, as the exhaustive tests call this many
    // thousands of times. Naming the byte order keeps iconv from writing a byte-order mark, and
    // lets a little-endian machine take the output directly as QChar.
    static const iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) qFatal("no CP932 decoder");
    QString out;
    // iconv takes a pointer to non-const input and moves it forward, but does not write to the
    // bytes.
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        // Clears any state left by the previous pass, which may have ended in an error, so that
        // decoding starts afresh at the current byte.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char16_t buffer[64];
        char* o = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        // iconv moves the input and output pointers past what it converted even when it then
        // fails, so good characters in front of a bad byte are kept.
        const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        // outLeft counts the unused bytes; the used ones, halved, are the UTF-16 units to append.
        out.append(reinterpret_cast<const QChar*>(buffer), qsizetype((sizeof buffer - outLeft) / 2));
        // E2BIG only means that the 64-unit buffer is full, and the next pass goes on from there.
        // On other errors one byte is given up: 82 20 yields a replacement character for 82, and
        // then 20 is decoded as a space. Dropping a byte each time also guarantees that the loop
        // ends.
        if (r == size_t(-1) && errno != E2BIG) {
            out.append(QChar(0xFFFD));
            ++in;
            --inLeft;
        }
    }
    return out;
}

// Builds lists of expected kana from UTF-8 literals without wrapping each of them.
QStringList strings(std::initializer_list<const char*> utf8) {
    QStringList list;
    for (const char* s : utf8)
        list.append(QString::fromUtf8(s));
    return list;
}

}  // namespace

// Slots with a _data partner run once per row. There are no fields; tests that need files make
// their own temporary folder, so each can be run alone.
class TestQuestionFile : public QObject {
    Q_OBJECT
private slots:
    void decodesCodePage932();
    void badBytesBecomeReplacementCharacters();
    void everyByteAndPairDecodesToOneOrTwoCharacters();

    void splitLines_data();
    void splitLines();
    void lineEndsGiveSameQuestions_data();
    void lineEndsGiveSameQuestions();

    void decodeText_data();
    void decodeText();

    void conversionTableHas118Characters();
    void conversionSpotValues_data();
    void conversionSpotValues();
    void smallKanaInOrder();
    void shiftedKana();
    void abcCharacters();

    void parse_data();
    void parse();
    void invalidShiftJisLinesAreSkipped();
    void randomBytesNeverBreakTheReader();

    void verdictOfEachLine();
    void firstReasonNamesTheFile_data();
    void firstReasonNamesTheFile();
    void loadOnlyRegularFilesWithinTheBound();
    void fileNames_data();
    void fileNames();

    void findFiles();
    void findFilesWithTrailingSeparator();

    void shippedFilesAreValid();
    void examplesOfTheHelpPageAreValid();
    void shippedWordsSpelledRight_data();
    void shippedWordsSpelledRight();
};

// Fixes the variant of Shift-JIS that is meant, since related tables differ in a few places.
void TestQuestionFile::decodesCodePage932() {
    // 0x5C is the backslash and 0x7E the tilde in code page 932, not yen and overline.
    QCOMPARE(decodeCp932("a\\~"), QStringLiteral("a\\~"));
    QCOMPARE(decodeCp932(QByteArray::fromHex("82cb82b1")), QStringLiteral("ねこ"));
    // The voicing marks are characters of their own here and must stay separate, not be merged
    // with the kana before them.
    QCOMPARE(decodeCp932(QByteArray::fromHex("82a9814a814b")), QStringLiteral("か゛゜"));
    QCOMPARE(decodeCp932(QByteArray::fromHex("83418393")), QStringLiteral("アン"));
    // A code page 932 extension (NEC row 13) is decoded too.
    QCOMPARE(decodeCp932(QByteArray::fromHex("8740")), QStringLiteral("①"));
    QCOMPARE(decodeCp932(""), QString());
}

// A bad byte costs one replacement character and decoding resumes at the very next byte, so ff 41
// still yields its A.
void TestQuestionFile::badBytesBecomeReplacementCharacters() {
    const QChar bad(0xFFFD);
    QCOMPARE(decodeCp932(QByteArray::fromHex("80")), QString(bad));
    QCOMPARE(decodeCp932(QByteArray::fromHex("ff41")), QString(bad) + u'A');
    // A lead byte with a trail byte that cannot follow it, and one cut off at the end.
    QCOMPARE(decodeCp932(QByteArray::fromHex("8220")), QString(bad) + u' ');
    // At the end of the input there is no second byte to wait for, so the lone lead byte is
    // replaced too.
    QCOMPARE(decodeCp932(QByteArray::fromHex("82cb82")), QStringLiteral("ね") + bad);
    // A UTF-8 byte-order mark is no mark here: a bad byte and two half-width katakana.
    QCOMPARE(decodeCp932(QByteArray::fromHex("efbbbf41")), QString(bad) + QStringLiteral("ｻｿA"));
}

// Every byte or pair gives one or two characters, and no lead byte swallows a line
// end: the reader decodes a whole file at once and splits the text afterwards.
void TestQuestionFile::everyByteAndPairDecodesToOneOrTwoCharacters() {
    // Byte 0 is left out, as it has a rule of its own in question text: it ends it.
    for (int a = 1; a < 256; ++a) {
        QCOMPARE(decodeCp932(QByteArray(1, char(a))).size(), 1);
        for (int b = 1; b < 256; ++b) {
            const char pair[] = {char(a), char(b)};
            // The reader decodes kana on its own: it must agree with iconv on every pair,
            // bad ones included.
            const QString reference = iconvReference(QByteArray(pair, 2));
            // The message is put together only on a mismatch, which matters with 255 times 255
            // pairs. QFAIL also leaves the function at the first one.
            if (decodeCp932(QByteArray(pair, 2)) != reference)
                QFAIL(qPrintable(QStringLiteral("%1 %2 is not %3").arg(a).arg(b).arg(reference)));
            // One character means that the bytes formed a pair, as 82 cb does; two mean that each
            // stood for itself, as in 82 20.
            const qsizetype n = decodeCp932(QByteArray(pair, 2)).size();
            if (n < 1 || n > 2) QFAIL(qPrintable(QStringLiteral("%1 %2 gives %3").arg(a).arg(b).arg(n)));
            // If a lead byte took the CR or LF after it as its second half, two lines would run
            // together once the text is split.
            if ((b == '\r' || b == '\n') && !decodeCp932(QByteArray(pair, 2)).endsWith(QChar(b)))
                QFAIL(qPrintable(QStringLiteral("%1 swallows line end %2").arg(a).arg(b)));
        }
    }
    // Runs of lead bytes, kana and stray bytes: the reader's steps must line up with
    // iconv's wherever a character starts.
    std::mt19937 gen(932u);
    const QByteArray alphabet = QByteArray::fromHex("8182838480819f9ea0a1dffcfd404a4b7f960d0a41");
    // The seed is fixed, so a failure comes back on the next run. Lengths go from 0 to 11, which
    // includes empty input.
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        // The length is drawn once, in the initialiser; drawing it in the condition would pick a
        // new limit on each pass.
        for (int i = int(gen() % 12); i > 0; --i)
            bytes.append(alphabet.at(gen() % alphabet.size()));
        if (decodeCp932(bytes) != iconvReference(bytes))
            QFAIL(qPrintable(
                QStringLiteral("%1 decodes apart from iconv").arg(QString::fromLatin1(bytes.toHex()))));
    }
}

// The splitting rules: CR LF together is one line end, and CR or LF alone is one too. An end
// closes its line without opening another, a NUL ends the text, and a byte-order mark is dropped
// at the very start.
void TestQuestionFile::splitLines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    QTest::addRow("empty") << QByteArray() << L{};
    QTest::addRow("one line, no end") << QByteArray("ab") << L{"ab"};
    QTest::addRow("crlf") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::addRow("cr") << QByteArray("a\rb\r") << L{"a", "b"};
    QTest::addRow("lf") << QByteArray("a\nb") << L{"a", "b"};
    QTest::addRow("mixed") << QByteArray("a\r\nb\rc\nd") << L{"a", "b", "c", "d"};
    // Only CR followed by LF is joined. In the reverse order each is an end, with an empty line
    // between them.
    QTest::addRow("lf cr is two ends") << QByteArray("a\n\rb") << L{"a", "", "b"};
    // Four line ends give four lines. Blank ones are kept so that a line's position in the list
    // still matches its number in the file.
    QTest::addRow("blank lines kept") << QByteArray("\r\n\r\na\r\n\r\n") << L{"", "", "a", ""};
    QTest::addRow("only crlf") << QByteArray("\r\n") << L{""};
    // The length is passed because a QByteArray made from a plain literal would stop at the NUL.
    // The b in front of it is still a line, although no line end follows.
    QTest::addRow("nul ends the text") << QByteArray("a\r\nb\0c\r\nd", 9) << L{"a", "b"};
    QTest::addRow("nul first") << QByteArray("\0a\r\n", 4) << L{};
    QTest::addRow("nul right after a line end") << QByteArray("a\r\n\0b", 5) << L{"a"};
    // The LF lies behind the NUL and is not looked at, so the CR alone ends the line and no empty
    // one follows.
    QTest::addRow("cr then nul") << QByteArray("a\r\0\nb", 5) << L{"a"};
    // The same three bytes at the start of the second line are content and stay.
    QTest::addRow("utf-8 bom dropped") << QByteArray(
                                              "\xEF\xBB\xBF"
                                              "a\r\n\xEF\xBB\xBF")
                                       << L{"a", "\xEF\xBB\xBF"};
    // With the mark dropped and the text ended by the NUL nothing is left, so there is not even an
    // empty line.
    QTest::addRow("only a bom, then nul") << QByteArray("\xEF\xBB\xBF\0\r\n", 5) << L{};
}

void TestQuestionFile::splitLines() {
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(splitQuestionLines(content), lines);
}

// Two modes, three line ends and a final end or none make twelve rows with the same expected
// questions.
void TestQuestionFile::lineEndsGiveSameQuestions_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("finalEnd");
    for (const char* mode : {"abc", "kana"}) {
        for (const char* end : {"\r\n", "\r", "\n"}) {
            // Spells the line end out as CR, LF or CRLF, since the raw characters would garble the
            // row names in the test output.
            const QString e = QString::fromLatin1(end).replace("\r", "CR").replace("\n", "LF");
            QTest::addRow("%s %s, final end", mode, qPrintable(e)) << mode << end << true;
            QTest::addRow("%s %s, no final end", mode, qPrintable(e)) << mode << end << false;
        }
    }
}

void TestQuestionFile::lineEndsGiveSameQuestions() {
    QFETCH(QString, mode);
    QFETCH(QString, end);
    QFETCH(bool, finalEnd);
    const QStringList lines =
        mode == "abc" ? strings({"Tokyo", "a/b", "xyz"}) : strings({"ねこ", "か゛っこう", "ロ"});
    // join puts the end between the lines only, so the last line is left open unless finalEnd adds
    // one more.
    QString text = lines.join(end);
    if (finalEnd) text += end;
    const QuestionList q = parseQuestionFile(sjis(text), mode);
    QVERIFY(q.hadAnyLine);
    if (mode == "abc") {
        QCOMPARE(q.keyLines, lines);
        QVERIFY(q.kanaLines.isEmpty());
    } else {
        QCOMPARE(q.kanaLines, lines);
        // The key strings name the key to press: the voicing mark is a key of its own, so か゛っこう
        // takes five, and small っ gives the same z as a full-sized つ.
        QCOMPARE(q.keyLines, QStringList({",b", "t@zb4", "\\"}));
    }
}

// The utf8 column is the encoding that must be reported. The text is taken as UTF-8 only if it is
// valid as a whole, up to a NUL if there is one; otherwise all of it is read as code page 932.
void TestQuestionFile::decodeText_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("utf8");
    // Plain ASCII reads the same either way and is reported as Shift-JIS.
    QTest::addRow("ascii") << QByteArray("a\\~\r\n") << "a\\~\r\n" << false;
    QTest::addRow("shift-jis kana") << sjis("か゛っこう") << "か゛っこう" << false;
    QTest::addRow("utf-8 kana") << QString("がっこう\nケーキ").toUtf8() << "がっこう\nケーキ" << true;
    QTest::addRow("utf-8 bom dropped") << QByteArray(
                                              "\xEF\xBB\xBF"
                                              "abc")
                                       << "abc" << true;
    QTest::addRow("a second mark is text") << QByteArray(
                                                  "\xEF\xBB\xBF\xEF\xBB\xBF"
                                                  "abc")
                                           << QString(QChar(0xFEFF)) + "abc" << true;
    // The mark is dropped but does not decide the encoding: the bytes after it are not valid
    // UTF-8, so they are read as Shift-JIS.
    QTest::addRow("bom before shift-jis") << QByteArray("\xEF\xBB\xBF") + sjis("ねこ") << "ねこ" << false;
    // Valid UTF-8 only up to the NUL that ends the text.
    QTest::addRow("nul ends the text")
        << QString("ねこ").toUtf8() + QByteArray("\0\x82", 2) << "ねこ" << true;
    // Not valid UTF-8 as a whole, so Shift-JIS, whatever part would pass.
    // ("=cp932": what code page 932 makes of the same bytes.)
    QTest::addRow("utf-8 cut off at the end") << QByteArray("\xE3\x81\xAD\xE3\x81") << "=cp932" << false;
    // A surrogate, here U+D800, may not be encoded in UTF-8, although the bytes have the shape of
    // a three-byte character.
    QTest::addRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << "=cp932" << false;
    // A two-byte form of the slash, 2F, which fits in one byte; UTF-8 allows only the shortest
    // form.
    QTest::addRow("overlong slash") << QByteArray("\xC0\xAF") << "=cp932" << false;
    QTest::addRow("empty") << QByteArray() << QString() << false;
}

void TestQuestionFile::decodeText() {
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    // Replaces the marker with the reference decoding, so that the garbled text need not be
    // written out in the rows.
    if (text == "=cp932") text = iconvReference(content);
    // Starts as Utf8, so the Shift-JIS rows pass only if the function really sets the value.
    QuestionEncoding used = QuestionEncoding::Utf8;
    QCOMPARE(decodeQuestionText(content, &used), text);
    QCOMPARE(used == QuestionEncoding::Utf8, utf8);
}

// Walks all 16-bit values, so that a character added to the table by accident is noticed as well
// as one lost.
void TestQuestionFile::conversionTableHas118Characters() {
    int count = 0;
    // The counter is an int because a 16-bit one would wrap to 0 after 0xFFFF and the loop would
    // never end.
    for (int u = 0; u <= 0xFFFF; ++u) {
        if (!kanaKeyFor(QChar(char16_t(u))).isNull()) ++count;
    }
    // The 110 of the unshifted kana keys, the small kana and the marks, and
    // を ヲ ー 、 。 ・ 「 」.
    QCOMPARE(count, 118);
    QVERIFY(kanaKeyFor(QChar()).isNull());
}

// The key is the character the key gives without Shift, so small, full-sized and katakana forms
// share one: あ, ぁ and ァ are all 3. Whether Shift is needed is asked separately through needsShift.
void TestQuestionFile::conversionSpotValues_data() {
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QString>("key");  // empty: not in the table
    QTest::addRow("あ") << "あ"
                        << "3";
    QTest::addRow("small ぁ") << "ぁ"
                              << "3";
    QTest::addRow("katakana ァ") << "ァ"
                                 << "3";
    QTest::addRow("け") << "け"
                        << ":";
    QTest::addRow("っ") << "っ"
                        << "z";
    QTest::addRow("ッ") << "ッ"
                        << "z";
    QTest::addRow("ョ") << "ョ"
                        << "9";
    QTest::addRow("ほ") << "ほ"
                        << "-";
    // ロ and ー both give a backslash although they lie on different keys. kanaOnYenKey, tested
    // below, is what tells them apart.
    QTest::addRow("ロ") << "ロ"
                        << "\\";
    QTest::addRow("ン") << "ン"
                        << "y";
    QTest::addRow("voicing mark") << "゛"
                                  << "@";
    QTest::addRow("semi-voicing mark") << "゜"
                                       << "[";
    // A voiced kana takes two keys, so it has no entry of its own. The parser splits it into the
    // plain kana and the mark before it looks up keys.
    QTest::addRow("precomposed が") << "が"
                                    << "";
    QTest::addRow("precomposed パ") << "パ"
                                    << "";
    QTest::addRow("を, Shift+わ") << "を"
                                  << "0";
    QTest::addRow("ヲ, Shift+わ") << "ヲ"
                                  << "0";
    QTest::addRow("long vowel mark, the yen key") << "ー"
                                                  << "\\";
    QTest::addRow("、 Shift+ね") << "、"
                                 << ",";
    QTest::addRow("。 Shift+る") << "。"
                                 << ".";
    QTest::addRow("・ Shift+め") << "・"
                                 << "/";
    QTest::addRow("「 Shift+゜") << "「"
                                 << "[";
    QTest::addRow("」 Shift+む") << "」"
                                 << "]";
    QTest::addRow("ヶ") << "ヶ"
                        << "";
    QTest::addRow("ゐ") << "ゐ"
                        << "";
    // Half-width katakana and combining marks are not in the table either; the parse rows show
    // that the reader turns them into full-width kana and separate marks first.
    QTest::addRow("half-width ｱ") << "ｱ"
                                  << "";
    QTest::addRow("combining voicing mark") << "\u3099"
                                            << "";
    QTest::addRow("small ゎ") << "ゎ"
                              << "";
    QTest::addRow("ascii a") << "a"
                             << "";
}

void TestQuestionFile::conversionSpotValues() {
    QFETCH(QString, kana);
    QFETCH(QString, key);
    // Guards the rows themselves: a kana typed in the source as base letter and combining mark
    // would have two characters, and only the first would be tested.
    QCOMPARE(kana.size(), 1);
    const QChar k = kanaKeyFor(kana.at(0));
    // A null QChar put into a QString makes a string of length 1, which would not equal the empty
    // text the rows use for "not in the table".
    QCOMPARE(k.isNull() ? QString() : QString(k), key);
}

// The list holds nine hiragana followed by the same nine in katakana, and its order is part of the
// check.
void TestQuestionFile::smallKanaInOrder() {
    const QString expected = QStringLiteral("ぁぃぅぇぉゃゅょっァィゥェォャュョッ");
    QCOMPARE(SmallKanaList(), expected);
    int count = 0;
    // Each match must be in the expected list and the matches must number 18, so together the
    // checks leave no small kana out and let no other one in.
    for (int u = 1; u <= 0xFFFF; ++u) {
        if (isSmallKana(QString(QChar(char16_t(u))))) {
            QVERIFY(expected.contains(QChar(char16_t(u))));
            QVERIFY(!kanaKeyFor(QChar(char16_t(u))).isNull());
            ++count;
        }
    }
    QCOMPARE(count, 18);
    QVERIFY(!isSmallKana(QStringLiteral("つ")));
    // The test applies to exactly one character; two small kana, or none, are not one.
    QVERIFY(!isSmallKana(QStringLiteral("っっ")));
    QVERIFY(!isSmallKana(QString()));
}

// Characters are gathered by rising code, so the expected string is in code order, with っ before
// ゃ, unlike the list of small kana.
void TestQuestionFile::shiftedKana() {
    QString shifted;
    for (int u = 1; u <= 0xFFFF; ++u) {
        const QString c = QString(QChar(char16_t(u)));
        if (needsShift(c)) {
            QVERIFY(!kanaKeyFor(c.at(0)).isNull());
            shifted += c;
        }
        // Checked for all characters, not just the shifted ones: ー alone is on the yen key, and it
        // needs no Shift.
        QCOMPARE(kanaOnYenKey(c.at(0)), c == QStringLiteral("ー"));
    }
    QCOMPARE(shifted, QStringLiteral("、。「」ぁぃぅぇぉっゃゅょをァィゥェォッャュョヲ・"));
    QVERIFY(!needsShift(QStringLiteral("ーー")));
    QVERIFY(!needsShift(QString()));
}

// Space and plus are not among these characters, which is why a line such as 2 + 3 is refused. A
// change to this set changes which lines of existing files are used.
void TestQuestionFile::abcCharacters() {
    QString allowed;
    for (int u = 0; u <= 0xFFFF; ++u) {
        if (isAbcLineChar(QChar(char16_t(u)))) allowed.append(QChar(char16_t(u)));
    }
    QCOMPARE(allowed,
             QStringLiteral(",-./0123456789:;@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^abcdefghijklmnopqrstuvwxyz"));
}

// keyLines holds the keys to type, and kanaLines the kana to show, which stays empty in abc mode.
// hadAnyLine tells a file with nothing but refused lines from one without text.
void TestQuestionFile::parse_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("keyLines");
    QTest::addColumn<QStringList>("kanaLines");
    QTest::addColumn<bool>("hadAnyLine");
    const QStringList none;
    const auto sj = [](const char* utf8) { return sjis(QString::fromUtf8(utf8)); };

    // One character that is not allowed drops the whole line; the lines around it are unaffected.
    QTest::addRow("abc example") << "abc" << sj("Tokyo\r\n2 + 3\r\na/b\r\n") << QStringList{"Tokyo", "a/b"}
                                 << none << true;
    QTest::addRow("kana example") << "kana" << sj("ねこ\r\nか゛っこう\r\nがっこう\r\n")
                                  << QStringList{",b", "t@zb4", "t@zb4"}
                                  << strings({"ねこ", "か゛っこう", "か゛っこう"}) << true;
    // Each voiced kana comes out as two characters and two keys: ヴガパ becomes ウ゛カ゛ハ゜ and is typed
    // as 4@t@f[.
    QTest::addRow("kana every voiced form")
        << "kana" << sj("がぎぐげご\r\nざじずぜぞ\r\nだぢづでど\r\nばびぶべぼ\r\nぱぴぷぺぽ\r\nヴガパ\r\n")
        << QStringList{"t@g@h@:@b@", "x@d@r@p@c@", "q@a@z@w@s@", "f@v@2@^@-@", "f[v[2[^[-[", "4@t@f["}
        << strings({"か゛き゛く゛け゛こ゛", "さ゛し゛す゛せ゛そ゛", "た゛ち゛つ゛て゛と゛",
                    "は゛ひ゛ふ゛へ゛ほ゛", "は゜ひ゜ふ゜へ゜ほ゜", "ウ゛カ゛ハ゜"})
        << true;
    QTest::addRow("abc all keys, case kept") << "abc" << QByteArray("aZ09-^\\@:;\r\n[],./\r\n")
                                             << QStringList{"aZ09-^\\@:;", "[],./"} << none << true;
    // A space or tab at either end is not cut off but makes the line invalid.
    QTest::addRow("abc nothing trimmed")
        << "abc" << QByteArray(" a\r\na \r\n\ta\r\n") << none << none << true;
    QTest::addRow("abc full-width letter")
        << "abc" << sj("ＡＢ\r\nAB\r\n") << QStringList{"AB"} << none << true;
    // 16 characters is the longest line allowed. A longer one is dropped, not shortened.
    QTest::addRow("abc 16 and 17") << "abc" << QByteArray("abcdefghijklmnop\r\nabcdefghijklmnopq\r\n")
                                   << QStringList{"abcdefghijklmnop"} << none << true;
    QTest::addRow("abc kana line") << "abc" << sj("ねこ\r\n") << none << none << true;
    QTest::addRow("kana ascii line") << "kana" << QByteArray("neko\r\n") << none << none << true;
    // The limit counts characters, not bytes: these 16 kana take 32 bytes in Shift-JIS.
    QTest::addRow("kana 16 double-byte")
        << "kana" << sj("あいうえおかきくけこさしすせそた\r\n") << QStringList{"3e456tgh:bxdrpcq"}
        << strings({"あいうえおかきくけこさしすせそた"}) << true;
    QTest::addRow("kana 17 double-byte")
        << "kana" << sj("あいうえおかきくけこさしすせそたち\r\n") << none << none << true;
    QTest::addRow("kana katakana and small kana")
        << "kana" << sj("シャシン\r\nきって\r\nチョット\r\n") << QStringList{"d7dy", "gzw", "a9zs"}
        << strings({"シャシン", "きって", "チョット"}) << true;
    QTest::addRow("kana marks on their own")
        << "kana" << sj("は゜ん\r\n゛\r\n") << QStringList{"f[y", "@"} << strings({"は゜ん", "゛"}) << true;
    // を and the brackets are typed with Shift, but the key string does not show it: を is simply 0.
    QTest::addRow("kana を, ー and signs")
        << "kana" << sj("ほんをよむ\r\nケーキ\r\n「ね、」。・\r\n") << QStringList{"-y09]", ":\\g", "[,,]./"}
        << strings({"ほんをよむ", "ケーキ", "「ね、」。・"}) << true;
    // A half-width kana with its mark ends up as a full-width kana and a separate mark, so ｶﾞ is
    // typed as t@ just like カ゛.
    QTest::addRow("kana half-width katakana")
        << "kana" << sj("ﾈｺ\r\nｶﾞｯｺｳ\r\nｹｰｷ｡\r\n") << QStringList{",b", "t@zb4", ":\\g."}
        << strings({"ネコ", "カ゛ッコウ", "ケーキ。"}) << true;
    // The combining marks do not exist in Shift-JIS, hence the UTF-8 content. They come out as the
    // separate marks ゛ and ゜.
    QTest::addRow("kana combining marks")
        << "kana" << QString("か\u3099っこう\nほ\u309Aん").toUtf8() << QStringList{"t@zb4", "-[y"}
        << strings({"か゛っこう", "ほ゜ん"}) << true;
    // The limit applies after splitting: eight voiced kana make 16 characters and pass, while nine
    // make 18 and are refused.
    QTest::addRow("kana 16 as typed, voiced counted twice")
        << "kana" << sj("がぎぐげござじず\r\nがぎぐげござじずぜ\r\n") << QStringList{"t@g@h@:@b@x@d@r@"}
        << strings({"か゛き゛く゛け゛こ゛さ゛し゛す゛"}) << true;
    QTest::addRow("kana ideographic space") << "kana" << sj("ね　こ\r\n") << none << none << true;
    QTest::addRow("duplicates kept in order")
        << "abc" << QByteArray("b\r\na\r\nb\r\n") << QStringList{"b", "a", "b"} << none << true;
    QTest::addRow("utf-8 bom") << "abc"
                               << QByteArray(
                                      "\xEF\xBB\xBF"
                                      "abc\r\ndef\r\n")
                               << QStringList{"abc", "def"} << none << true;
    // This mark is not recognised. Its two bytes become unusable characters in the first line, so
    // abc is lost and def survives.
    QTest::addRow("utf-16 bom") << "abc"
                                << QByteArray(
                                       "\xFF\xFE"
                                       "abc\r\ndef\r\n")
                                << QStringList{"def"} << none << true;
    QTest::addRow("utf-8 bom, kana") << "kana"
                                     << QByteArray("\xEF\xBB\xBF") + QString("ねこ\r\nいぬ").toUtf8()
                                     << QStringList{",b", "e1"} << strings({"ねこ", "いぬ"}) << true;
    QTest::addRow("utf-8 kana") << "kana" << QString("がっこう\nケーキ\n").toUtf8()
                                << QStringList{"t@zb4", ":\\g"} << strings({"か゛っこう", "ケーキ"}) << true;
    // Reading the text as UTF-8 does not widen the rules: full-width letters and é are still
    // refused.
    QTest::addRow("utf-8 abc keeps its rules")
        << "abc" << QString("Tokyo\nＴｏｋｙｏ\ncafé\n").toUtf8() << QStringList{"Tokyo"} << none << true;
    // The text ends at the NUL, but what stands before it on that line is still a complete
    // question.
    QTest::addRow("nul ends the text")
        << "abc" << QByteArray("one\r\ntwo\0three\r\n", 16) << QStringList{"one", "two"} << none << true;
    QTest::addRow("empty file") << "abc" << QByteArray() << none << none << false;
    QTest::addRow("empty kana file") << "kana" << QByteArray() << none << none << false;
    QTest::addRow("nul at the start") << "abc" << QByteArray("\0abc", 4) << none << none << false;
    // A single line end makes one empty line, so there was a line although no question came of it.
    QTest::addRow("only a line end") << "abc" << QByteArray("\r\n") << none << none << true;
    QTest::addRow("only a bom") << "abc" << QByteArray("\xEF\xBB\xBF") << none << none << false;
    QTest::addRow("only invalid lines") << "kana" << sj("ヶ月\r\nゐ\r\n\r\nabc\r\n") << none << none << true;
    // Only the exact word kana selects the kana rules.
    QTest::addRow("unknown mode word reads as abc")
        << "ABC" << QByteArray("ok\r\n") << QStringList{"ok"} << none << true;
}

void TestQuestionFile::parse() {
    QFETCH(QString, mode);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, keyLines);
    QFETCH(QStringList, kanaLines);
    QFETCH(bool, hadAnyLine);
    const QuestionList q = parseQuestionFile(content, mode);
    QCOMPARE(q.keyLines, keyLines);
    QCOMPARE(q.kanaLines, kanaLines);
    QCOMPARE(q.hadAnyLine, hadAnyLine);
}

// A line with an undecodable byte is refused as a whole, and the lines next to it must not suffer.
// いぬ is lost as well, since the stray byte at the end of the file belongs to its line.
void TestQuestionFile::invalidShiftJisLinesAreSkipped() {
    QByteArray content = sjis(QStringLiteral("ねこ\r\n"));
    content += QByteArray::fromHex("82cb80") + "\r\n";  // ね then a byte that starts nothing
    content += QByteArray::fromHex("82") + "\r\n";      // lead byte cut off by the line end
    content += QByteArray::fromHex("fdfeff") + "\r\n";
    content += sjis(QStringLiteral("いぬ"));
    content += QByteArray::fromHex("82");  // lead byte cut off by the end of the file
    const QuestionList kana = parseQuestionFile(content, "kana");
    QCOMPARE(kana.kanaLines, strings({"ねこ"}));
    QCOMPARE(kana.keyLines, QStringList{",b"});

    // If the lead byte at the end of the first line swallowed the CR, the lines would no longer be
    // split as expected; cd must come out on its own.
    const QuestionList abc = parseQuestionFile(QByteArray("ab\x81\r\ncd\r\n\xA0\r\n"), "abc");
    QCOMPARE(abc.keyLines, QStringList{"cd"});
}

// Arbitrary bytes: whatever is accepted must be a well-formed question.
void TestQuestionFile::randomBytesNeverBreakTheReader() {
    std::mt19937 gen(20260101u);
    // The length 11 is given so that the closing NUL is part of the set. Bytes are drawn one at a
    // time, so the kana are often torn apart.
    const QByteArray alphabet =
        sjis(QStringLiteral("あかっゃ゛゜ロン")) + QByteArray("aZ0\\/\r\n\x81\x82\xFF\0", 11);
    for (int round = 0; round < 3000; ++round) {
        const int size = int(gen() % 80);
        QByteArray content;
        // Even rounds use the chosen bytes, which form usable lines far more often than the
        // arbitrary bytes of the odd rounds do.
        const bool fromAlphabet = round % 2 == 0;
        for (int i = 0; i < size; ++i)
            content.append(fromAlphabet ? alphabet.at(gen() % alphabet.size()) : char(gen() & 0xFF));
        for (const char* mode : {"abc", "kana"}) {
            const QuestionList q = parseQuestionFile(content, mode);
            // Without a line there can be no question.
            if (!q.hadAnyLine) QVERIFY(q.keyLines.isEmpty());
            for (int i = 0; i < q.keyLines.size(); ++i) {
                const QString& keys = q.keyLines.at(i);
                QVERIFY(!keys.isEmpty() && keys.size() <= 16);
                // Holds in kana mode too, because the keys for kana are drawn from the same
                // characters that an abc line may contain.
                for (QChar c : keys)
                    QVERIFY(isAbcLineChar(c));
                // Each kana shown stands over one key to press, so the two strings must have the
                // same length.
                if (QByteArray(mode) == "kana") QCOMPARE(q.kanaLines.at(i).size(), keys.size());
            }
            if (QByteArray(mode) == "kana") QCOMPARE(q.kanaLines.size(), q.keyLines.size());
        }
    }
    // A long line without any line end.
    const QuestionList big = parseQuestionFile(QByteArray(1 << 20, 'a'), "abc");
    // A megabyte without a line end is one line, far over 16 characters: it is seen but gives no
    // question.
    QVERIFY(big.hadAnyLine);
    QVERIFY(big.keyLines.isEmpty());
}

// What --check prints for each line: used, or why not.
void TestQuestionFile::verdictOfEachLine() {
    // Each line after the first has one kind of fault, in the same order as the list of expected
    // reasons below. The twelfth line is added as bytes, since it cannot be written as text.
    const QString text = QStringLiteral(
        "がっこう\n\nヶーキ\nneko\n東京\nあいうえおかきくけこさしすせそたち\nがぎぐげござじずぜ\nね "
        "こ\nね　こ\nね\tこ\n"
        "ね\x01\n");
    const QByteArray content =
        sjis(text) + QByteArray::fromHex("82cb80");  // ね and a byte that starts nothing
    // The last argument asks for a verdict on each line; without it, as further down, that list
    // stays empty.
    const QuestionFileCheck check = checkQuestionContent(content, "kana", "kana7.txt", true);
    // One good line is enough to make a file usable, however many are refused.
    QVERIFY(check.usable());
    QCOMPARE(check.encoding, QuestionEncoding::ShiftJis);
    QStringList reasons;
    for (const QuestionLineVerdict& v : check.lines) {
        // Line numbers start at 1, and reasons has not yet grown for this line, so its size is the
        // number of lines already seen.
        QCOMPARE(v.number, reasons.size() + 1);
        QCOMPARE(v.used(), v.reason.isEmpty());
        reasons << v.reason;
    }
    // The verdict keeps the line as it was written, with が in one piece, while the question made
    // from it has か and the mark apart.
    QCOMPARE(check.lines.at(0).text, QStringLiteral("がっこう"));
    // The reason names the first character that is not allowed, so 東京 is reported for 東. The two
    // length messages differ because nine voiced kana count as 18, which calls for an explanation
    // that 17 plain kana do not need.
    const QStringList expected = {
        QString(),
        QStringLiteral("空の行です"),
        QStringLiteral("使えない文字「ヶ」があります"),
        QStringLiteral("使えない文字「n」があります（英数は abc のファイルに書きます）"),
        QStringLiteral("使えない文字「東」があります（漢字は使えません。かなで書きます）"),
        QStringLiteral("17 文字あります（1 行は 16 文字まで）"),
        QStringLiteral("18 文字あります（1 行は 16 文字まで。か゛ のように濁点も 1 文字に数えます）"),
        QStringLiteral("空白があります"),
        QStringLiteral("全角の空白があります"),
        QStringLiteral("タブがあります"),
        QStringLiteral("制御文字（U+0001）があります"),
        QStringLiteral("文字として読めないところがあります（Shift-JIS か UTF-8 で保存してください）"),
    };
    QCOMPARE(reasons, expected);
    QCOMPARE(check.questions.kanaLines, QStringList{QStringLiteral("か゛っこう")});

    // The same verdicts without the list: the questions alone.
    const QuestionFileCheck quick = checkQuestionContent(content, "kana", "kana7.txt");
    QVERIFY(quick.lines.isEmpty());
    QCOMPARE(quick.questions.keyLines, QStringList{"t@zb4"});

    // The hints depend on the mode: full-width letters are told to be half-width, and kana are
    // sent to the kana file.
    const QuestionFileCheck abc = checkQuestionContent(sjis("ＡＢ\nねこ\nab\n"), "abc", "abc1.txt", true);
    QCOMPARE(abc.lines.at(0).reason, QStringLiteral("使えない文字「Ａ」があります（英数は半角で書きます）"));
    QCOMPARE(abc.lines.at(1).reason,
             QStringLiteral("使えない文字「ね」があります（かなは kana のファイルに書きます）"));
    QVERIFY(abc.lines.at(2).used());
}

void TestQuestionFile::firstReasonNamesTheFile_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("usable");
    QTest::addRow("first faulty line, empty ones passed over")
        << "kana" << sjis("\r\n\r\nヶーキ\r\n東京\r\n") << "kana7.txt の 3 行目：使えない文字「ヶ」があります"
        << false;
    // With nothing but empty lines there is no fault to point at, so the message speaks of the
    // whole file and gives no line number.
    QTest::addRow("only empty lines")
        << "abc" << QByteArray("\r\n\n") << "abc2.txt：使える行がありません" << false;
    QTest::addRow("empty file") << "abc" << QByteArray() << "abc2.txt：空のファイルです" << false;
    QTest::addRow("nul first") << "abc" << QByteArray("\0abc", 4) << "abc2.txt：空のファイルです" << false;
    // As soon as one line can be used there is no problem to report, although the first line is
    // faulty.
    QTest::addRow("a usable line after faults") << "kana" << sjis("ヶ\r\nねこ\r\n") << "" << true;
}

void TestQuestionFile::firstReasonNamesTheFile() {
    QFETCH(QString, mode);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QFETCH(bool, usable);
    // The content is handed over directly, so the name needs no file behind it and serves to check
    // the message.
    const QuestionFileCheck check =
        checkQuestionContent(content, mode, mode == "kana" ? "kana7.txt" : "abc2.txt");
    QCOMPARE(check.problem, problem);
    QCOMPARE(check.usable(), usable);
    // The single usable row holds ねこ in kana mode, which is typed as ,b.
    QCOMPARE(check.questions.keyLines, usable ? QStringList{",b"} : QStringList());
}

// Refusals are decided by the kind and size of the file, and each must come back as a message
// instead of a blocked or exhausted program. The kana file made first is reused at the end.
void TestQuestionFile::loadOnlyRegularFilesWithinTheBound() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ok = tmp.filePath("kana1.txt");
    writeBytes(ok, QString("がっこう\n").toUtf8());
    QuestionFileCheck check = loadQuestionFile(ok, "kana");
    QVERIFY2(check.usable(), qPrintable(check.problem));
    QCOMPARE(check.encoding, QuestionEncoding::Utf8);
    QCOMPARE(check.questions.keyLines, QStringList{"t@zb4"});

    // Exactly at the bound is read; one byte more is refused unread (a sparse file).
    const QString big = tmp.filePath("abc1.txt");
    {
        // The inner block closes the file, so that its contents are written out before the loader
        // opens it by name.
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("abc\n");
        // Growing the file fills it with zero bytes, so its text is just the first line while its
        // size is exactly the limit.
        QVERIFY(f.resize(MaxQuestionFileBytes));
    }
    check = loadQuestionFile(big, "abc");
    QVERIFY2(check.usable(), qPrintable(check.problem));  // a NUL ends the text
    QCOMPARE(check.questions.keyLines, QStringList{"abc"});
    QVERIFY(QFile(big).resize(MaxQuestionFileBytes + 1));
    QCOMPARE(loadQuestionFile(big, "abc").problem,
             QStringLiteral("abc1.txt：大きすぎます（問題ファイルは 1 MB まで）"));
    // 64 GiB, far more than should ever be read into memory. The cast comes first because 64 << 30
    // does not fit in an int.
    QVERIFY(QFile(big).resize(qint64(64) << 30));
    QCOMPARE(loadQuestionFile(big, "abc").problem,
             QStringLiteral("abc1.txt：大きすぎます（問題ファイルは 1 MB まで）"));

    // A FIFO would block a reader for good; a folder cannot be read.
    const QString fifo = tmp.filePath("abc2.txt");
    // A named pipe with a valid question file name, so only its kind can be the ground for
    // refusal.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(loadQuestionFile(fifo, "abc").problem,
             QStringLiteral("abc2.txt：ふつうのファイルではありません"));
    QVERIFY(QDir().mkpath(tmp.filePath("abc3.txt")));
    QCOMPARE(loadQuestionFile(tmp.filePath("abc3.txt"), "abc").problem,
             QStringLiteral("abc3.txt：ふつうのファイルではありません"));
    QCOMPARE(loadQuestionFile(tmp.filePath("abc4.txt"), "abc").problem,
             QStringLiteral("abc4.txt：ファイルがありません"));

    // Root may read a file whatever its permissions say, so this check would fail for it and is
    // left out.
    if (::geteuid() != 0) {
        // Takes all permissions away. This comes last because kana1.txt cannot be read after it.
        QVERIFY(QFile::setPermissions(ok, QFileDevice::Permissions()));
        QCOMPARE(loadQuestionFile(ok, "kana").problem, QStringLiteral("kana1.txt：読む許可がありません"));
    }
}

// A name is either read in a mode, reported as a near miss with advice, or ignored; no row has
// both a mode and advice. The numbers allowed are 1 to 30, without leading zeros.
void TestQuestionFile::fileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mode");  // read in this mode; empty: never read
    QTest::addColumn<QString>("nearMiss");
    QTest::addRow("abc1") << "abc1.txt"
                          << "abc"
                          << "";
    QTest::addRow("kana30") << "kana30.txt"
                            << "kana"
                            << "";
    QTest::addRow("leading zero") << "kana07.txt"
                                  << ""
                                  << "名前を kana7.txt にすると読まれます";
    QTest::addRow("capital") << "Kana1.txt"
                             << ""
                             << "名前を kana1.txt にすると読まれます";
    QTest::addRow("capital extension") << "abc1.TXT"
                                       << ""
                                       << "名前を abc1.txt にすると読まれます";
    QTest::addRow("space") << "abc 2.txt"
                           << ""
                           << "名前を abc2.txt にすると読まれます";
    QTest::addRow("31") << "kana31.txt"
                        << ""
                        << "番号は 1 から 30 までです";
    QTest::addRow("0") << "abc0.txt"
                       << ""
                       << "番号は 1 から 30 までです";
    // Twenty nines do not fit in 64 bits. Such a number must count as too high, not wrap round to
    // something in range or be ignored.
    QTest::addRow("huge number") << "abc99999999999999999999.txt"
                                 << ""
                                 << "番号は 1 から 30 までです";
    QTest::addRow("unrelated") << "notes.txt"
                               << ""
                               << "";
    // The name has to match up to its end, so a backup copy is neither read nor commented on.
    QTest::addRow("backup") << "abc1.txt.bak"
                            << ""
                            << "";
}

void TestQuestionFile::fileNames() {
    QFETCH(QString, name);
    QFETCH(QString, mode);
    QFETCH(QString, nearMiss);
    QCOMPARE(questionFileMode(name), mode);
    QCOMPARE(nearMissReason(name), nearMiss);
}

// Looks through two folders in order and merges what it finds by number. The first group of names
// has one that fits, abc3.txt, among several that nearly do.
void TestQuestionFile::findFiles() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString work = tmp.filePath("work");
    const QString exe = tmp.filePath("exe");
    QVERIFY(QDir().mkpath(work));
    QVERIFY(QDir().mkpath(exe));
    for (const char* name :
         {"abc3.txt", "abc0.txt", "abc01.txt", "abc31.txt", "abc.txt", "ABC4.txt", "abc5.txt.bak"})
        writeBytes(work + '/' + name, "A\r\n");
    for (const char* name : {"abc3.txt", "abc17.txt", "abc30.txt", "kana1.txt", "kana30.txt"})
        writeBytes(exe + '/' + name, "A\r\n");
    // The name is right but it is a folder, so it must not be listed.
    QVERIFY(QDir().mkpath(work + "/abc5.txt"));  // a folder, not a file

    // Both folders have abc3.txt, and the one in the first folder wins. The order is by number:
    // sorted as text, abc17 would come before abc3.
    QCOMPARE(findQuestionFiles("abc", {work, exe}),
             QStringList({work + "/abc3.txt", exe + "/abc17.txt", exe + "/abc30.txt"}));
    QCOMPARE(findQuestionFiles("kana", {work, exe}), QStringList({exe + "/kana1.txt", exe + "/kana30.txt"}));

    writeBytes(work + "/kana2.txt", "A\r\n");
    // The folders are merged, not listed one after the other: the file from work goes between two
    // from exe because its number is 2.
    QCOMPARE(findQuestionFiles("kana", {work, exe}),
             QStringList({exe + "/kana1.txt", work + "/kana2.txt", exe + "/kana30.txt"}));

    const QString empty = tmp.filePath("empty");
    QVERIFY(QDir().mkpath(empty));
    QVERIFY(findQuestionFiles("abc", {empty, empty}).isEmpty());
    // A folder that does not exist adds nothing and is no error.
    QVERIFY(findQuestionFiles("abc", {empty, tmp.filePath("missing")}).isEmpty());
}

void TestQuestionFile::findFilesWithTrailingSeparator() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    writeBytes(tmp.filePath("abc2.txt"), "A\r\n");
    // The path already ends in a slash, and the result must not contain a second one.
    const QString exe = tmp.path() + '/';
    QCOMPARE(findQuestionFiles("abc", {tmp.filePath("missing"), exe}), QStringList{exe + "abc2.txt"});
}

// The files the program ships: every line a question, enough of them, enough files.
void TestQuestionFile::shippedFilesAreValid() {
    const QDir data(QStringLiteral(PICORAM_SOURCE_DIR "/data"));
    QVERIFY2(data.exists(), qPrintable(data.path()));
    for (const char* mode : {"abc", "kana"}) {
        // The same folder is given twice, yet each file should appear once, as a number already
        // found is not taken again.
        const QStringList files = findQuestionFiles(mode, {data.path(), data.path()});
        QVERIFY2(files.size() >= 6, mode);
        for (const QString& path : files) {
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            const QByteArray content = f.readAll();
            const QList<QByteArray> lines = splitQuestionLines(content);
            // The last line must be closed too.
            QVERIFY2(content.endsWith("\r\n"), qPrintable(path));
            // Equal counts of CR, LF and the pair mean that neither occurs alone, so the line ends
            // are not mixed.
            QCOMPARE(content.count("\r\n"), content.count('\r'));
            QCOMPARE(content.count("\r\n"), content.count('\n'));
            QVERIFY2(!content.contains('\0'), qPrintable(path));
            const QuestionList q = parseQuestionFile(content, mode);
            // Each line is also parsed by itself, so that a failure can name the line; the total
            // below would only show that one is gone.
            for (const QByteArray& line : lines) {
                const QuestionList one = parseQuestionFile(line, mode);
                QVERIFY2(one.keyLines.size() == 1,
                         qPrintable(QStringLiteral("%1: skipped line \"%2\"").arg(path, decodeCp932(line))));
            }
            QCOMPARE(q.keyLines.size(), lines.size());
            QVERIFY2(q.keyLines.size() >= 40, qPrintable(path));
            // Shift-JIS, every line used, and the kana written as people write them:
            // が, not か゛.
            const QuestionFileCheck check =
                checkQuestionContent(content, mode, QFileInfo(path).fileName(), true);
            // A file of plain ASCII also passes, as that is reported as Shift-JIS.
            QCOMPARE(check.encoding, QuestionEncoding::ShiftJis);
            for (const QuestionLineVerdict& v : check.lines)
                QVERIFY2(v.used(), qPrintable(path + ": " + v.text + " " + v.reason));
            // Looks at the decoded text and not at the parsed questions, because parsing splits が
            // into か゛ and would put the marks in.
            const QString text = decodeQuestionText(content);
            QVERIFY2(!text.contains(u'゛') && !text.contains(u'゜'), qPrintable(path));
        }
    }
}

// The page on writing question files shows one example per mode; each line of them
// must be a question, as the learner will copy them.
void TestQuestionFile::examplesOfTheHelpPageAreValid() {
    QFile page(QStringLiteral(PICORAM_SOURCE_DIR "/data/question_files.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // The match is the shortest possible, as a greedy one would run from the first block to the
    // end of the last. The option lets the dot cross line ends.
    const QRegularExpression pre(QStringLiteral("<pre>(.*?)</pre>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    for (const QRegularExpressionMatch& m : pre.globalMatch(html))
        blocks << m.captured(1);
    QCOMPARE(blocks.size(), 2);
    // The page has to show the abc example first and the kana example second.
    const char* modes[] = {"abc", "kana"};
    for (int i = 0; i < 2; ++i) {
        // Blank lines count here but give no question, so a line break just inside either pre tag
        // would make the comparison below fail.
        const QStringList lines = blocks[i].split(u'\n');
        const QuestionList q = parseQuestionFile(sjis(blocks[i]), modes[i]);
        QCOMPARE(q.keyLines.size(), lines.size());
    }
}

// Words once shipped with a voiced mark lost: the learner types what is written.
void TestQuestionFile::shippedWordsSpelledRight_data() {
    // The line number counts from 1, as an editor shows it. Adding or removing a line above one of
    // these words in its data file means changing the number here.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("word");
    QTest::newRow("kana4 28") << "kana4.txt" << 28 << "だいがく";
    QTest::newRow("kana4 34") << "kana4.txt" << 34 << "ごみばこ";
    QTest::newRow("kana5 33") << "kana5.txt" << 33 << "おちゃのじかん";
    QTest::newRow("kana6 21") << "kana6.txt" << 21 << "ぎふ";
    QTest::newRow("kana6 35") << "kana6.txt" << 35 << "やまぐち";
    QTest::newRow("kana2 53") << "kana2.txt" << 53 << "ハンバーガー";
}

void TestQuestionFile::shippedWordsSpelledRight() {
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, word);
    QFile f(QStringLiteral(PICORAM_SOURCE_DIR "/data/") + file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = splitQuestionLines(f.readAll());
    // Stops the test if the file has become shorter, before the list is read at line - 1.
    QVERIFY(line <= lines.size());
    // The raw line is decoded without parsing, so the word is compared as written, with its voiced
    // kana in one piece.
    QCOMPARE(decodeCp932(lines.at(line - 1)), word);
}

// Runs under a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestQuestionFile)
#include "tst_core_questionfile.moc"
