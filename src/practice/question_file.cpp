/*
 * Finds numbered question files and turns the bytes of one into lines of keys to type.
 * findQuestionFiles only returns paths; the caller reads a file and passes its content to
 * parseQuestionFile. That splits the raw bytes into lines, decodes each from CP932 and keeps the
 * ones that fit the mode: typeable ASCII as it stands, or kana translated to keys through a shared
 * table. A line that fails a check is left out whole, without an error. The converter is kept per
 * thread and the kana table is built once.
 */
#include "practice/question_file.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

constexpr char16_t Replacement = 0xFFFD;
// Counted in UTF-16 units after decoding; the byte limit in parseQuestionFile is twice this.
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
        // A failed iconv_open leaves no descriptor to close.
        if (ok())
            iconv_close(cd_);
    }
    Cp932Converter(const Cp932Converter&) = delete;
    Cp932Converter& operator=(const Cp932Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    QString decode(const QByteArray& bytes)
    {
        // The converter is reused between calls, so it is put back into its initial state before
        // new input.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        QString out;
        out.reserve(bytes.size());
        char* in = const_cast<char*>(bytes.constData());
        size_t inLeft = static_cast<size_t>(bytes.size());
        char16_t buffer[256];
        while (inLeft > 0) {
            char* outPtr = reinterpret_cast<char*>(buffer);
            size_t outLeft = sizeof buffer;
            const size_t r = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            // Saved at once, because the append below may allocate and change errno.
            const int err = errno;
            // Comes before the error checks: iconv may stop midway with good characters already in
            // the buffer. With 508 of 512 bytes left, (512 - 508) / 2 = 2 characters are appended.
            out.append(reinterpret_cast<const QChar*>(buffer),
                       static_cast<qsizetype>((sizeof buffer - outLeft) / sizeof(char16_t)));
            if (r != static_cast<size_t>(-1))
                break;
            // The buffer is full but the input is not used up; iconv has moved in and inLeft
            // forward, so the next round carries on from there.
            if (err == E2BIG)
                continue;
            // A byte that starts no character, or a lead byte without its trail byte:
            // one replacement character, then go on with the next byte.
            if (err != EILSEQ && err != EINVAL) {
                // An unexpected error might repeat forever, so each remaining byte becomes one
                // replacement character and the loop ends.
                for (size_t i = 0; i < inLeft; ++i)
                    out.append(QChar(Replacement));
                break;
            }
            out.append(QChar(Replacement));
            // Skipping one byte guarantees progress. A lone lead byte at the end gives one
            // replacement character, inLeft drops from 1 to 0 and the loop stops.
            ++in;
            --inLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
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
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    for (char b : bytes)
        out.append(static_cast<unsigned char>(b) < 0x80 ? QChar(b) : QChar(Replacement));
    return out;
}

const QString& smallKana()
{
    static const QString list = QStringLiteral("ぁぃぅぇぉゃゅょっァィゥェォャュョッ");
    return list;
}

const QHash<char16_t, char16_t>& conversionTable()
{
    // Small and full-size kana of both scripts share one key, so the table cannot be reversed to
    // get the kana back.
    static const QHash<char16_t, char16_t> table = [] {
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
        QHash<char16_t, char16_t> t;
        // Each character of a group becomes its own entry: the first group adds four, all with key
        // '3'. The string's closing zero ends the inner loop.
        for (const Group& g : groups)
            for (const char16_t* c = g.characters; *c; ++c)
                t.insert(*c, g.key);
        return t;
    }();
    return table;
}

}  // namespace

QString decodeCp932(const QByteArray& bytes)
{
    // Opened on a thread's first call and kept until the thread ends; a failed open is not tried
    // again on that thread.
    thread_local Cp932Converter converter;
    if (!converter.ok())
        return decodeWithoutIconv(bytes);
    return converter.decode(bytes);
}

// Splitting before decoding is sound because a CP932 trail byte is never CR or LF. Content ends at
// the first zero byte, and "ab\r\n\ncd" gives "ab", an empty line and "cd".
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
            // Steps over the LF of a CR LF pair, which would otherwise count as another, empty
            // line.
            if (c == '\r' && i + 1 < end && content.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Keeps a last line that has no line end.
    if (start < end)
        lines.append(content.mid(start, end - start));
    return lines;
}

// Gives a null QChar for a character outside the table; parseQuestionFile relies on that to reject
// a line.
QChar kanaKeyFor(QChar kana)
{
    const auto& table = conversionTable();
    const auto it = table.constFind(kana.unicode());
    return it == table.cend() ? QChar() : QChar(*it);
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
    const QList<QByteArray> lines = splitQuestionLines(content);
    // Set before filtering, so it is true even when every line is rejected or empty.
    result.hadAnyLine = !lines.isEmpty();
    for (const QByteArray& raw : lines) {
        // Every character takes one or two bytes, so a longer line is too long
        // whatever it holds; no need to decode it.
        if (raw.isEmpty() || raw.size() > 2 * MaxLineChars)
            continue;
        const QString line = decodeCp932(raw);
        // The byte check is not enough: 20 ASCII bytes pass the limit of 32 but decode to 20
        // characters, more than 16.
        if (line.isEmpty() || line.size() > MaxLineChars)
            continue;
        if (!kana) {
            if (std::all_of(line.cbegin(), line.cend(), isAbcLineChar))
                result.keyLines.append(line);
            continue;
        }
        QString keys;
        for (QChar c : line) {
            const QChar key = kanaKeyFor(c);
            if (!key.isNull())
                keys.append(key);
        }
        // One character without a key makes keys shorter and drops the whole line. Both lists grow
        // together, so the same index means the same question in each.
        if (keys.size() == line.size()) {
            result.keyLines.append(keys);
            result.kanaLines.append(line);
        }
    }
    return result;
}

// Paths come back in number order, at most one per number; a file in workDir hides the one of the
// same name in exeDir. Gaps in the numbering are passed over.
QStringList findQuestionFiles(const QString& modeWord, const QString& workDir, const QString& exeDir)
{
    const auto join = [](const QString& dir, const QString& name) {
        // Without a folder the bare name is used, which resolves against the process's current
        // directory.
        if (dir.isEmpty())
            return name;
        if (dir.endsWith(u'/') || dir.endsWith(QDir::separator()))
            return dir + name;
        return dir + u'/' + name;
    };
    QStringList found;
    for (int n = 1; n <= 30; ++n) {
        const QString name = modeWord + QString::number(n) + QStringLiteral(".txt");
        for (const QString& dir : {workDir, exeDir}) {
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
