#pragma once
#include <QStringList>

#include "core/drill/question_source.h"

// One of the question files of a kind ("abc" or "kana"), taken at random from the folders
// the program reads; its lines as typed, or the reason it cannot be used, naming the file.
struct ChosenQuestionFile {
    QStringList keyLines;   // the keys of each line
    QStringList kanaLines;  // kana files: each line as typed (が split), parallel to keyLines
    QString problem;        // empty when the file can be used
};
ChosenQuestionFile chooseQuestionFile(const QString& kind);

// A question file's words: one file per drill, a word at random for each question.
class FileWords : public QuestionSource {
public:
    // `kind` is "abc" or "kana"; kana words are asked as typed.
    FileWords(QString kind, int count);
    bool prepare(Refusal& refusal) override;
    int count() const override { return count_; }
    Question question(int index) override;

private:
    QString kind_;
    int count_;
    QStringList words_;
};
