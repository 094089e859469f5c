// Any bytes as a question file, read in both modes: whatever the file holds, only
// questions that can be typed come out, and each line's verdict agrees with them.
#include "fuzz_check.h"
#include "core/plans/question_file.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype MaxLineChars = 16;

bool fitsTheQuestionLine(const QString& line) { return line.size() >= 1 && line.size() <= MaxLineChars; }

// Every U+FEFF kept: a mark within the text is a character like any other.
QString fromUtf8KeepingMarks(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// UTF-8 by Qt's own rule: it round-trips exactly when the bytes are valid.
bool validUtf8(const QByteArray& bytes) { return fromUtf8KeepingMarks(bytes).toUtf8() == bytes; }

QString decodeLine(const QByteArray& raw, QuestionEncoding encoding) {
    return encoding == QuestionEncoding::Utf8 ? fromUtf8KeepingMarks(raw) : decodeCp932(raw);
}

// The reader decodes the whole text at once; decoding line by line must give the
// same questions.
QStringList questionsLineByLine(const QList<QByteArray>& lines, QuestionEncoding encoding, bool kana) {
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = decodeLine(lines.at(i), encoding);
        if (kana) line = kanaAsTyped(line);
        if (!fitsTheQuestionLine(line)) continue;
        bool ok = true;
        for (QChar c : line)
            ok = ok && (kana ? !kanaKeyFor(c).isNull() : isAbcLineChar(c));
        if (ok) out.append(line);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray content =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> lines = splitQuestionLines(content);
    for (const QByteArray& line : lines)
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));

    // The encoding: UTF-8 exactly when the text (after a mark) is valid UTF-8 and not
    // plain ASCII; either way the text decodes as that encoding says.
    qsizetype end = content.indexOf('\0');
    if (end < 0) end = content.size();
    QByteArray text = content.left(end);
    const bool bom = text.startsWith("\xEF\xBB\xBF");
    if (bom) text = text.mid(3);
    bool ascii = true;
    for (char b : text)
        ascii = ascii && (b & 0x80) == 0;
    QuestionEncoding encoding = QuestionEncoding::ShiftJis;
    const QString decoded = decodeQuestionText(content, &encoding);
    FUZZ_CHECK((encoding == QuestionEncoding::Utf8) ==
               (bom ? ascii || validUtf8(text) : !ascii && validUtf8(text)));
    FUZZ_CHECK(decoded == decodeLine(text, encoding));

    const QuestionList abc = parseQuestionFile(content, QStringLiteral("abc"));
    FUZZ_CHECK(abc.hadAnyLine == !lines.isEmpty());
    FUZZ_CHECK(abc.kanaLines.isEmpty());
    FUZZ_CHECK(abc.keyLines == questionsLineByLine(lines, encoding, false));
    for (const QString& keys : abc.keyLines) {
        FUZZ_CHECK(fitsTheQuestionLine(keys));
        for (QChar c : keys)
            FUZZ_CHECK(isAbcLineChar(c));
    }

    const QuestionList kana = parseQuestionFile(content, QStringLiteral("kana"));
    FUZZ_CHECK(kana.hadAnyLine == abc.hadAnyLine);
    FUZZ_CHECK(kana.keyLines.size() == kana.kanaLines.size());
    FUZZ_CHECK(kana.kanaLines == questionsLineByLine(lines, encoding, true));
    for (qsizetype i = 0; i < kana.keyLines.size(); ++i) {
        const QString& keys = kana.keyLines.at(i);
        const QString& shown = kana.kanaLines.at(i);
        FUZZ_CHECK(fitsTheQuestionLine(shown));
        FUZZ_CHECK(keys.size() == shown.size());
        for (qsizetype j = 0; j < shown.size(); ++j) {
            const QChar key = kanaKeyFor(shown.at(j));
            FUZZ_CHECK(!key.isNull());
            FUZZ_CHECK(key == keys.at(j));
            // Every kana key is a key of the alphanumeric keyboard too.
            FUZZ_CHECK(isAbcLineChar(key));
        }
    }

    // The verdicts of --check: one per line, used exactly for the questions, and a
    // problem exactly when nothing can be asked.
    for (const char* mode : {"abc", "kana"}) {
        const QuestionFileCheck check =
            checkQuestionContent(content, QString::fromLatin1(mode), QStringLiteral("f.txt"), true);
        const QuestionList& q = check.questions;
        FUZZ_CHECK(check.lines.size() == lines.size());
        FUZZ_CHECK(check.encoding == encoding);
        qsizetype used = 0;
        for (qsizetype i = 0; i < check.lines.size(); ++i) {
            const QuestionLineVerdict& v = check.lines.at(i);
            FUZZ_CHECK(v.number == i + 1);
            if (v.used()) ++used;
        }
        FUZZ_CHECK(used == q.keyLines.size());
        FUZZ_CHECK(q.keyLines == (mode[0] == 'a' ? abc.keyLines : kana.keyLines));
        FUZZ_CHECK(check.usable() == !q.keyLines.isEmpty());
        FUZZ_CHECK(check.problem.isEmpty() || check.problem.startsWith(QStringLiteral("f.txt")));
    }
    return 0;
}
