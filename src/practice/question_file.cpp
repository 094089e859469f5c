#include "practice/question_file.h"
// TODO
QString decodeCp932(const QByteArray& b) { return QString::fromLatin1(b); }
QList<QByteArray> splitQuestionLines(const QByteArray&) { return {}; }
QChar kanaKeyFor(QChar) { return {}; }
bool isSmallKana(const QString&) { return false; }
bool isAbcLineChar(QChar) { return false; }
QuestionList parseQuestionFile(const QByteArray&, const QString&) { return {}; }
QStringList findQuestionFiles(const QString&, const QString&, const QString&) { return {}; }
