#include "core/drill/question_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <iconv.h>

namespace {

constexpr char16_t Replacement = 0xFFFD;
// Counted as typed, not as written: a voiced kana takes two of the 16 places.
constexpr int MaxLineChars = 16;

// One converter per thread: iconv_t keeps shift state and is not safe to share.
class Cp932Converter {
public:
    // Native byte order, so the output can be read as QChar directly.
    Cp932Converter()
        : cd_(iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", "CP932"))
    {
    }
    ~Cp932Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Cp932Converter(const Cp932Converter&) = delete;
    Cp932Converter& operator=(const Cp932Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    QString decode(const QByteArray& bytes)
    {
        QString out;
        out.reserve(bytes.size());
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        const qsizetype n = bytes.size();
        qsizetype i = 0;
        while (i < n) {
            if (p[i] < 0x80) {
                out.append(QChar(p[i]));
                ++i;
            } else if (const char16_t c = i + 1 < n ? kanaPair(p[i], p[i + 1]) : 0) {
                out.append(QChar(c));
                i += 2;
            } else {
                i += decodeOne(p + i, std::min<qsizetype>(n - i, 2), out);
            }
        }
        return out;
    }

private:
    // The kana rows and the two voicing marks, of which question files are made, are
    // decoded here: glibc's CP932 module takes some 30 ns a byte.
    static char16_t kanaPair(unsigned char lead, unsigned char trail)
    {
        if (lead == 0x82 && trail >= 0x9F && trail <= 0xF1)
            return char16_t(0x3041 + trail - 0x9F);
        if (lead == 0x83 && trail >= 0x40 && trail <= 0x96 && trail != 0x7F)
            return char16_t(0x30A1 + trail - 0x40 - (trail > 0x7F ? 1 : 0));
        if (lead == 0x81 && (trail == 0x4A || trail == 0x4B))
            return char16_t(0x309B + trail - 0x4A);
        return 0;
    }

    // One character of at most two bytes; returns the bytes it took.
    qsizetype decodeOne(const unsigned char* bytes, qsizetype size, QString& out)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
        size_t inLeft = static_cast<size_t>(size);
        char16_t unit = 0;
        char* outPtr = reinterpret_cast<char*>(&unit);
        size_t outLeft = sizeof unit;
        iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
        const qsizetype taken = size - static_cast<qsizetype>(inLeft);
        if (outLeft == 0 && taken > 0) {
            out.append(QChar(unit));
            return taken;
        }
        // A byte that starts no character, or a lead byte without its trail byte:
        // one replacement character, then go on with the next byte.
        out.append(QChar(Replacement));
        return 1;
    }

    iconv_t cd_;
};

// Without iconv's CP932 module (a stripped system) ICU's table is the closest match;
// without that either, only ASCII is read and every other byte is invalid.
QString decodeWithoutIconv(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-31j");
    if (decoder.isValid())
        return decoder.decode(bytes);
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(static_cast<unsigned char>(b) < 0x80 ? QChar(b) : QChar(Replacement));
    return out;
}

const QString& smallKana()
{
    static const QString list = QStringLiteral("ぁぃぅぇぉゃゅょっァィゥェォャュョッ");
    return list;
}

// Every kana of the table lies in U+3000..U+30FF: a flat array is enough.
constexpr char16_t KanaBlock = 0x3000;
using ConversionTable = std::array<char16_t, 0x100>;

const ConversionTable& conversionTable()
{
    static const ConversionTable table = [] {
        struct Group {
            const char16_t* characters;
            char16_t key;
        };
        static constexpr Group groups[] = {
            {u"あぁアァ", u'3'}, {u"いぃイィ", u'e'}, {u"うぅウゥ", u'4'}, {u"えぇエェ", u'5'}, {u"おぉオォ", u'6'},
            {u"かカ", u't'}, {u"きキ", u'g'}, {u"くク", u'h'}, {u"けケ", u':'}, {u"こコ", u'b'},
            {u"さサ", u'x'}, {u"しシ", u'd'}, {u"すス", u'r'}, {u"せセ", u'p'}, {u"そソ", u'c'},
            {u"たタ", u'q'}, {u"ちチ", u'a'}, {u"つっツッ", u'z'}, {u"てテ", u'w'}, {u"とト", u's'},
            {u"なナ", u'u'}, {u"にニ", u'i'}, {u"ぬヌ", u'1'}, {u"ねネ", u','}, {u"のノ", u'k'},
            {u"はハ", u'f'}, {u"ひヒ", u'v'}, {u"ふフ", u'2'}, {u"へヘ", u'^'}, {u"ほホ", u'-'},
            {u"まマ", u'j'}, {u"みミ", u'n'}, {u"むム", u']'}, {u"めメ", u'/'}, {u"もモ", u'm'},
            {u"やゃヤャ", u'7'}, {u"ゆゅユュ", u'8'}, {u"よょヨョ", u'9'},
            {u"らラ", u'o'}, {u"りリ", u'l'}, {u"るル", u'.'}, {u"れレ", u';'}, {u"ろロ", u'\\'},
            {u"わワ", u'0'}, {u"んン", u'y'},
            {u"゛", u'@'}, {u"゜", u'['},
        };
        ConversionTable t{};
        for (const Group& g : groups)
            for (const char16_t* c = g.characters; *c; ++c)
                t[*c - KanaBlock] = g.key;
        return t;
    }();
    return table;
}

char16_t keyOf(char16_t kana)
{
    const unsigned index = unsigned(kana) - KanaBlock;
    return index < conversionTable().size() ? conversionTable()[index] : u'\0';
}

// One line as the reader sees it; adds it to the list when it is a question.
void takeLine(QStringView line, bool kana, QuestionList& result)
{
    if (line.isEmpty() || line.size() > MaxLineChars)
        return;
    if (!kana) {
        if (std::all_of(line.cbegin(), line.cend(), isAbcLineChar))
            result.keyLines.append(line.toString());
        return;
    }
    char16_t keys[MaxLineChars];
    for (qsizetype i = 0; i < line.size(); ++i) {
        keys[i] = keyOf(line.at(i).unicode());
        if (keys[i] == u'\0')
            return;
    }
    result.keyLines.append(QString(reinterpret_cast<const QChar*>(keys), line.size()));
    result.kanaLines.append(line.toString());
}

}  // namespace

QString decodeCp932(const QByteArray& bytes)
{
    thread_local Cp932Converter converter;
    if (!converter.ok())
        return decodeWithoutIconv(bytes);
    return converter.decode(bytes);
}

QList<QByteArray> splitQuestionLines(const QByteArray& content)
{
    QList<QByteArray> lines;
    qsizetype end = content.indexOf('\0');
    if (end < 0)
        end = content.size();
    qsizetype start = 0;
    qsizetype i = 0;
    // A line end closes a line, so a final line end adds no empty line after it;
    // "\r\n" alone is one empty line.
    while (i < end) {
        const char c = content.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(content.mid(start, i - start));
            if (c == '\r' && i + 1 < end && content.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < end)
        lines.append(content.mid(start, end - start));
    return lines;
}

QChar kanaKeyFor(QChar kana)
{
    const char16_t key = keyOf(kana.unicode());
    return key == u'\0' ? QChar() : QChar(key);
}

bool isSmallKana(const QString& kana)
{
    return kana.size() == 1 && smallKana().contains(kana.at(0));
}

const QString& SmallKanaList()
{
    return smallKana();
}

bool isAbcLineChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
        return true;
    return QStringView(u"-^\\@:;[],./").contains(c);
}

QuestionList parseQuestionFile(const QByteArray& content, const QString& modeWord)
{
    QuestionList result;
    const bool kana = modeWord == QLatin1String("kana");
    qsizetype end = content.indexOf('\0');
    if (end < 0)
        end = content.size();
    // Any byte before the NUL makes at least one line, an empty one included.
    result.hadAnyLine = end > 0;
    // CR and LF are never the second byte of a character, so decoding the whole text
    // at once gives the same lines as splitQuestionLines and decoding each of them.
    const QString text = decodeCp932(QByteArray::fromRawData(content.constData(), end));
    const QChar* const begin = text.constData();
    const QChar* const stop = begin + text.size();
    const QChar* start = begin;
    for (const QChar* p = begin; p < stop; ++p) {
        if (*p != u'\r' && *p != u'\n')
            continue;
        takeLine(QStringView(start, p), kana, result);
        if (*p == u'\r' && p + 1 < stop && p[1] == u'\n')
            ++p;
        start = p + 1;
    }
    if (start < stop)
        takeLine(QStringView(start, stop), kana, result);
    return result;
}

QStringList findQuestionFiles(const QString& modeWord, const QStringList& dirs)
{
    const auto join = [](const QString& dir, const QString& name) {
        if (dir.isEmpty())
            return name;
        if (dir.endsWith(u'/') || dir.endsWith(QDir::separator()))
            return dir + name;
        return dir + u'/' + name;
    };
    QStringList found;
    for (int n = 1; n <= 30; ++n) {
        const QString name = modeWord + QString::number(n) + QStringLiteral(".txt");
        for (const QString& dir : dirs) {
            const QString path = join(dir, name);
            // A folder of that name cannot be read as a question file.
            if (QFileInfo(path).isFile()) {
                found.append(path);
                break;
            }
        }
    }
    return found;
}
