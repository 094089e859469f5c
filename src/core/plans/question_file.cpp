/*
 * Turns the bytes of a question file into lists of typed lines, or into a Japanese text saying why
 * it cannot be used. loadQuestionFile guards the file system side, then checkQuestionContent hands
 * the bytes to a Pass, which decodes them, cuts them into lines and puts each through takeLine.
 * Kana lines go through two tables made from the keyboard on first use: one splits a character
 * into what is typed, the other finds the key. The typed table reads the key table, so a plain
 * kana with no key on the keyboard is refused as a bad character.
 */
#include "core/plans/question_file.h"

#include "core/keyboard/jis_keyboard.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <string_view>
#include <iconv.h>

namespace {

constexpr char16_t Replacement = 0xFFFD;
// Counted after voiced kana are split, and also the size of takeLine's buffers. The message in
// reasonFor writes 16 out, so a new limit has to go there too.
constexpr int MaxLineChars = 16;

const QString& smallKana() {
    static const QString list = QStringLiteral("ぁぃぅぇぉゃゅょっァィゥェォャュョッ");
    return list;
}

// Every kana of the table lies in U+3000..U+30FF: flat arrays are enough.
constexpr char16_t KanaBlock = 0x3000;
constexpr std::size_t BlockSize = 0x100;

struct KanaKeyEntry {
    char16_t key = 0;
    bool shift = false;
};
using ConversionTable = std::array<KanaKeyEntry, BlockSize>;

// Read off the keyboard table once: which key types each kana, and with Shift or not.
const ConversionTable& conversionTable() {
    static const ConversionTable table = [] {
        ConversionTable t{};
        for (std::size_t i = 0; i < BlockSize; ++i) {
            const KanaStroke stroke = kanaStroke(QChar(char16_t(KanaBlock + i)));
            if (!stroke.key || !stroke.key->alphanumeric) continue;
            // Key characters are written as the key types them without Shift: "z", not "Z".
            t[i].key = QChar(stroke.key->alphanumeric).toLower().unicode();
            t[i].shift = stroke.shift;
        }
        return t;
    }();
    return table;
}

char16_t keyOf(char16_t kana) {
    // Below U+3000 the unsigned subtraction wraps to a huge number, so the one comparison rejects
    // both sides: 'A' (0x41) and 0x3100 alike fail it.
    const unsigned index = unsigned(kana) - KanaBlock;
    return index < BlockSize ? conversionTable()[index].key : u'\0';
}

// A character of a kana line as it is typed: one or two characters of the table.
struct TypedForm {
    char16_t first = 0;
    char16_t second = 0;
};
using TypedTable = std::array<TypedForm, BlockSize>;

const TypedTable& typedTable() {
    static const TypedTable table = [] {
        TypedTable t{};
        // A character with a key of its own is typed as itself; first left at 0 means it cannot
        // stand in a kana line.
        for (std::size_t i = 0; i < BlockSize; ++i)
            if (conversionTable()[i].key) t[i].first = char16_t(KanaBlock + i);
        // Runs after the loop above, so its entries replace what that put there. が (U+304C) fills
        // index 0x4C with か and ゛, and 0xAC, which is ガ, with カ and ゛. The two strings must pair
        // up character by character.
        const auto split = [&t](const char16_t* composed, const char16_t* plain, char16_t mark) {
            for (; *composed; ++composed, ++plain) {
                t[*composed - KanaBlock] = {*plain, mark};
                // The katakana lie 0x60 above their hiragana.
                t[*composed + 0x60 - KanaBlock] = {char16_t(*plain + 0x60), mark};
            }
        };
        split(u"がぎぐげござじずぜぞだぢづでどばびぶべぼゔ", u"かきくけこさしすせそたちつてとはひふへほう",
              u'゛');
        split(u"ぱぴぷぺぽ", u"はひふへほ", u'゜');
        t[0x3099 - KanaBlock] = {u'゛', 0};  // combining marks, as some editors save them
        t[0x309A - KanaBlock] = {u'゜', 0};
        return t;
    }();
    return table;
}

// U+FF61..U+FF9F, the half-width katakana and signs, in their full-width forms.
constexpr char16_t HalfWidthFirst = 0xFF61;
// The order is that of the code points, since typedFormOf uses the offset as the index: ｱ (U+FF71)
// is offset 16, the ア here. Half-width ｶﾞ is two characters and so comes out as カ゛, the same as ガ.
constexpr std::u16string_view HalfWidthForms =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    u"ヤユヨラリルレロワン゛゜";

TypedForm typedFormOf(char16_t c) {
    const unsigned index = unsigned(c) - KanaBlock;
    if (index < BlockSize) return typedTable()[index];
    const unsigned half = unsigned(c) - HalfWidthFirst;
    if (half < HalfWidthForms.size()) return typedTable()[HalfWidthForms[half] - KanaBlock];
    return {};
}

enum class Fault { None, Empty, TooLong, BadChar };

struct LineOutcome {
    Fault fault = Fault::None;
    qsizetype badAt = 0;   // BadChar: where in the line
    qsizetype length = 0;  // TooLong: characters as typed
    bool split = false;    // TooLong: a voiced kana counted as two
};

// One line as the reader sees it; adds it to the list when it is a question.
LineOutcome takeLine(QStringView line, bool kana, QuestionList& result) {
    // A fault leaves the result untouched: nothing is appended until the whole line has passed.
    if (line.isEmpty()) return {Fault::Empty};
    if (!kana) {
        // Characters are judged before the length, so a long line with a space in it is reported
        // for the space.
        const auto bad = std::find_if_not(line.cbegin(), line.cend(), isAbcLineChar);
        if (bad != line.cend()) return {Fault::BadChar, bad - line.cbegin()};
        if (line.size() > MaxLineChars) return {Fault::TooLong, 0, line.size()};
        result.keyLines.append(line.toString());
        return {};
    }
    char16_t shown[MaxLineChars];
    char16_t keys[MaxLineChars];
    qsizetype n = 0;
    bool split = false;
    // n goes on counting past the buffers without writing, so the message can give the true
    // length: nine が make 18. The lists are appended to only after n is known to fit.
    const auto put = [&](char16_t c) {
        if (n < MaxLineChars) {
            shown[n] = c;
            keys[n] = keyOf(c);
        }
        ++n;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const TypedForm f = typedFormOf(line.at(i).unicode());
        if (!f.first) return {Fault::BadChar, i};
        put(f.first);
        if (f.second) {
            put(f.second);
            split = true;
        }
    }
    if (n > MaxLineChars) return {Fault::TooLong, 0, n, split};
    // QString copies from the stack buffers here. Both lists grow together, which keeps a kana
    // line and its keys at the same index.
    result.keyLines.append(QString(reinterpret_cast<const QChar*>(keys), n));
    result.kanaLines.append(QString(reinterpret_cast<const QChar*>(shown), n));
    return {};
}

QString describeBadChar(QStringView line, qsizetype at, bool kana) {
    const char16_t c = line.at(at).unicode();
    switch (c) {
        case u' ': return QStringLiteral("空白があります");
        case 0x3000: return QStringLiteral("全角の空白があります");
        case u'\t': return QStringLiteral("タブがあります");
        case Replacement:
            return QStringLiteral(
                "文字として読めないところがあります（Shift-JIS か UTF-8 で保存してください）");
        default: break;
    }
    if (c < 0x20 || c == 0x7F)
        return QStringLiteral("制御文字（U+%1）があります").arg(unsigned(c), 4, 16, QLatin1Char('0'));
    QString shown = QString(QChar(c));
    // takeLine stops at the first half of a surrogate pair, so its partner is added to show the
    // whole character.
    if (QChar::isHighSurrogate(c) && at + 1 < line.size() && line.at(at + 1).isLowSurrogate())
        shown.append(line.at(at + 1));
    QString text = QStringLiteral("使えない文字「%1」があります").arg(shown);
    if (!kana && c >= 0xFF01 && c <= 0xFF5E)
        text += QStringLiteral("（英数は半角で書きます）");
    else if (kana && c >= 0x4E00 && c <= 0x9FFF)
        text += QStringLiteral("（漢字は使えません。かなで書きます）");
    else if (kana && c < 0x80 && QChar::isLetterOrNumber(c))
        text += QStringLiteral("（英数は abc のファイルに書きます）");
    else if (!kana && ((c >= 0x3040 && c <= 0x30FF) || (c >= 0xFF61 && c <= 0xFF9F)))
        text += QStringLiteral("（かなは kana のファイルに書きます）");
    return text;
}

QString reasonFor(const LineOutcome& o, QStringView line, bool kana) {
    switch (o.fault) {
        case Fault::None: return {};
        case Fault::Empty: return QStringLiteral("空の行です");
        case Fault::TooLong:
            return QStringLiteral("%1 文字あります（1 行は 16 文字まで%2）")
                .arg(o.length)
                .arg(o.split ? QStringLiteral("。か゛ のように濁点も 1 文字に数えます") : QString());
        case Fault::BadChar: return describeBadChar(line, o.badAt, kana);
    }
    return {};
}

// The reader's one pass over the text; per-line verdicts only when asked for.
struct Pass {
    bool kana = false;
    bool eachLine = false;
    QuestionList result;
    QList<QuestionLineVerdict> verdicts;
    // Empty lines count too. The first line is 1, which leaves 0 in firstFaultLine free to mean
    // that no fault was found.
    int lineNumber = 0;
    int firstFaultLine = 0;  // first line that is neither used nor empty
    QString firstFault;

