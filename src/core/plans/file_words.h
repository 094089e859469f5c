#pragma once
#include <QStringList>
#include <QStringView>

#include "core/drill/question_source.h"
#include "core/keyboard/input_mode.h"

// One of the question files of a mode's kind, taken at random from the folders the
// program reads: its lines that can be asked in the mode, or the reason it cannot be
// used, naming the file.
struct ChosenQuestionFile {
    QStringList keyLines;   // the keys of each line
    QStringList kanaLines;  // kana files: each line as typed (が split), parallel to keyLines
    QString problem;        // empty when the file can be used
    bool missing = false;   // no file of the kind at all (problem says so)
};
ChosenQuestionFile chooseQuestionFile(InputMode mode);

// Whether a kana line leaves anything to type in romaji: ゛ on its own, which no
// spelling covers, does not, and such a line is never asked there.
bool hasRomajiKeys(QStringView kanaLine);

// A question file's words: one file per drill, a word at random for each question.
class FileWords : public QuestionSource {
public:
    // Alphanumeric words as written; kana words as typed, in the kana mode and in romaji.
    FileWords(InputMode mode, int count);
    bool prepare(Refusal& refusal) override;
    int count() const override { return count_; }
    Question question(int index) override;

private:
    InputMode mode_;
    int count_;
    QStringList words_;
};
