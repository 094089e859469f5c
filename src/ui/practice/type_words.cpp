#include "ui/practice/type_unit.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include "ui/shell/message_boxes.h"
#include "core/drill/question_file.h"
#include "core/drill/random_source.h"
#include "core/settings/platform.h"

// The word drills of the two upper levels: one question file per drill, a random word
// each time.

namespace {

QStringList characters(const QString& text)
{
    QStringList out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(QString(c));
    return out;
}

}  // namespace

bool TTypeForm::LoadQuestionFile(const QString& modeWord)
{
    const QStringList candidates = findQuestionFiles(modeWord, Platform::questionFolders());
    if (candidates.isEmpty()) {
        boxes().information(this, QStringLiteral("問題ファイルが見つかりません。"));
        CancelDrillStart();
        return false;
    }

    const QString chosen = candidates.at(ProgramRandom::below(static_cast<int>(candidates.size())));
    KeyLines.clear();
    KanaLines.clear();

    // A file we cannot read gets the same answer as one without questions: the
    // learner can do nothing else about either.
    QFile file(chosen);
    QByteArray content;
    bool readable = file.open(QIODevice::ReadOnly);
    if (readable) {
        content = file.readAll();
        readable = file.error() == QFileDevice::NoError;
    }
    QuestionList questions;
    if (readable)
        questions = parseQuestionFile(content, modeWord);

    if (!readable || !questions.hadAnyLine || questions.keyLines.isEmpty()) {
        boxes().information(this, QStringLiteral("問題ファイルが正常ではありません。"));
        CancelDrillStart();
        return false;
    }

    KeyLines = questions.keyLines;
    KanaLines = questions.kanaLines;
    return true;
}

void TTypeForm::PickNextWord()
{
    const bool roma = isRoma();
    if (KeyLines.isEmpty() || (!roma && KanaLines.size() != KeyLines.size())) {
        // Leave nothing behind that could be taken for the keys of a word.
        PendingKeys.clear();
        PendingKana.clear();
        boxes().information(this, QStringLiteral("練習が続けられません。"));
        return;
    }

    const int k = ProgramRandom::below(static_cast<int>(KeyLines.size()));
    ShowOnQuestionLine(roma ? KeyLines.at(k) : KanaLines.at(k));
    PendingKeys = characters(KeyLines.at(k));
    if (!roma)
        PendingKana = characters(KanaLines.at(k));
}

void TTypeForm::CancelDrillStart()
{
    HideFingerHints();
    AnswerCount = 0;
    TickCount = 0;
    TypeTimer->stop();
    ResetToIdle();
}
