/*
 * Turns a text file into sentences to type, each with its reading, and finds the numbered files
 * that hold them. Loading checks the path and size, reads the bytes, decodes them and splits the
 * text into lines; takeLine() then makes each line a sentence or a reason for refusing it. Refused
 * lines are kept beside the good ones, so one bad line does not cost the whole file. A problem for
 * the file as a whole is set only when no sentence came out of it.
 */
#include "core/plans/sentence_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "core/plans/question_file.h"
#include "core/romaji/romaji_table.h"

namespace {

constexpr char16_t Replacement = 0xFFFD;
constexpr int LastFileNumber = 30;

// The tab is left out on purpose: it separates sentence and reading, so a line holding just a tab
// is not blank but is reported as having no sentence before the tab.
bool isSpace(QChar c) { return c == u' ' || c == u'\u3000'; }

// The result is a view into the caller's text, which must outlive it.
QStringView trimmed(QStringView s) {
    while (!s.isEmpty() && isSpace(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isSpace(s.back()))
        s.chop(1);
    return s;
}

bool isControl(char16_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// Tests single UTF-16 units, so a kanji stored as a surrogate pair is not recognised here and gets
// the general "cannot be used" reason instead.
bool isKanji(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           c == u'々' || c == u'〆';
}

bool isDigitOrLetter(char16_t c) {
    const bool fullWidth =
        (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
    return fullWidth || (c < 0x80 && QChar::isLetterOrNumber(c));
}

// The character at `at`, both halves of a pair when it is one.
QString characterAt(QStringView s, qsizetype at) {
    QString shown(s.at(at));
    if (s.at(at).isHighSurrogate() && at + 1 < s.size() && s.at(at + 1).isLowSurrogate())
        shown.append(s.at(at + 1));
    return shown;
}

// Where the first character of a reading lies that the mode cannot type, or -1.
qsizetype firstUntypable(QStringView reading, SentenceMode mode) {
    // The earlier of two positions wins: with a space at 2 and an unspellable character at 5 the
    // answer is 2. With no space, the search ends at reading.size() and badAt alone decides.
    if (mode == SentenceMode::Romaji) {
        qsizetype badAt = -1;
        RomajiTable::canSpell(reading, &badAt);
        // A space is passed over by the romaji reading like any other character.
        const qsizetype space = std::find_if(reading.cbegin(), reading.cend(), isSpace) - reading.cbegin();
        if (space < reading.size() && (badAt < 0 || space < badAt)) return space;
        return badAt;
    }
    // Each character is split into its typed form first, and every part needs a key: が is tested
    // as か and ゛. The index returned still counts in the reading as given, not in the split form.
    for (qsizetype i = 0; i < reading.size(); ++i) {
        for (QChar c : kanaAsTyped(reading.mid(i, 1)))
            if (kanaKeyFor(c).isNull()) return i;
    }
    return -1;
}

// Why a character cannot be typed, told as the line has it: after a tab as a reading,
// or as a line that is its own reading.
QString untypableReason(QStringView reading, qsizetype at, SentenceMode mode, bool ownReading) {
    const char16_t c = reading.at(at).unicode();
    const QString shown = characterAt(reading, at);
    // The same fault is worded for where it stands: 漢字「山」があります for a line that is its own reading,
    // 読みに漢字「山」があります after a tab.
    const QString where = ownReading ? QString() : QStringLiteral("読みに");
    if (isSpace(c))
        return ownReading
                   ? QStringLiteral("空白があります（空白のある文は、タブのあとに空白のない読みを書きます）")
                   : QStringLiteral("読みに空白があります");
    if (isControl(c))
        return where + QStringLiteral("制御文字（U+%1）があります").arg(unsigned(c), 4, 16, QLatin1Char('0'));
    if (isKanji(c))
        return where + QStringLiteral("漢字「%1」があります").arg(shown) +
               (ownReading ? QStringLiteral("（漢字のある文は、タブのあとに読みをかなで書きます）")
                           : QStringLiteral("（読みはかなで書きます）"));
    if (isDigitOrLetter(c))
        return where + QStringLiteral("数字か英字「%1」があります").arg(shown) +
               (ownReading ? QStringLiteral("（タブのあとに読みをかなで書きます：３月 → さんがつ）")
                           : QStringLiteral("（読みはかなで書きます：３月 → さんがつ）"));
    return where + QStringLiteral("使えない文字「%1」があります").arg(shown) +
           (mode == SentenceMode::Kana ? QStringLiteral("（カナ入力のキーにない文字です）")
                                       : QStringLiteral("（ローマ字で打てない文字です）"));
}

// A reading as the drill takes it: half-width katakana full-width, a combining or
// separate voicing mark joined to its kana where they make one (か゛ → が).
QString normalReading(QStringView written) { return RomajiTable::composed(kanaAsTyped(written)); }

// Expects a reading already put through normalReading(), so か゛ joined to が counts as one character
// towards the limit. Untypable characters are looked for before the length, so a reading with both
// faults is told about the character.
QString readingProblem(QStringView reading, SentenceMode mode, bool ownReading) {
    if (reading.isEmpty()) return QStringLiteral("読みが空です");
    const qsizetype bad = firstUntypable(reading, mode);
    if (bad >= 0) return untypableReason(reading, bad, mode, ownReading);
    if (reading.size() > MaxSentenceChars)
        return QStringLiteral("読みが %1 文字あります（読みは %2 文字まで）")
            .arg(reading.size())
            .arg(MaxSentenceChars);
    return {};
}

// One line of a file: a sentence, or why it is none. A blank line or a comment is
// neither; the caller passes over those.
struct LineOutcome {
    Sentence sentence;
    // Empty when the line gave a sentence; otherwise the sentence is left blank.
    QString reason;
};

// The checks run in order and the first that fails gives the reason. The replacement character
// comes first because the decoder puts it where bytes could not be read, and no later reason would
// explain that to the learner.
LineOutcome takeLine(QStringView line, SentenceMode mode) {
    if (line.contains(QChar(Replacement)))
        return {
            {},
            QStringLiteral("文字として読めないところがあります（Shift-JIS か UTF-8 で保存してください）")};
    const qsizetype tab = line.indexOf(u'\t');
    if (tab >= 0 && line.indexOf(u'\t', tab + 1) >= 0)
        return {{}, QStringLiteral("タブが 2 つ以上あります（文と読みの間に 1 つだけ入れます）")};
    // Spaces around the tab are dropped on both sides: "３月 ", a tab and " さんがつ" give the text ３月
    // and the reading さんがつ.
    const QStringView text = trimmed(tab < 0 ? line : line.left(tab));
    if (text.isEmpty()) return {{}, QStringLiteral("タブの前の文が空です")};
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isControl(text.at(i).unicode()))
            return {{},
                    QStringLiteral("制御文字（U+%1）があります")
                        .arg(unsigned(text.at(i).unicode()), 4, 16, QLatin1Char('0'))};
    if (text.size() > MaxSentenceChars)
        return {{},
                QStringLiteral("文が %1 文字あります（1 行の文は %2 文字まで）")
                    .arg(text.size())
                    .arg(MaxSentenceChars)};
    // Without a tab the sentence serves as its own reading, so it must be typable as it stands.
    const QStringView written = tab < 0 ? text : trimmed(line.mid(tab + 1));
    if (written.isEmpty()) return {{}, QStringLiteral("タブのあとの読みが空です")};
    const QString reading = normalReading(written);
    const QString reason = readingProblem(reading, mode, tab < 0);
    if (!reason.isEmpty()) return {{}, reason};
    // The text stays as written and only the reading is normalised. The 0 holds the place of the
    // line number, which readSentenceContent() fills in.
    return {{text.toString(), reading, 0}, {}};
}

// Spaces before the mark do not matter: "  # memo" is a comment too. A sentence therefore cannot
// begin with # or ＃.
bool passedOver(QStringView line) {
    const QStringView t = trimmed(line);
    return t.isEmpty() || t.front() == u'#' || t.front() == u'＃';
}

QString fileProblem(const QString& fileName, const QString& what) {
    return fileName + QStringLiteral("：") + what;
}

}  // namespace

// Normalises as takeLine() does but does not trim, and words its reasons as for a reading after a
// tab.
QString sentenceReadingProblem(QStringView reading, SentenceMode mode) {
    return readingProblem(normalReading(reading), mode, false);
}

SentenceFile readSentenceContent(const QByteArray& content, SentenceMode mode, const QString& fileName) {
    SentenceFile file;
    file.fileName = fileName;
    const QString text = decodeQuestionText(content, &file.encoding);
    int number = 0;
    bool anyLine = false;
    const auto take = [&](QStringView line) {
        ++number;
        anyLine = true;
        if (passedOver(line)) return;
        LineOutcome o = takeLine(line, mode);
        if (o.reason.isEmpty()) {
            o.sentence.line = number;
            file.sentences.append(std::move(o.sentence));
        } else {
            file.problems.append({number, line.toString(), o.reason});
        }
    };
    // CR and LF are never part of a character in either encoding.
    const QChar* const begin = text.constData();
    const QChar* const stop = begin + text.size();
    const QChar* start = begin;
    for (const QChar* p = begin; p < stop; ++p) {
        if (*p != u'\r' && *p != u'\n') continue;
        take(QStringView(start, p));
        // CR LF is one line end. Without this step the LF would close an empty line of its own and
        // put later line numbers out.
        if (*p == u'\r' && p + 1 < stop && p[1] == u'\n') ++p;
        start = p + 1;
    }
    // The last line may lack a line end; when it has one, start equals stop and no empty line is
    // added.
    if (start < stop) take(QStringView(start, stop));

    // Three ways to have no sentence: no line at all, at least one refused line, whose first
    // reason is then quoted with its number, or nothing but blank lines and comments. With even
    // one sentence the problem stays empty and the refused lines are found in problems.
    if (!anyLine)
        file.problem = fileProblem(fileName, QStringLiteral("空のファイルです"));
    else if (file.sentences.isEmpty() && !file.problems.isEmpty())
        file.problem = QStringLiteral("%1 の %2 行目：%3")
                           .arg(fileName)
                           .arg(file.problems.front().line)
                           .arg(file.problems.front().reason);
    else if (file.sentences.isEmpty())
        file.problem = fileProblem(fileName, QStringLiteral("文がありません"));
    return file;
}

SentenceFile loadSentenceFile(const QString& path, SentenceMode mode) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    SentenceFile file;
    file.fileName = name;
    // Anything but a regular file (a FIFO, a device) could block the reader for good.
    if (!info.exists()) {
        file.problem = fileProblem(name, QStringLiteral("ファイルがありません"));
        return file;
    }
    if (!info.isFile()) {
        file.problem = fileProblem(name, QStringLiteral("ふつうのファイルではありません"));
        return file;
    }
    // The shift turns bytes into whole megabytes: 1048576 >> 20 is 1.
    const QString tooLarge =
        QStringLiteral("大きすぎます（文章のファイルは %1 MB まで）").arg(MaxQuestionFileBytes >> 20);
    if (info.size() > MaxQuestionFileBytes) {
        file.problem = fileProblem(name, tooLarge);
        return file;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        file.problem = fileProblem(name, f.error() == QFileDevice::PermissionsError
                                             ? QStringLiteral("読む許可がありません")
                                             : QStringLiteral("開けません"));
        return file;
    }
    // The size can grow after it was looked at; never read past the bound.
    const QByteArray content = f.read(MaxQuestionFileBytes + 1);
    // A failed read can still hand back bytes, so the error is checked before the content is used.
    if (f.error() != QFileDevice::NoError) {
        file.problem = fileProblem(name, QStringLiteral("読めません"));
        return file;
    }
    // One byte more than the limit was asked for, so a file of exactly the limit passes and a
    // longer one shows itself here.
    if (content.size() > MaxQuestionFileBytes) {
        file.problem = fileProblem(name, tooLarge);
        return file;
    }
    return readSentenceContent(content, mode, name);
}

int sentenceFileNumber(const QString& fileName) {
    static const QRegularExpression name(QStringLiteral("^bunsho([1-9][0-9]?)\\.txt$"));
    const QRegularExpressionMatch m = name.match(fileName);
    if (!m.hasMatch()) return 0;
    const int n = m.captured(1).toInt();
    return n <= LastFileNumber ? n : 0;
}

QString sentenceNearMissReason(const QString& fileName) {
    // bunshou is how many would spell 文章 in romaji.
    static const QRegularExpression name(QStringLiteral("^bunshou?\\s*([0-9]+)\\.txt$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = name.match(fileName);
    // Names that are read leave here; what remains differs in case, spaces, leading zeros, the
    // extra u or the range. "Bunshou 07.txt" is told to become bunsho7.txt.
    if (!m.hasMatch() || sentenceFileNumber(fileName) > 0) return {};
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    if (!ok || n < 1 || n > LastFileNumber) return QStringLiteral("番号は 1 から 30 までです");
    return QStringLiteral("名前を bunsho%1.txt にすると読まれます").arg(n);
}

QStringList findSentenceFiles(const QStringList& dirs) {
    QStringList found;
    for (int n = 1; n <= LastFileNumber; ++n) {
        const QString name = QStringLiteral("bunsho%1.txt").arg(n);
        for (const QString& dir : dirs) {
            // An empty folder gives the bare name, which is looked up in the current folder.
            const QString path = dir.isEmpty() ? name : QDir(dir).filePath(name);
            // A folder of that name cannot be read as a sentence file.
            if (QFileInfo(path).isFile()) {
                found.append(path);
                break;
            }
        }
    }
    return found;
}
