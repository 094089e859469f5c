#include "core/course/lesson_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/course/lesson_kana.h"
#include "core/keyboard/input_modes.h"
#include "core/keyboard/jis_keyboard.h"
#include "core/keyboard/key_tables.h"
#include "core/plans/question_file.h"
#include "core/plans/question_text.h"
#include "core/settings/platform.h"

namespace {

// The title is the note above the question line: longer ones would run off it.
constexpr int MaxTitleChars = 30;

// Full-width letters, digits and signs as a Japanese input method types them, and ¥
// for the yen key's backslash.
QChar halfWidth(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) return QChar(char16_t(u - 0xFEE0));
    if (u == 0x00A5 || u == 0xFFE5) return QLatin1Char('\\');
    return c;
}

QChar hiragana(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'ァ' && u <= u'ヶ' ? QChar(char16_t(u - (u'ァ' - u'ぁ'))) : c;
}

// The key a token names in the mode, as the record names keys; empty for none.
QString keyNamed(InputMode mode, QChar c) {
    switch (mode) {
        case InputMode::Alphanumeric: {
            const QString key(halfWidth(c).toUpper());
            for (const QString& k : AbcKeyTable())
                if (k == key) return key;
            return {};
        }
        case InputMode::Kana: {
            const QChar kana = hiragana(c);
            if (kana.unicode() < 0x3000) return {};
            return kanaStroke(kana).key ? QString(kana) : QString();
        }
        case InputMode::Romaji: {
            const QChar h = halfWidth(c);
            if (h.unicode() < 0x80 && h.isLetter()) return QString(h.toUpper());
            // The - key is only ever ー's.
            if (h == QLatin1Char('-')) return QStringLiteral("ー");
            const QChar kana = hiragana(c);
            if (lessonkana::namedOnly().contains(kana)) return QString(kana);
            return {};
        }
    }
    return {};
}

QString keysOfMode(InputMode mode) {
    switch (mode) {
        case InputMode::Alphanumeric: return QStringLiteral("A～Z、0～9、- ^ \\ @ : ; [ ] , . /");
        case InputMode::Kana: return QStringLiteral("かなのキー");
        case InputMode::Romaji: return QStringLiteral("A～Z と、ん ゃ ゅ ょ ぁ ぃ ぅ ぇ ぉ っ ー");
    }
    return {};
}

bool isSpace(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); }

QStringList tokens(QStringView text) {
    QStringList out;
    QString token;
    for (QChar c : text) {
        if (isSpace(c)) {
            if (!token.isEmpty()) out.append(token);
            token.clear();
        } else {
            token.append(c);
        }
    }
    if (!token.isEmpty()) out.append(token);
    return out;
}

QString trimmed(QStringView text) {
    qsizetype from = 0, to = text.size();
    while (from < to && (isSpace(text[from]) || text[from] == QLatin1Char('\t')))
        ++from;
    while (to > from && (isSpace(text[to - 1]) || text[to - 1] == QLatin1Char('\t')))
        --to;
    return text.mid(from, to - from).toString();
}

class Reader {
public:
    explicit Reader(InputMode mode) : mode_(mode) {}

    void line(int number, QStringView text) {
        text_ = text.toString();
        const QString whole = trimmed(text);
        if (whole.isEmpty() || whole.startsWith(QLatin1Char('#')) || whole.startsWith(QChar(u'＃'))) return;
        qsizetype split = whole.indexOf(QChar(u'：'));
        const qsizetype tab = whole.indexOf(QLatin1Char('\t'));
        if (split < 0 || (tab >= 0 && tab < split)) split = tab;
        if (split < 0)
            return bad(number,
                       QStringLiteral("「タイトル：キー」の形ではありません（「：」がありません）。"));
        Lesson lesson;
        lesson.line = number;
        lesson.title = trimmed(QStringView(whole).left(split));
        if (lesson.title.isEmpty()) return bad(number, QStringLiteral("タイトルがありません。"));
        if (lesson.title.size() > MaxTitleChars)
            return bad(number, QStringLiteral("タイトルが長すぎます（%1 文字まで）。").arg(MaxTitleChars));
        for (QChar c : lesson.title)
            if (c.category() == QChar::Other_Control)
                return bad(number, QStringLiteral("タイトルに使えない文字があります。"));

        for (const QString& token : tokens(QStringView(whole).mid(split + 1))) {
            if (token.size() != 1)
                return bad(number,
                           QStringLiteral("「%1」はキーひとつではありません（キーはスペースで区切ります）。")
                               .arg(token));
            const QString key = keyNamed(mode_, token.at(0));
            if (key.isEmpty())
                return bad(number, QStringLiteral("「%1」は%2のキーではありません（使えるのは %3）。")
                                       .arg(token, modeInfo(mode_).name, keysOfMode(mode_)));
            if (lesson.newKeys.contains(key))
                return bad(number, QStringLiteral("「%1」がこの行に二度あります。").arg(token));
            if (openedAt_.contains(key))
                return bad(number, QStringLiteral("「%1」は %2 行目ですでに出ています。")
                                       .arg(token)
                                       .arg(openedAt_.value(key)));
            lesson.newKeys.append(key);
        }
        lesson.review = lesson.newKeys.isEmpty();
        if (lesson.review && opened_.isEmpty())
            return bad(number, QStringLiteral("まだキーがひとつも出ていないので、ふくしゅうはできません。"));
        if (mode_ == InputMode::Romaji && !lesson.review && !romajiOpensKana(number, lesson)) return;
        for (const QString& key : lesson.newKeys) {
            openedAt_.insert(key, number);
            opened_.append(key);
        }
        file_.lessons.append(lesson);
    }

