/*
 * Prints the help, the version, or a line-by-line verdict on question and lesson files. A check
 * with paths sorts each one by its file name; without paths it looks for the files of each mode in
 * the program's folders, then for names that come near but are not read. Both ways use the same
 * two reporters, whose true or false is gathered into a status of 0 or 1. A failed file does not
 * stop the run: the later ones are still reported.
 */
#include "app/check_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <cstring>

#include "core/course/lesson_file.h"
#include "core/keyboard/input_modes.h"
#include "core/plans/file_words.h"
#include "core/plans/question_file.h"
#include "core/romaji/romaji_table.h"
#include "core/settings/platform.h"
#include "ui/info/info_dialog.h"

namespace {

constexpr int ShownChars = 40;

void say(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// A line of a file goes to a terminal: no control character may reach it.
QString printable(const QString& line) {
    QString out;
    for (QChar c : line.left(ShownChars)) {
        const char16_t u = c.unicode();
        // An escape character (0x1B) shows as U+FFFD and so starts no terminal sequence; a tab
        // (0x09) is replaced too, while 0xA0 is the first to pass again.
        out.append(u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) ? QChar(0xFFFD) : c);
    }
    // Tested on the whole line, not the cut one: 40 characters stand as they are, 41 show the
    // first 40 and the mark.
    if (line.size() > ShownChars) out.append(QStringLiteral("…"));
    return out;
}

// The mode a kind of file is written for: the first in the table that reads it.
QString modeName(const QString& modeWord) {
    for (const InputModeInfo& mode : inputModes())
        if (mode.questionFiles == modeWord) return mode.name;
    return modeWord;
}

// Prints the verdict of every line; true when the file has a question.
bool report(const QString& path, const QString& modeWord) {
    const QuestionFileCheck check = loadQuestionFile(path, modeWord, true);
    const QString where = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const bool read = !check.lines.isEmpty() || check.questions.hadAnyLine;
    // All three texts go in with one arg call, so a path that itself holds %2 is printed as it is
    // and not filled with the next value.
    say(QStringLiteral("%1（%2、%3）")
            .arg(where, modeName(modeWord),
                 read ? (check.encoding == QuestionEncoding::Utf8 ? QStringLiteral("UTF-8")
                                                                  : QStringLiteral("Shift-JIS"))
                      : QStringLiteral("読めません")));
    int unspelt = 0;
    int notInRomaji = 0;
    for (const QuestionLineVerdict& line : check.lines) {
        QString text = QStringLiteral("  %1 行目  ").arg(line.number, 3);
        if (line.used()) {
            text += QStringLiteral("○ ") + printable(line.text);
            // The romaji mode asks the same lines: a character no spelling covers is
            // passed over there, and a line left with nothing to type is not asked.
            const QString typed = kanaAsTyped(line.text);
            qsizetype badAt = -1;
            // badAt is a place in typed, not in line.text, so the character shown is cut from
            // typed too.
            if (modeWord == QLatin1String("kana") && !RomajiTable::canSpell(typed, &badAt)) {
                text +=
                    QStringLiteral("　…　ローマ字では「%1」が打てません").arg(printable(typed.mid(badAt, 1)));
                // The two counts end differently: a line that still has romaji keys only earns a
                // remark below, while lines with none can fail the whole file.
                if (hasRomajiKeys(typed)) {
                    ++unspelt;
                } else {
                    text += QStringLiteral("（この行はローマ字では出題しません）");
                    ++notInRomaji;
                }
            }
        } else {
            text += QStringLiteral("× ") + printable(line.text);
            text += (line.text.isEmpty() ? QString() : QStringLiteral("　…　")) + line.reason;
        }
        say(text);
    }
    if (!check.usable()) {
        say(QStringLiteral("  → 練習に使えません（%1）").arg(check.problem));
        return false;
    }
    say(QStringLiteral("  → %1 行のうち %2 行を出題します")
            .arg(check.lines.size())
            .arg(check.questions.keyLines.size()));
    if (unspelt > 0)
        say(QStringLiteral("  → ローマ字では %1 行に打てない文字があります（その文字はとばします）")
                .arg(unspelt));
    // The count moves only for kana, so a usable abc file passes here. With 10 lines to ask, 3
    // without romaji keys are mentioned and the file still passes; 10 of 10 fail it.
    if (notInRomaji == 0) return true;
    // A romaji drill that draws this file does not start: a file of no use there.
    if (notInRomaji == check.questions.keyLines.size()) {
        say(QStringLiteral("  → ローマ字の練習には使えません（ローマ字で打てる行がありません）"));
        return false;
    }
    say(QStringLiteral("  → ローマ字では %1 行に打てる文字がありません（その行は出題しません）")
            .arg(notInRomaji));
    return true;
}

// A course: each lesson line with ○ and its keys, or × and why it is left out. A line
// left out changes the course after it, so it fails the check.
bool reportLessons(const QString& path, InputMode mode) {
    const LessonFile file = readLessonFile(mode, path);
    const QString where = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    say(QStringLiteral("%1（%2のレッスン）").arg(where, modeInfo(mode).name));
    qsizetype bad = 0;
    for (const Lesson& lesson : file.lessons) {
        while (bad < file.problems.size() && file.problems[bad].line < lesson.line) {
            const LessonProblem& p = file.problems[bad++];
            say(QStringLiteral("  %1 行目  × %2　…　%3").arg(p.line, 3).arg(printable(p.text), p.reason));
        }
        say(QStringLiteral("  %1 行目  ○ %2：%3")
                .arg(lesson.line, 3)
                .arg(printable(lesson.title), lesson.review ? QStringLiteral("（ふくしゅう）")
                                                            : lesson.newKeys.join(QLatin1Char(' '))));
    }
    for (; bad < file.problems.size(); ++bad) {
        const LessonProblem& p = file.problems[bad];
        say(QStringLiteral("  %1 行目  × %2　…　%3").arg(p.line, 3).arg(printable(p.text), p.reason));
    }
    if (!file.usable()) {
        say(QStringLiteral("  → コースに使えません（%1）").arg(file.error));
        return false;
    }
    // The total is good lines plus bad ones: 12 lessons and 2 problems give 14 and 12. A line in
    // neither list is not counted.
    say(QStringLiteral("  → %1 行のうち %2 行をレッスンにします")
            .arg(file.lessons.size() + file.problems.size())
            .arg(file.lessons.size()));
    return file.problems.isEmpty();
}

// Names that look like question files but are never read, in the folders searched.
bool reportNearMisses(const QStringList& folders) {
    bool any = false;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // Links are resolved, so a folder reached by two names is listed once. The path is empty
        // for a folder that does not exist, which is passed over.
        const QString canonical = dir.canonicalPath();
        if (canonical.isEmpty() || seen.contains(canonical)) continue;
        seen.insert(canonical);
        // Hidden and System widen the listing to dot files and, on Unix, to broken links, which
        // Files alone leaves out.
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            const QString reason = nearMissReason(name);
            if (reason.isEmpty()) continue;
            say(QStringLiteral("%1 は読まれません：%2")
                    .arg(QDir::toNativeSeparators(dir.filePath(name)), reason));
            any = true;
        }
    }
    return any;
}

