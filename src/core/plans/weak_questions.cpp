#include "core/plans/weak_questions.h"

#include <algorithm>
#include <utility>

#include "core/drill/random_source.h"
#include "core/keyboard/key_tables.h"
#include "core/plans/file_words.h"
#include "core/plans/weak_drill.h"
#include "core/romaji/romaji_table.h"
#include "core/romaji/romaji_word.h"

namespace {
// The romaji record names keys by letter; words are chosen by kana: those of the drills'
// table (voiced kana and ゃゅょ pairs by their own spellings, が with G and A) and ー,
// typed with one of the keys as the guide spells them, with or without those spellings.
QStringList kanaTypedWith(const QStringList& keys) {
    QStringList letters;
    for (const QString& key : keys)
        if (key.size() == 1) letters << key.toLower();
    QStringList kana;
    for (const QString& k : RomajiAllKana() + QStringList{QStringLiteral("ー")}) {
        const QString spelt =
            RomajiWord(k).spelling() + RomajiWord(k, RomajiTable::preferableSpellings()).spelling();
        if (std::any_of(letters.cbegin(), letters.cend(),
                        [&](const QString& l) { return spelt.contains(l); }))
            kana.append(k);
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
    const ChosenQuestionFile chosen = chooseQuestionFile(mode_);
    // With no file at all the words are built; a file that cannot serve is named, to be
    // mended, and the drill does not start.
    if (!chosen.problem.isEmpty() && !chosen.missing) {
        refusal.told = chosen.problem;
        return false;
    }
    questions_ = weakdrill::romajiWords(kanaTypedWith(focus_), chosen.kanaLines, randomBelow);
    if (questions_.isEmpty())
        refusal.told =
            QStringLiteral("「%1」のキーで打つことばがありません。").arg(focus_.join(QStringLiteral("・")));
    return !questions_.isEmpty();
}

Question WeakQuestions::question(int index) {
    const QString asked = questions_.value(index);
    return {asked, asked, !asksWords(mode_)};
}