    LessonFile take() { return std::move(file_); }

private:
    void bad(int number, const QString& reason) { file_.problems.append({number, text_, reason}); }

    // A romaji lesson must open kana to ask, and each kana it names must be typed with
    // the letters open by then.
    bool romajiOpensKana(int number, const Lesson& lesson) {
        const QStringList keys = opened_ + lesson.newKeys;
        const QStringList now = lessonkana::askable(keys);
        for (const QString& key : lesson.newKeys) {
            if (!lessonkana::namedOnly().contains(key)) continue;
            const bool typed =
                std::any_of(now.cbegin(), now.cend(), [&](const QString& u) { return u.contains(key); });
            if (!typed) {
                bad(number, QStringLiteral("「%1」は、ここまでに出たキーではまだ打てません。").arg(key));
                return false;
            }
        }
        if (now.size() == kanaOpened_.size()) {
            bad(number, QStringLiteral("このレッスンのキーで、新しく打てるかながありません。"));
            return false;
        }
        kanaOpened_ = now;
        return true;
    }

    InputMode mode_;
    LessonFile file_;
    QStringList opened_;
    QHash<QString, int> openedAt_;
    QStringList kanaOpened_;  // romaji: what the lessons so far ask
    QString text_;            // the line being read
};

}  // namespace

QString lessonFileName(InputMode mode) {
    return QStringLiteral("lessons_") + modeInfo(mode).drillWord.toLower() + QStringLiteral(".txt");
}

bool isLessonFileName(const QString& fileName, InputMode* mode) {
    for (const InputModeInfo& m : inputModes()) {
        if (fileName != lessonFileName(m.mode)) continue;
        if (mode) *mode = m.mode;
        return true;
    }
    return false;
}

QString findLessonFile(InputMode mode, const QStringList& dirs) {
    const QString name = lessonFileName(mode);
    for (const QString& dir : dirs) {
        const QString path = dir.isEmpty() ? name : QDir(dir).filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

LessonFile parseLessons(InputMode mode, QStringView text) {
    Reader reader(mode);
    if (text.startsWith(QChar(0xFEFF))) text = text.mid(1);
    int number = 0;
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = from;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        if (end == text.size() && from == end) break;
        reader.line(++number, text.mid(from, end - from));
        if (end < text.size() && text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        from = end + 1;
    }
    LessonFile file = reader.take();
    if (file.lessons.isEmpty()) file.error = QStringLiteral("レッスンがひとつもありません。");
    return file;
}

LessonFile readLessonFile(InputMode mode, const QString& path) {
    LessonFile file;
    const QFileInfo info(path);
    const auto fail = [&](const QString& why) {
        file.path = path;
        file.error = why;
        return file;
    };
    // Anything but a regular file (a FIFO, a device) could block the reader for good.
    if (!info.exists()) return fail(QStringLiteral("ファイルがありません。"));
    if (!info.isFile()) return fail(QStringLiteral("ふつうのファイルではありません。"));
    const QString tooLarge =
        QStringLiteral("大きすぎます（レッスンのファイルは %1 MB まで）。").arg(MaxQuestionFileBytes >> 20);
    if (info.size() > MaxQuestionFileBytes) return fail(tooLarge);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.error() == QFileDevice::PermissionsError ? QStringLiteral("読む許可がありません。")
                                                                : QStringLiteral("開けません。"));
    const QByteArray bytes = in.read(MaxQuestionFileBytes + 1);
    if (in.error() != QFileDevice::NoError) return fail(QStringLiteral("読めません。"));
    if (bytes.size() > MaxQuestionFileBytes) return fail(tooLarge);
    // UTF-8 as shipped; a teacher's file saved as Shift-JIS reads as question files do.
    file = parseLessons(mode, decodeQuestionText(bytes));
    file.path = path;
    return file;
}

LessonFile loadLessons(InputMode mode) {
    const QString path = findLessonFile(mode, Platform::questionFolders());
    if (path.isEmpty()) {
        LessonFile file;
        file.error = QStringLiteral("レッスンのファイル（%1）が見つかりません。").arg(lessonFileName(mode));
        return file;
    }
    return readLessonFile(mode, path);
}

QStringList keysOpenedThrough(const QList<Lesson>& lessons, int index) {
    QStringList keys;
    for (int i = 0; i <= index && i < lessons.size(); ++i)
        keys += lessons.at(i).newKeys;
    return keys;
}
