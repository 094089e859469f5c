#include <QtTest>

#include "core/drill/question_file.h"

#include <cerrno>
#include <iconv.h>
#include <random>

namespace {

// Test texts are written in UTF-8 here; the files hold code page 932.
QByteArray sjis(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        qFatal("no CP932 encoder");
    QByteArray out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1))
        qFatal("not encodable in CP932: %s", utf8.constData());
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// What iconv alone makes of the bytes, with the reader's rule for bad ones: one
// replacement character for a byte that starts nothing, then on with the next byte.
QString iconvReference(const QByteArray& bytes)
{
    static const iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        qFatal("no CP932 decoder");
    QString out;
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char16_t buffer[64];
        char* o = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(reinterpret_cast<const QChar*>(buffer), qsizetype((sizeof buffer - outLeft) / 2));
        if (r == size_t(-1) && errno != E2BIG) {
            out.append(QChar(0xFFFD));
            ++in;
            --inLeft;
        }
    }
    return out;
}

QStringList strings(std::initializer_list<const char*> utf8)
{
    QStringList list;
    for (const char* s : utf8)
        list.append(QString::fromUtf8(s));
    return list;
}

void writeFile(const QString& path, const QByteArray& content = "A\r\n")
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(content);
}

}  // namespace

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

    void conversionTableHas110Characters();
    void conversionSpotValues_data();
    void conversionSpotValues();
    void smallKanaInOrder();
    void abcCharacters();

    void parse_data();
    void parse();
    void invalidShiftJisLinesAreSkipped();
    void randomBytesNeverBreakTheReader();

    void findFiles();
    void findFilesWithTrailingSeparator();

    void shippedFilesAreValid();
    void examplesOfTheHelpPageAreValid();
};

void TestQuestionFile::decodesCodePage932()
{
    // 0x5C is the backslash and 0x7E the tilde in code page 932, not yen and overline.
    QCOMPARE(decodeCp932("a\\~"), QStringLiteral("a\\~"));
    QCOMPARE(decodeCp932(QByteArray::fromHex("82cb82b1")), QStringLiteral("ねこ"));
    QCOMPARE(decodeCp932(QByteArray::fromHex("82a9814a814b")), QStringLiteral("か゛゜"));
    QCOMPARE(decodeCp932(QByteArray::fromHex("83418393")), QStringLiteral("アン"));
    // A code page 932 extension (NEC row 13) is decoded too.
    QCOMPARE(decodeCp932(QByteArray::fromHex("8740")), QStringLiteral("①"));
    QCOMPARE(decodeCp932(""), QString());
}

void TestQuestionFile::badBytesBecomeReplacementCharacters()
{
    const QChar bad(0xFFFD);
    QCOMPARE(decodeCp932(QByteArray::fromHex("80")), QString(bad));
    QCOMPARE(decodeCp932(QByteArray::fromHex("ff41")), QString(bad) + u'A');
    // A lead byte with a trail byte that cannot follow it, and one cut off at the end.
    QCOMPARE(decodeCp932(QByteArray::fromHex("8220")), QString(bad) + u' ');
    QCOMPARE(decodeCp932(QByteArray::fromHex("82cb82")), QStringLiteral("ね") + bad);
    // A UTF-8 byte-order mark is no mark here: a bad byte and two half-width katakana.
    QCOMPARE(decodeCp932(QByteArray::fromHex("efbbbf41")), QString(bad) + QStringLiteral("ｻｿA"));
}

// Every byte or pair gives one or two characters, and no lead byte swallows a line
// end: the reader decodes a whole file at once and splits the text afterwards.
void TestQuestionFile::everyByteAndPairDecodesToOneOrTwoCharacters()
{
    for (int a = 1; a < 256; ++a) {
        QCOMPARE(decodeCp932(QByteArray(1, char(a))).size(), 1);
        for (int b = 1; b < 256; ++b) {
            const char pair[] = {char(a), char(b)};
            // The reader decodes kana on its own: it must agree with iconv on every pair,
            // bad ones included.
            const QString reference = iconvReference(QByteArray(pair, 2));
            if (decodeCp932(QByteArray(pair, 2)) != reference)
                QFAIL(qPrintable(QStringLiteral("%1 %2 is not %3").arg(a).arg(b).arg(reference)));
            const qsizetype n = decodeCp932(QByteArray(pair, 2)).size();
            if (n < 1 || n > 2)
                QFAIL(qPrintable(QStringLiteral("%1 %2 gives %3").arg(a).arg(b).arg(n)));
            if ((b == '\r' || b == '\n') && !decodeCp932(QByteArray(pair, 2)).endsWith(QChar(b)))
                QFAIL(qPrintable(QStringLiteral("%1 swallows line end %2").arg(a).arg(b)));
        }
    }
    // Runs of lead bytes, kana and stray bytes: the reader's steps must line up with
    // iconv's wherever a character starts.
    std::mt19937 gen(932u);
    const QByteArray alphabet = QByteArray::fromHex("8182838480819f9ea0a1dffcfd404a4b7f960d0a41");
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        for (int i = int(gen() % 12); i > 0; --i)
            bytes.append(alphabet.at(gen() % alphabet.size()));
        if (decodeCp932(bytes) != iconvReference(bytes))
            QFAIL(qPrintable(QStringLiteral("%1 decodes apart from iconv").arg(QString::fromLatin1(bytes.toHex()))));
    }
}

