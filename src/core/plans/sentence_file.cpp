#include "core/plans/sentence_file.h"

QString sentenceReadingProblem(QStringView, SentenceMode) { return {}; }

SentenceFile readSentenceContent(const QByteArray&, SentenceMode, const QString& fileName) {
    SentenceFile file;
    file.fileName = fileName;
    return file;
}

SentenceFile loadSentenceFile(const QString&, SentenceMode) { return {}; }

int sentenceFileNumber(const QString&) { return 0; }

QString sentenceNearMissReason(const QString&) { return {}; }

QStringList findSentenceFiles(const QStringList&) { return {}; }
