// Any bytes as a question file, read in both modes: whatever the file holds, only
// questions that can be typed come out.
#include "fuzz_check.h"
#include "core/drill/question_file.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype MaxLineChars = 16;

bool fitsTheQuestionLine(const QString& line)
{
    return line.size() >= 1 && line.size() <= MaxLineChars;
}

// The reader decodes the whole text at once; decoding line by line must give the
// same questions.
QStringList questionsLineByLine(const QList<QByteArray>& lines, bool kana)
{
    QStringList out;
    for (const QByteArray& raw : lines) {
        const QString line = decodeCp932(raw);
        if (!fitsTheQuestionLine(line))
            continue;
        bool ok = true;
        for (QChar c : line)
            ok = ok && (kana ? !kanaKeyFor(c).isNull() : isAbcLineChar(c));
        if (ok)
            out.append(line);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> lines = splitQuestionLines(content);
    for (const QByteArray& line : lines)
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));

    const QuestionList abc = parseQuestionFile(content, QStringLiteral("abc"));
    FUZZ_CHECK(abc.hadAnyLine == !lines.isEmpty());
    FUZZ_CHECK(abc.kanaLines.isEmpty());
    FUZZ_CHECK(abc.keyLines == questionsLineByLine(lines, false));
    for (const QString& keys : abc.keyLines) {
        FUZZ_CHECK(fitsTheQuestionLine(keys));
        for (QChar c : keys)
            FUZZ_CHECK(isAbcLineChar(c));
    }

    const QuestionList kana = parseQuestionFile(content, QStringLiteral("kana"));
    FUZZ_CHECK(kana.hadAnyLine == abc.hadAnyLine);
    FUZZ_CHECK(kana.keyLines.size() == kana.kanaLines.size());
    FUZZ_CHECK(kana.kanaLines == questionsLineByLine(lines, true));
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
    return 0;
}