int checkGivenFiles(const QStringList& paths) {
    bool ok = true;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        InputMode lessonMode = InputMode::Alphanumeric;
        if (isLessonFileName(name, &lessonMode)) {
            // The report stands left of && so that it runs even when ok is already false; the
            // other way round, the first failure would silence the files after it.
            ok = reportLessons(path, lessonMode) && ok;
            continue;
        }
        QString mode = questionFileMode(name);
        if (mode.isEmpty()) {
            const QString reason = nearMissReason(name);
            if (reason.isEmpty()) {
                say(QStringLiteral("%1 "
                                   "は問題ファイルの名前ではありません（abc1.txt～abc30.txt、kana1."
                                   "txt～kana30.txt、lessons_abc.txt、lessons_kana.txt、lessons_romaji.txt）")
                        .arg(QDir::toNativeSeparators(path)));
                ok = false;
                continue;
            }
            say(QStringLiteral("%1 は読まれません：%2").arg(QDir::toNativeSeparators(path), reason));
            // The name alone fails the check, but the contents are still reported: as kana when
            // the name begins so, in capitals or not, otherwise as abc.
            ok = false;
            mode = name.startsWith(QLatin1String("kana"), Qt::CaseInsensitive) ? QStringLiteral("kana")
                                                                               : QStringLiteral("abc");
        }
        ok = report(path, mode) && ok;
    }
    return ok ? 0 : 1;
}

