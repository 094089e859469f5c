// Question files as bytes to text: Shift-JIS (code page 932) or UTF-8, split into lines.
#include <QByteArrayView>
#include <QStringDecoder>
#include <QSysInfo>
#include <algorithm>
#include <iconv.h>

#include "core/plans/question_text.h"

namespace {

constexpr char16_t Replacement = 0xFFFD;

// One converter per thread: iconv_t keeps shift state and is not safe to share.
class Cp932Converter {
public:
    // Native byte order, so the output can be read as QChar directly.
    Cp932Converter()
        : cd_(iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", "CP932")) {}
    ~Cp932Converter() {
        if (ok()) iconv_close(cd_);
    }
    Cp932Converter(const Cp932Converter&) = delete;
    Cp932Converter& operator=(const Cp932Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    QString decode(const QByteArray& bytes) {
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
    static char16_t kanaPair(unsigned char lead, unsigned char trail) {
        if (lead == 0x82 && trail >= 0x9F && trail <= 0xF1) return char16_t(0x3041 + trail - 0x9F);
        if (lead == 0x83 && trail >= 0x40 && trail <= 0x96 && trail != 0x7F)
            return char16_t(0x30A1 + trail - 0x40 - (trail > 0x7F ? 1 : 0));
        if (lead == 0x81 && (trail == 0x4A || trail == 0x4B)) return char16_t(0x309B + trail - 0x4A);
        return 0;
    }

    // One character of at most two bytes; returns the bytes it took.
    qsizetype decodeOne(const unsigned char* bytes, qsizetype size, QString& out) {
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
QString decodeWithoutIconv(const QByteArray& bytes) {
    QStringDecoder decoder("windows-31j");
    if (decoder.isValid()) return decoder.decode(bytes);
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(static_cast<unsigned char>(b) < 0x80 ? QChar(b) : QChar(Replacement));
    return out;
}

}  // namespace

QString decodeCp932(const QByteArray& bytes) {
    thread_local Cp932Converter converter;
    if (!converter.ok()) return decodeWithoutIconv(bytes);
    return converter.decode(bytes);
}

QList<QByteArray> splitQuestionLines(const QByteArray& content) {
    QList<QByteArray> lines;
    qsizetype end = content.indexOf('\0');
    if (end < 0) end = content.size();
    // A UTF-8 byte-order mark is no text: a file of nothing else has no line.
    const qsizetype bom = QByteArrayView(content.constData(), end).startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype start = bom;
    qsizetype i = bom;
    // A line end closes a line, so a final line end adds no empty line after it;
    // "\r\n" alone is one empty line.
    while (i < end) {
        const char c = content.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(content.mid(start, i - start));
            if (c == '\r' && i + 1 < end && content.at(i + 1) == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < end) lines.append(content.mid(start, end - start));
    return lines;
}

QString decodeQuestionText(const QByteArray& content, QuestionEncoding* used) {
    qsizetype end = content.indexOf('\0');
    if (end < 0) end = content.size();
    // A UTF-8 byte-order mark says UTF-8; it is no text of the first line.
    const bool bom = QByteArrayView(content.constData(), end).startsWith("\xEF\xBB\xBF");
    const qsizetype from = bom ? 3 : 0;
    const QByteArray bytes = QByteArray::fromRawData(content.constData() + from, end - from);
    if (used) *used = bom ? QuestionEncoding::Utf8 : QuestionEncoding::ShiftJis;
    // Pure ASCII reads the same either way.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return (b & 0x80) == 0; }))
        return QString::fromLatin1(bytes);
    // Stateless: a sequence cut off at the end is an error, not a state kept. A
    // second mark is a character of the first line.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (used) *used = QuestionEncoding::Utf8;
        return text;
    }
    // A Shift-JIS kana is never valid UTF-8, so no Shift-JIS file of the program's
    // own changes meaning.
    if (used) *used = QuestionEncoding::ShiftJis;
    return decodeCp932(bytes);
}
