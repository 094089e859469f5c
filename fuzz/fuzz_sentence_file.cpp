// Any bytes as a sentence file, read in both modes: whatever the file holds, only
// sentences the mode can type come out, and every line is a sentence, a problem or
// passed over (blank or a comment), once.
#include "fuzz_check.h"
#include "core/plans/question_file.h"
#include "core/plans/sentence_file.h"
#include "core/romaji/romaji_table.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>

namespace {

bool isSpace(QChar c) { return c == u' ' || c == u'\u3000'; }

QString decodeLine(const QByteArray& raw, QuestionEncoding encoding) {
    if (encoding == QuestionEncoding::ShiftJis) return decodeCp932(raw);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(raw);
}

// Blank (of spaces only) or a comment.
bool passedOver(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && isSpace(line.at(i)))
        ++i;
    return i == line.size() || line.at(i) == u'#' || line.at(i) == u'＃';
}

bool typable(const QString& reading, SentenceMode mode) {
    for (QChar c : reading)
        if (isSpace(c)) return false;
    if (mode == SentenceMode::Romaji) return RomajiTable::canSpell(reading);
    for (QChar c : kanaAsTyped(reading))
        if (kanaKeyFor(c).isNull()) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray content =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> lines = splitQuestionLines(content);
    QuestionEncoding encoding = QuestionEncoding::ShiftJis;
    decodeQuestionText(content, &encoding);

    for (const SentenceMode mode : {SentenceMode::Kana, SentenceMode::Romaji}) {
        const SentenceFile file = readSentenceContent(content, mode, QStringLiteral("f.txt"));
        FUZZ_CHECK(file.encoding == encoding);
        FUZZ_CHECK(file.usable() == !file.sentences.isEmpty());
        FUZZ_CHECK(file.problem.isEmpty() || file.problem.startsWith(QStringLiteral("f.txt")));

        // Each line once, in order: a sentence, a problem, or passed over.
        qsizetype s = 0;
        qsizetype p = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int number = int(i + 1);
            const QString line = decodeLine(lines.at(i), encoding);
            if (s < file.sentences.size() && file.sentences.at(s).line == number) {
                const Sentence& sentence = file.sentences.at(s++);
                FUZZ_CHECK(!sentence.text.isEmpty() && sentence.text.size() <= MaxSentenceChars);
                FUZZ_CHECK(!sentence.reading.isEmpty() && sentence.reading.size() <= MaxSentenceChars);
                FUZZ_CHECK(!sentence.text.contains(u'\t') && !sentence.text.contains(QChar(0xFFFD)));
                FUZZ_CHECK(line.contains(sentence.text));
                FUZZ_CHECK(typable(sentence.reading, mode));
                // The reading as given back reads the same again.
                FUZZ_CHECK(sentenceReadingProblem(sentence.reading, mode).isEmpty());
                FUZZ_CHECK(!passedOver(line));
            } else if (p < file.problems.size() && file.problems.at(p).line == number) {
                const SentenceProblem& problem = file.problems.at(p++);
                FUZZ_CHECK(!problem.reason.isEmpty());
                FUZZ_CHECK(problem.text == line);
                FUZZ_CHECK(!passedOver(line));
            } else {
                FUZZ_CHECK(passedOver(line));
            }
        }
        FUZZ_CHECK(s == file.sentences.size() && p == file.problems.size());
    }
    return 0;
}
