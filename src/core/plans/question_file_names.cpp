// Which file names the drills read, and where they look for them.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/plans/question_file_names.h"

// Case-sensitive, and a leading zero does not match. The pattern lets two digits run up to 99, so
// the number is checked apart: kana30.txt gives "kana", kana31.txt gives an empty string.
QString questionFileMode(const QString& fileName) {
    static const QRegularExpression name(QStringLiteral("^(abc|kana)([1-9][0-9]?)\\.txt$"));
    const QRegularExpressionMatch m = name.match(fileName);
    if (!m.hasMatch() || m.captured(2).toInt() > 30) return {};
    return m.captured(1);
}

QString nearMissReason(const QString& fileName) {
    static const QRegularExpression name(QStringLiteral("^(abc|kana)\\s*([0-9]+)\\.txt$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = name.match(fileName);
    // A name that is read needs no advice, so it leaves here without a reason.
    if (!m.hasMatch() || !questionFileMode(fileName).isEmpty()) return {};
    const QString word = m.captured(1).toLower();
    const QString digits = m.captured(2);
    bool ok = false;
    // Leading zeros fall away, and a number too large for int clears ok. "Kana 07.TXT" gives kana
    // and 7, so kana7.txt is suggested.
    const int n = digits.toInt(&ok);
    const QString right = word + QString::number(n) + QStringLiteral(".txt");
    if (!ok || n < 1 || n > 30) return QStringLiteral("番号は 1 から 30 までです");
    return QStringLiteral("名前を %1 にすると読まれます").arg(right);
}

QStringList findQuestionFiles(const QString& modeWord, const QStringList& dirs) {
    const auto join = [](const QString& dir, const QString& name) {
        if (dir.isEmpty()) return name;
        if (dir.endsWith(u'/') || dir.endsWith(QDir::separator())) return dir + name;
        return dir + u'/' + name;
    };
    QStringList found;
    // Numbers run outside and folders inside, so the result is in number order. The break lets an
    // earlier folder hide the same name in a later one; a number found nowhere is skipped.
    for (int n = 1; n <= 30; ++n) {
        const QString name = modeWord + QString::number(n) + QStringLiteral(".txt");
        for (const QString& dir : dirs) {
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