    void line(QStringView text) {
        ++lineNumber;
        const LineOutcome o = takeLine(text, kana, result);
        if (o.fault == Fault::None) {
            if (eachLine) verdicts.append({lineNumber, text.toString(), {}});
            return;
        }
        // Without verdicts only the first real fault is ever shown, so later ones skip the
        // building of their text.
        if (!eachLine && (firstFaultLine || o.fault == Fault::Empty)) return;
        const QString reason = reasonFor(o, text, kana);
        if (eachLine) verdicts.append({lineNumber, text.toString(), reason});
        if (!firstFaultLine && o.fault != Fault::Empty) {
            firstFaultLine = lineNumber;
            firstFault = reason;
        }
    }

    void run(const QByteArray& content, QuestionEncoding* encoding) {
        // CR and LF are never part of a character in either encoding, so splitting
        // the decoded text gives the lines of splitQuestionLines.
        const QString text = decodeQuestionText(content, encoding);
        const QChar* const begin = text.constData();
        const QChar* const stop = begin + text.size();
        const QChar* start = begin;
        for (const QChar* p = begin; p < stop; ++p) {
            if (*p != u'\r' && *p != u'\n') continue;
            line(QStringView(start, p));
            // CR LF counts as one end of line: a, CR LF, CR LF, b gives a, an empty line and b. A
            // lone CR or LF ends a line as well.
            if (*p == u'\r' && p + 1 < stop && p[1] == u'\n') ++p;
            start = p + 1;
        }
        // Text after the last line end is still a line, but a closing line end adds no empty one:
        // a followed by LF is one line, and empty content is none.
        if (start < stop) line(QStringView(start, stop));
    }
};

// Any other word, a misspelt one included, is read by the abc rules.
bool isKanaMode(const QString& modeWord) { return modeWord == QLatin1String("kana"); }

QString fileProblem(const QString& fileName, const QString& what) {
    return fileName + QStringLiteral("：") + what;
}

}  // namespace

