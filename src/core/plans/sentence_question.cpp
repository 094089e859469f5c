#include "core/plans/sentence_question.h"

#include <QRegularExpression>

#include "core/plans/question_file.h"

namespace {

enum class Kind { Literal, Space, Word, Sign };

bool isSpace(QChar c) { return c == u' ' || c == u'\u3000'; }

// Hiragana and katakana alike, so that ケーキ over けーき lines up.
char16_t folded(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x30A1 && u <= 0x30F6) ? char16_t(u - 0x60) : u;
}

Kind kindOf(QChar c) {
    const char16_t u = c.unicode();
    if (isSpace(c)) return Kind::Space;
    // Kana, the long mark, the voicing marks and the signs with keys stand in the reading.
    if ((u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC || u == 0x309B ||
        u == 0x309C || u == u'、' || u == u'。' || u == u'「' || u == u'」' || u == u'・')
        return Kind::Literal;
    // Kanji, their repeat mark, full-width digits and letters: read by some kana.
    if (c.isLetterOrNumber() || u == 0x3005 || u == 0x3006 || u == 0x30F6) return Kind::Word;
    return Kind::Sign;  // ！ ？ and the like: the reading may leave them out
}

QList<int> proportional(QStringView text, qsizetype readingLength) {
    QList<int> ends;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        ends << int((readingLength * (i + 1) + n - 1) / n);
    return ends;
}

}  // namespace

QList<int> readingEndsOfText(QStringView text, QStringView reading) {
    if (text.isEmpty()) return {};
    QString foldedReading;
    for (QChar c : reading)
        foldedReading += QChar(folded(c));
    // One pattern for the whole text: each literal as itself, each run of the rest a
    // lazy group, so the earliest runs take the least reading that still fits.
    struct Run {
        qsizetype from, to;  // in text
    };
    QList<Run> runs;
    QString pattern = QStringLiteral("^");
    for (qsizetype i = 0; i < text.size();) {
        const Kind k = kindOf(text[i]);
        if (k == Kind::Space) {
            ++i;
            continue;
        }
        if (k == Kind::Literal) {
            pattern += QRegularExpression::escape(QString(QChar(folded(text[i]))));
            ++i;
            continue;
        }
        qsizetype j = i;
        bool word = false;
        while (j < text.size() && (kindOf(text[j]) == Kind::Word || kindOf(text[j]) == Kind::Sign)) {
            word = word || kindOf(text[j]) == Kind::Word;
            ++j;
        }
        runs.append({i, j});
        pattern += word ? QStringLiteral("(.+?)") : QStringLiteral("(.*?)");
        i = j;
    }
    pattern += QStringLiteral("$");
    const QRegularExpression re(pattern, QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = re.match(foldedReading);
    if (!m.hasMatch()) return proportional(text, reading.size());

    QList<int> ends(text.size(), 0);
    qsizetype at = 0;  // reading typed once the text so far is
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (run < runs.size() && runs[run].from == i) {
            const qsizetype start = m.capturedStart(int(run) + 1);
            const qsizetype length = m.capturedLength(int(run) + 1);
            // Shared among its kanji, digits and letters; a sign ends with what is before it.
            qsizetype words = 0;
            for (qsizetype k = runs[run].from; k < runs[run].to; ++k)
                words += kindOf(text[k]) == Kind::Word ? 1 : 0;
            qsizetype word = 0;
            qsizetype end = start;
            for (qsizetype k = runs[run].from; k < runs[run].to; ++k) {
                if (kindOf(text[k]) == Kind::Word) {
                    ++word;
                    end = start + (length * word + words - 1) / words;
                }
                ends[k] = int(end);
            }
            at = start + length;
            i = runs[run].to;
            ++run;
            continue;
        }
        if (kindOf(text[i]) == Kind::Literal) ++at;
        ends[i] = int(at);
        ++i;
    }
    return ends;
}

Question sentenceQuestion(const QString& text, const QString& reading, InputMode mode) {
    Question q;
    q.shown = text;
    q.reading = reading;
    // Where each character of the reading ends in what is typed.
    QList<int> typedEnd;
    if (mode == InputMode::Kana) {
        for (qsizetype i = 0; i < reading.size(); ++i) {
            q.typed += kanaAsTyped(QStringView(reading).mid(i, 1));
            typedEnd << int(q.typed.size());
        }
    } else {
        q.typed = reading;
        for (qsizetype i = 0; i < reading.size(); ++i)
            typedEnd << int(i + 1);
    }
    q.readingEnds = typedEnd;
    for (const int end : readingEndsOfText(text, reading))
        q.typedEnds << (end == 0 ? 0 : typedEnd.at(end - 1));
    return q;
}