void TestQuestionFile::splitLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    QTest::addRow("empty") << QByteArray() << L{};
    QTest::addRow("one line, no end") << QByteArray("ab") << L{"ab"};
    QTest::addRow("crlf") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::addRow("cr") << QByteArray("a\rb\r") << L{"a", "b"};
    QTest::addRow("lf") << QByteArray("a\nb") << L{"a", "b"};
    QTest::addRow("mixed") << QByteArray("a\r\nb\rc\nd") << L{"a", "b", "c", "d"};
    QTest::addRow("lf cr is two ends") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::addRow("blank lines kept") << QByteArray("\r\n\r\na\r\n\r\n") << L{"", "", "a", ""};
    QTest::addRow("only crlf") << QByteArray("\r\n") << L{""};
    QTest::addRow("nul ends the text") << QByteArray("a\r\nb\0c\r\nd", 9) << L{"a", "b"};
    QTest::addRow("nul first") << QByteArray("\0a\r\n", 4) << L{};
    QTest::addRow("nul right after a line end") << QByteArray("a\r\n\0b", 5) << L{"a"};
    QTest::addRow("cr then nul") << QByteArray("a\r\0\nb", 5) << L{"a"};
}

void TestQuestionFile::splitLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(splitQuestionLines(content), lines);
}

void TestQuestionFile::lineEndsGiveSameQuestions_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("finalEnd");
    for (const char* mode : {"abc", "kana"}) {
        for (const char* end : {"\r\n", "\r", "\n"}) {
            const QString e = QString::fromLatin1(end).replace("\r", "CR").replace("\n", "LF");
            QTest::addRow("%s %s, final end", mode, qPrintable(e)) << mode << end << true;
            QTest::addRow("%s %s, no final end", mode, qPrintable(e)) << mode << end << false;
        }
    }
}

void TestQuestionFile::lineEndsGiveSameQuestions()
{
    QFETCH(QString, mode);
    QFETCH(QString, end);
    QFETCH(bool, finalEnd);
    const QStringList lines = mode == "abc" ? strings({"Tokyo", "a/b", "xyz"})
                                            : strings({"ねこ", "か゛っこう", "ロ"});
    QString text = lines.join(end);
    if (finalEnd)
        text += end;
    const QuestionList q = parseQuestionFile(sjis(text), mode);
    QVERIFY(q.hadAnyLine);
    if (mode == "abc") {
        QCOMPARE(q.keyLines, lines);
        QVERIFY(q.kanaLines.isEmpty());
    } else {
        QCOMPARE(q.kanaLines, lines);
        QCOMPARE(q.keyLines, QStringList({",b", "t@zb4", "\\"}));
    }
}

void TestQuestionFile::conversionTableHas110Characters()
{
    int count = 0;
    for (int u = 0; u <= 0xFFFF; ++u) {
        if (!kanaKeyFor(QChar(char16_t(u))).isNull())
            ++count;
    }
    QCOMPARE(count, 110);
    QVERIFY(kanaKeyFor(QChar()).isNull());
}

void TestQuestionFile::conversionSpotValues_data()
{
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QString>("key");  // empty: not in the table
    QTest::addRow("あ") << "あ" << "3";
    QTest::addRow("small ぁ") << "ぁ" << "3";
    QTest::addRow("katakana ァ") << "ァ" << "3";
    QTest::addRow("け") << "け" << ":";
    QTest::addRow("っ") << "っ" << "z";
    QTest::addRow("ッ") << "ッ" << "z";
    QTest::addRow("ョ") << "ョ" << "9";
    QTest::addRow("ほ") << "ほ" << "-";
    QTest::addRow("ロ") << "ロ" << "\\";
    QTest::addRow("ン") << "ン" << "y";
    QTest::addRow("voicing mark") << "゛" << "@";
    QTest::addRow("semi-voicing mark") << "゜" << "[";
    QTest::addRow("precomposed が") << "が" << "";
    QTest::addRow("precomposed パ") << "パ" << "";
    QTest::addRow("を") << "を" << "";
    QTest::addRow("long vowel mark") << "ー" << "";
    QTest::addRow("half-width ｱ") << "ｱ" << "";
    QTest::addRow("combining voicing mark") << "\u3099" << "";
    QTest::addRow("small ゎ") << "ゎ" << "";
    QTest::addRow("ascii a") << "a" << "";
}