QChar kanaKeyFor(QChar kana) {
    const char16_t key = keyOf(kana.unicode());
    return key == u'\0' ? QChar() : QChar(key);
}

bool needsShift(const QString& kana) {
    if (kana.size() != 1) return false;
    const unsigned index = unsigned(kana.at(0).unicode()) - KanaBlock;
    return index < BlockSize && conversionTable()[index].shift;
}

bool kanaOnYenKey(QChar kana) { return kana == u'ー'; }

bool isSmallKana(const QString& kana) { return kana.size() == 1 && smallKana().contains(kana.at(0)); }

const QString& SmallKanaList() { return smallKana(); }

// The space is left out, so a line of two words is refused.
bool isAbcLineChar(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) return true;
    return QStringView(u"-^\\@:;[],./").contains(c);
}

// Shares takeLine's splitting but refuses nothing: a character with no typed form is kept as it
// is. がA becomes か゛A, so the result can be longer than the line.
QString kanaAsTyped(QStringView line) {
    QString out;
    out.reserve(line.size());
    for (QChar c : line) {
        const TypedForm f = typedFormOf(c.unicode());
        if (!f.first) {
            out.append(c);
            continue;
        }
        out.append(QChar(f.first));
        if (f.second) out.append(QChar(f.second));
    }
    return out;
}