// Every file a drill could draw, where the drill looks for it.
int checkProgramFiles() {
    const QStringList folders = Platform::questionFolders();
    bool ok = true;
    // Romaji has no turn of its own here: report tests its spellings while it goes through the
    // kana files.
    for (const QString& mode : {QStringLiteral("abc"), QStringLiteral("kana")}) {
        const QStringList files = findQuestionFiles(mode, folders);
        if (files.isEmpty()) {
            say(QStringLiteral("%1の問題ファイル（%21.txt～%230.txt）が見つかりません。")
                    .arg(modeName(mode), mode));
            ok = false;
        }
        for (const QString& path : files)
            ok = report(path, mode) && ok;
    }
    for (const InputModeInfo& mode : inputModes()) {
        const QString path = findLessonFile(mode.mode, folders);
        if (path.isEmpty()) {
            say(QStringLiteral("%1のレッスンのファイル（%2）が見つかりません。")
                    .arg(mode.name, lessonFileName(mode.mode)));
            ok = false;
            continue;
        }
        ok = reportLessons(path, mode.mode) && ok;
    }
    // An empty entry means the current folder; its full path is put in, so that a message tells
    // where the name was found.
    QStringList looked;
    for (const QString& folder : folders)
        looked << (folder.isEmpty() ? QDir::currentPath() : folder);
    if (reportNearMisses(looked)) ok = false;
    return ok ? 0 : 1;
}

}  // namespace

// argc is tested first: with no argument argv[1] is null, which strcmp must not be given. Only the
// first argument counts, so --help after --check is taken as a file.
bool isTextCommand(int argc, char** argv) {
    return argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0);
}

// Anything but --version gets the help, so isTextCommand is to be asked first.
int runTextCommand(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        say(QStringLiteral("ピコラム ") + InfoDialog::versionText());
    } else {
        say(QStringLiteral(
            "ピコラム：キーボードにはじめてさわる人のための、タイピング練習です。\n"
            "\n"
            "使い方：\n"
            "  picoram\n"
            "      練習をはじめます（ウィンドウが開きます）。\n"
            "  picoram --check [ファイル…]\n"
            "      問題ファイルとレッスンのファイルを調べ、行ごとに、使うか（○）使わないか（×）を出します。\n"
            "      ファイルを書かないと、練習に使う問題ファイルをすべて調べます。\n"
            "  picoram --help\n"
            "      この説明を出します。\n"
            "  picoram --version\n"
            "      バージョンを出します。"));
    }
    std::fflush(stdout);
    return 0;
}

bool isCheckCommand(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], "--check") == 0; }

int runCheckCommand(int argc, char** argv) {
    // For the program's own folder only: no platform plugin, no display.
    QCoreApplication app(argc, argv);
    // Places 0 and 1 hold the program and --check, so the files begin at 2.
    QStringList paths;
    for (int i = 2; i < argc; ++i)
        paths.append(QFile::decodeName(argv[i]));
    const int status = paths.isEmpty() ? checkProgramFiles() : checkGivenFiles(paths);
    std::fflush(stdout);
    return status;
}