void TestQuestionFile::conversionSpotValues()
{
    QFETCH(QString, kana);
    QFETCH(QString, key);
    QCOMPARE(kana.size(), 1);
    const QChar k = kanaKeyFor(kana.at(0));
    QCOMPARE(k.isNull() ? QString() : QString(k), key);
}

void TestQuestionFile::smallKanaInOrder()
{
    const QString expected = QStringLiteral("ぁぃぅぇぉゃゅょっァィゥェォャュョッ");
    QCOMPARE(SmallKanaList(), expected);
    int count = 0;
    for (int u = 1; u <= 0xFFFF; ++u) {
        if (isSmallKana(QString(QChar(char16_t(u))))) {
            QVERIFY(expected.contains(QChar(char16_t(u))));
            QVERIFY(!kanaKeyFor(QChar(char16_t(u))).isNull());
            ++count;
        }
    }
    QCOMPARE(count, 18);
    QVERIFY(!isSmallKana(QStringLiteral("つ")));
    QVERIFY(!isSmallKana(QStringLiteral("っっ")));
    QVERIFY(!isSmallKana(QString()));
}

void TestQuestionFile::abcCharacters()
{
    QString allowed;
    for (int u = 0; u <= 0xFFFF; ++u) {
        if (isAbcLineChar(QChar(char16_t(u))))
            allowed.append(QChar(char16_t(u)));
    }
    QCOMPARE(allowed, QStringLiteral(",-./0123456789:;@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^abcdefghijklmnopqrstuvwxyz"));
}

void TestQuestionFile::parse_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("keyLines");
    QTest::addColumn<QStringList>("kanaLines");
    QTest::addColumn<bool>("hadAnyLine");
    const QStringList none;
    const auto sj = [](const char* utf8) { return sjis(QString::fromUtf8(utf8)); };

    QTest::addRow("abc example") << "abc" << sj("Tokyo\r\n2 + 3\r\na/b\r\n")
                                 << QStringList{"Tokyo", "a/b"} << none << true;
    QTest::addRow("kana example") << "kana" << sj("ねこ\r\nか゛っこう\r\nがっこう\r\n")
                                  << QStringList{",b", "t@zb4"} << strings({"ねこ", "か゛っこう"}) << true;
    QTest::addRow("abc all keys, case kept")
        << "abc" << QByteArray("aZ09-^\\@:;\r\n[],./\r\n") << QStringList{"aZ09-^\\@:;", "[],./"} << none << true;
    QTest::addRow("abc nothing trimmed") << "abc" << QByteArray(" a\r\na \r\n\ta\r\n") << none << none << true;
    QTest::addRow("abc full-width letter") << "abc" << sj("ＡＢ\r\nAB\r\n") << QStringList{"AB"} << none << true;
    QTest::addRow("abc 16 and 17") << "abc" << QByteArray("abcdefghijklmnop\r\nabcdefghijklmnopq\r\n")
                                   << QStringList{"abcdefghijklmnop"} << none << true;
    QTest::addRow("abc kana line") << "abc" << sj("ねこ\r\n") << none << none << true;
    QTest::addRow("kana ascii line") << "kana" << QByteArray("neko\r\n") << none << none << true;
    QTest::addRow("kana 16 double-byte") << "kana" << sj("あいうえおかきくけこさしすせそた\r\n")
                                         << QStringList{"3e456tgh:bxdrpcq"}
                                         << strings({"あいうえおかきくけこさしすせそた"}) << true;
    QTest::addRow("kana 17 double-byte") << "kana" << sj("あいうえおかきくけこさしすせそたち\r\n")
                                         << none << none << true;
    QTest::addRow("kana katakana and small kana") << "kana" << sj("シャシン\r\nきって\r\nチョット\r\n")
                                                  << QStringList{"d7dy", "gzw", "a9zs"}
                                                  << strings({"シャシン", "きって", "チョット"}) << true;
    QTest::addRow("kana marks on their own") << "kana" << sj("は゜ん\r\n゛\r\n")
                                             << QStringList{"f[y", "@"} << strings({"は゜ん", "゛"}) << true;
    QTest::addRow("kana を and ー") << "kana" << sj("ほんをよむ\r\nケーキ\r\n") << none << none << true;
    QTest::addRow("kana half-width katakana") << "kana" << sj("ﾈｺ\r\n") << none << none << true;
    QTest::addRow("kana ideographic space") << "kana" << sj("ね　こ\r\n") << none << none << true;
    QTest::addRow("duplicates kept in order") << "abc" << QByteArray("b\r\na\r\nb\r\n")
                                              << QStringList{"b", "a", "b"} << none << true;
    QTest::addRow("utf-8 bom") << "abc" << QByteArray("\xEF\xBB\xBF" "abc\r\ndef\r\n")
                               << QStringList{"def"} << none << true;
    QTest::addRow("utf-16 bom") << "abc" << QByteArray("\xFF\xFE" "abc\r\ndef\r\n")
                                << QStringList{"def"} << none << true;
    QTest::addRow("utf-8 bom, kana") << "kana" << QByteArray("\xEF\xBB\xBF") + sj("ねこ\r\nいぬ")
                                     << QStringList{"e1"} << strings({"いぬ"}) << true;
    QTest::addRow("nul ends the text") << "abc" << QByteArray("one\r\ntwo\0three\r\n", 16)
                                       << QStringList{"one", "two"} << none << true;
    QTest::addRow("empty file") << "abc" << QByteArray() << none << none << false;
    QTest::addRow("empty kana file") << "kana" << QByteArray() << none << none << false;
    QTest::addRow("nul at the start") << "abc" << QByteArray("\0abc", 4) << none << none << false;
    QTest::addRow("only a line end") << "abc" << QByteArray("\r\n") << none << none << true;
    QTest::addRow("only invalid lines") << "kana" << sj("がっこう\r\nパン\r\n\r\nabc\r\n") << none << none << true;
    QTest::addRow("unknown mode word reads as abc") << "ABC" << QByteArray("ok\r\n")
                                                    << QStringList{"ok"} << none << true;
}