QuestionList parseQuestionFile(const QByteArray& content, const QString& modeWord) {
    Pass pass;
    pass.kana = isKanaMode(modeWord);
    pass.run(content, nullptr);
    pass.result.hadAnyLine = pass.lineNumber > 0;
    return std::move(pass.result);
}

QuestionFileCheck checkQuestionContent(const QByteArray& content, const QString& modeWord,
                                       const QString& fileName, bool eachLine) {
    Pass pass;
    pass.kana = isKanaMode(modeWord);
    pass.eachLine = eachLine;
    QuestionFileCheck check;
    check.fileName = fileName;
    pass.run(content, &check.encoding);
    pass.result.hadAnyLine = pass.lineNumber > 0;
    // One usable line is enough: faults elsewhere set no problem, though eachLine still lists
    // them. With none, the first real fault is named; a file of blank lines has no such fault and
    // gets the last message.
    if (pass.lineNumber == 0)
        check.problem = fileProblem(fileName, QStringLiteral("空のファイルです"));
    else if (pass.result.keyLines.isEmpty() && pass.firstFaultLine)
        check.problem =
            QStringLiteral("%1 の %2 行目：%3").arg(fileName).arg(pass.firstFaultLine).arg(pass.firstFault);
    else if (pass.result.keyLines.isEmpty())
        check.problem = fileProblem(fileName, QStringLiteral("使える行がありません"));
    check.questions = std::move(pass.result);
    check.lines = std::move(pass.verdicts);
    return check;
}

QuestionFileCheck loadQuestionFile(const QString& path, const QString& modeWord, bool eachLine) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    QuestionFileCheck check;
    check.fileName = name;
    // Anything but a regular file (a FIFO, a device) could block the reader for good.
    if (!info.exists()) {
        check.problem = fileProblem(name, QStringLiteral("ファイルがありません"));
        return check;
    }
    if (!info.isFile()) {
        check.problem = fileProblem(name, QStringLiteral("ふつうのファイルではありません"));
        return check;
    }
    const QString tooLarge =
        QStringLiteral("大きすぎます（問題ファイルは %1 MB まで）").arg(MaxQuestionFileBytes >> 20);
    if (info.size() > MaxQuestionFileBytes) {
        check.problem = fileProblem(name, tooLarge);
        return check;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        check.problem = fileProblem(name, file.error() == QFileDevice::PermissionsError
                                              ? QStringLiteral("読む許可がありません")
                                              : QStringLiteral("開けません"));
        return check;
    }
    // The size can grow after it was looked at; never read past the bound.
    const QByteArray content = file.read(MaxQuestionFileBytes + 1);
    // read gives an empty array on failure as well, so without this test a failed read could pass
    // for an empty file.
    if (file.error() != QFileDevice::NoError) {
        check.problem = fileProblem(name, QStringLiteral("読めません"));
        return check;
    }
    // The one byte asked for beyond the limit shows the overrun: a file of exactly the limit
    // passes, one more byte does not.
    if (content.size() > MaxQuestionFileBytes) {
        check.problem = fileProblem(name, tooLarge);
        return check;
    }
    return checkQuestionContent(content, modeWord, name, eachLine);
}
