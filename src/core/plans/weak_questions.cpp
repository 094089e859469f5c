#include "core/plans/weak_questions.h"

#include <utility>

#include "core/drill/random_source.h"
#include "core/keyboard/input_modes.h"
#include "core/keyboard/key_tables.h"
#include "core/plans/file_words.h"
#include "core/plans/weak_drill.h"
#include "core/romaji/romaji_table.h"

namespace {
// The romaji record names keys by letter; words are chosen by kana: the kana whose
// first spelling is typed with one of the keys.
QStringList kanaTypedWith(const QStringList& keys) {
    QStringList kana;
    for (const QString& k : RomajiBasicKana()) {
        const QString spelling = RomajiTable::spellings(k).value(0);
        for (const QString& key : keys)
            if (key.size() == 1 && spelling.contains(key.at(0).toLower())) {
                kana.append(k);
                break;
            }
    }
    return kana;
}

int randomBelow(int n) { return ProgramRandom::below(n); }

// Kana spelt in romaji are words, whatever their length; other modes ask single keys.
bool asksWords(InputMode mode) { return mode == InputMode::Romaji; }
}  // namespace

WeakQuestions::WeakQuestions(InputMode mode, QStringList focus) : mode_(mode), focus_(std::move(focus)) {}

bool WeakQuestions::prepare(Refusal& refusal) {
    if (!asksWords(mode_)) {
        questions_ = weakdrill::keyQuestions(focus_, weakdrill::keyPool(mode_), randomBelow);
        return !questions_.isEmpty();
    }
    const ChosenQuestionFile chosen = chooseQuestionFile(modeInfo(mode_).questionFiles);
    if (!chosen.problem.isEmpty()) {
        // Told once; the drill stays at idle without more.
        refusal = {chosen.problem, false};
        return false;
    }
    questions_ = weakdrill::romajiWords(kanaTypedWith(focus_), chosen.kanaLines, randomBelow);
    return !questions_.isEmpty();
}

Question WeakQuestions::question(int index) {
    const QString asked = questions_.value(index);
    return {asked, asked, !asksWords(mode_)};
}