void TestQuestionFile::parse()
{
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

void TestQuestionFile::invalidShiftJisLinesAreSkipped()
{
    QByteArray content = sjis(QStringLiteral("ねこ\r\n"));
    content += QByteArray::fromHex("82cb80") + "\r\n";   // ね then a byte that starts nothing
    content += QByteArray::fromHex("82") + "\r\n";       // lead byte cut off by the line end
    content += QByteArray::fromHex("fdfeff") + "\r\n";
    content += sjis(QStringLiteral("いぬ"));
    content += QByteArray::fromHex("82");                // lead byte cut off by the end of the file
    const QuestionList kana = parseQuestionFile(content, "kana");
    QCOMPARE(kana.kanaLines, strings({"ねこ"}));
    QCOMPARE(kana.keyLines, QStringList{",b"});

    const QuestionList abc = parseQuestionFile(QByteArray("ab\x81\r\ncd\r\n\xA0\r\n"), "abc");
    QCOMPARE(abc.keyLines, QStringList{"cd"});
}

// Arbitrary bytes: whatever is accepted must be a well-formed question.
void TestQuestionFile::randomBytesNeverBreakTheReader()
{
    std::mt19937 gen(20260101u);
    const QByteArray alphabet = sjis(QStringLiteral("あかっゃ゛゜ロン")) + QByteArray("aZ0\\/\r\n\x81\x82\xFF\0", 11);
    for (int round = 0; round < 3000; ++round) {
        const int size = int(gen() % 80);
        QByteArray content;
        const bool fromAlphabet = round % 2 == 0;
        for (int i = 0; i < size; ++i)
            content.append(fromAlphabet ? alphabet.at(gen() % alphabet.size()) : char(gen() & 0xFF));
        for (const char* mode : {"abc", "kana"}) {
            const QuestionList q = parseQuestionFile(content, mode);
            if (!q.hadAnyLine)
                QVERIFY(q.keyLines.isEmpty());
            for (int i = 0; i < q.keyLines.size(); ++i) {
                const QString& keys = q.keyLines.at(i);
                QVERIFY(!keys.isEmpty() && keys.size() <= 16);
                for (QChar c : keys)
                    QVERIFY(isAbcLineChar(c));
                if (QByteArray(mode) == "kana")
                    QCOMPARE(q.kanaLines.at(i).size(), keys.size());
            }
            if (QByteArray(mode) == "kana")
                QCOMPARE(q.kanaLines.size(), q.keyLines.size());
        }
    }
    // A long line without any line end.
    const QuestionList big = parseQuestionFile(QByteArray(1 << 20, 'a'), "abc");
    QVERIFY(big.hadAnyLine);
    QVERIFY(big.keyLines.isEmpty());
}

void TestQuestionFile::findFiles()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString work = tmp.filePath("work");
    const QString exe = tmp.filePath("exe");
    QVERIFY(QDir().mkpath(work));
    QVERIFY(QDir().mkpath(exe));
    for (const char* name : {"abc3.txt", "abc0.txt", "abc01.txt", "abc31.txt", "abc.txt", "ABC4.txt", "abc5.txt.bak"})
        writeFile(work + '/' + name);
    for (const char* name : {"abc3.txt", "abc17.txt", "abc30.txt", "kana1.txt", "kana30.txt"})
        writeFile(exe + '/' + name);
    QVERIFY(QDir().mkpath(work + "/abc5.txt"));  // a folder, not a file

    QCOMPARE(findQuestionFiles("abc", {work, exe}),
             QStringList({work + "/abc3.txt", exe + "/abc17.txt", exe + "/abc30.txt"}));
    QCOMPARE(findQuestionFiles("kana", {work, exe}), QStringList({exe + "/kana1.txt", exe + "/kana30.txt"}));

    writeFile(work + "/kana2.txt");
    QCOMPARE(findQuestionFiles("kana", {work, exe}),
             QStringList({exe + "/kana1.txt", work + "/kana2.txt", exe + "/kana30.txt"}));

    const QString empty = tmp.filePath("empty");
    QVERIFY(QDir().mkpath(empty));
    QVERIFY(findQuestionFiles("abc", {empty, empty}).isEmpty());
    QVERIFY(findQuestionFiles("abc", {empty, tmp.filePath("missing")}).isEmpty());
}

void TestQuestionFile::findFilesWithTrailingSeparator()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    writeFile(tmp.filePath("abc2.txt"));
    const QString exe = tmp.path() + '/';
    QCOMPARE(findQuestionFiles("abc", {tmp.filePath("missing"), exe}), QStringList{exe + "abc2.txt"});
}

// The files the program ships: every line a question, enough of them, enough files.
void TestQuestionFile::shippedFilesAreValid()
{
    const QDir data(QStringLiteral(PICORAM_SOURCE_DIR "/data"));
    QVERIFY2(data.exists(), qPrintable(data.path()));
    for (const char* mode : {"abc", "kana"}) {
        const QStringList files = findQuestionFiles(mode, {data.path(), data.path()});
        QVERIFY2(files.size() >= 6, mode);
        for (const QString& path : files) {
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            const QByteArray content = f.readAll();
            const QList<QByteArray> lines = splitQuestionLines(content);
            QVERIFY2(content.endsWith("\r\n"), qPrintable(path));
            QCOMPARE(content.count("\r\n"), content.count('\r'));
            QCOMPARE(content.count("\r\n"), content.count('\n'));
            QVERIFY2(!content.contains('\0'), qPrintable(path));
            const QuestionList q = parseQuestionFile(content, mode);
            for (const QByteArray& line : lines) {
                const QuestionList one = parseQuestionFile(line, mode);
                QVERIFY2(one.keyLines.size() == 1,
                         qPrintable(QStringLiteral("%1: skipped line \"%2\"").arg(path, decodeCp932(line))));
            }
            QCOMPARE(q.keyLines.size(), lines.size());
            QVERIFY2(q.keyLines.size() >= 40, qPrintable(path));
        }
    }
}

// The page on writing question files shows one example per mode; each line of them
// must be a question, as the learner will copy them.
void TestQuestionFile::examplesOfTheHelpPageAreValid()
{
    QFile page(QStringLiteral(PICORAM_SOURCE_DIR "/data/question_files.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const QRegularExpression pre(QStringLiteral("<pre>(.*?)</pre>"), QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    for (const QRegularExpressionMatch& m : pre.globalMatch(html))
        blocks << m.captured(1);
    QCOMPARE(blocks.size(), 2);
    const char* modes[] = {"abc", "kana"};
    for (int i = 0; i < 2; ++i) {
        const QStringList lines = blocks[i].split(u'\n');
        const QuestionList q = parseQuestionFile(sjis(blocks[i]), modes[i]);
        QCOMPARE(q.keyLines.size(), lines.size());
    }
}

QTEST_GUILESS_MAIN(TestQuestionFile)
#include "tst_core_questionfile.moc"

