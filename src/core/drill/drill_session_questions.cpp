/*
 * Chooses what a drill asks and puts it on the question line. Single-key drills take one table or
 * list entry at a time, while word drills load one question file and then draw words from it. A
 * weak drill prepares its questions as a list up front and walks it with answerCount_. Showing a
 * question goes with armHint(), so that the key's waiting time and the automatic hint count from
 * its appearing.
 */
#include "core/drill/drill_session.h"

#include <QDir>
#include <QTimer>

#include "core/plans/question_file.h"
#include "core/drill/random_source.h"
#include "core/plans/weak_drill.h"
#include "core/keyboard/key_tables.h"
#include "core/romaji/romaji_table.h"
#include "core/settings/platform.h"

namespace {
// One entry per UTF-16 unit, in order: かな gives two strings.
QStringList characters(const QString& text) {
    QStringList out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(QString(c));
    return out;
}

// The romaji record names keys by letter; words are chosen by kana: the kana whose
// first spelling is typed with one of the keys.
QStringList kanaTypedWith(const QStringList& keys) {
    QStringList kana;
    for (const QString& k : RomajiBasicKana()) {
        const QString spelling = RomajiTable::spellings(k).value(0);
        // With keys K and A, a kana first spelled "ka" matches both but is added once, because of
        // the break. Names longer than one character are passed over, and a kana without a
        // spelling gives an empty string that matches nothing.
        for (const QString& key : keys)
            if (key.size() == 1 && spelling.contains(key.at(0).toLower())) {
                kana.append(k);
                break;
            }
    }
    return kana;
}

int randomBelow(int n) { return ProgramRandom::below(n); }
}  // namespace

// ---- にがて練習

void DrillSession::startWeakDrill(const QStringList& focus) {
    const Input input(*this);
    // Outside idle the call is dropped before weak_ or weakFocus_ change, so a drill under way
    // keeps its own.
    if (!waitingForStart()) return;
    weak_ = true;
    weakFocus_ = focus;
    startDrill();
}

bool DrillSession::singleKeys() const { return weak_ ? !isRomaji() : level_ <= 1; }

int DrillSession::wordsInDrill() const {
    return weak_ ? int(weakQuestions_.size()) : levelInfo(level_).wordsPerDrill;
}

// False when there is nothing to ask.
bool DrillSession::startWeakQuestions() {
    const Changed changed(*this);
    display_.note =
        QStringLiteral("にがて練習（") + weakFocus_.join(QStringLiteral("・")) + QStringLiteral("）");
    if (!isRomaji()) {
        weakQuestions_ = weakdrill::keyQuestions(weakFocus_, weakdrill::keyPool(display_.mode), randomBelow);
        display_.countText = QStringLiteral("/") + QString::number(weakQuestions_.size());
        nextWeakKey();
        return !weakQuestions_.isEmpty();
    }
    // A file that cannot be used was told of, and the session is idle again.
    if (!loadWords(QStringLiteral("kana"))) return true;
    // The focus letters are turned into kana to choose among the lines just loaded; the list must
    // be filled before pickNextWord() reads it.
    weakQuestions_ = weakdrill::romajiWords(kanaTypedWith(weakFocus_), kanaLines_, randomBelow);
    display_.countText = QStringLiteral("/") + QString::number(weakQuestions_.size());
    pickNextWord();
    return !pendingKeys_.isEmpty();
}

// The old target is cleared before the end is tested, so no earlier key is left to judge when the
// drill finishes. The count moves on as a question is taken: with 20 questions the last has index
// 19, the count becomes 20, and the next call finishes.
void DrillSession::nextWeakKey() {
    const Changed changed(*this);
    targetKana_.clear();
    targetKey_.clear();
    shiftNeeded_ = false;
    clearQuestionLine();
    if (answerCount_ >= weakQuestions_.size()) {
        finishDrill();
        return;
    }
    const QString asked = weakQuestions_.at(answerCount_++);
    targetKey_ = asked;
    if (display_.mode == InputMode::Kana) {
        // The question is a kana, but targetKey_ must be the key that types it; a kana not in the
        // table stays as its own key, with targetKana_ empty.
        for (const KanaKey& k : KanaKeyTable())
            if (k.kana == asked) {
                targetKey_ = k.key;
                targetKana_ = k.kana;
            }
    }
    display_.line[8].text = asked;
    armHint();
}

// ---- single-key drills: one question in slot 8 at a time

int DrillSession::nextSingleKey(InputMode mode, int questions, int tableSize) {
    targetKana_.clear();
    targetKey_.clear();
    shiftNeeded_ = false;
    clearQuestionLine();
    // Set before the caller's armHint(), which starts the hint timer only while Running.
    phase_ = Phase::Running;
    display_.countText = questionCount(0, mode);

    if (answerCount_ >= questions) {
        finishDrill();
        return -1;
    }
    switch (level_) {
        // The callers raise answerCount_ after this returns, so the first question gets index 0;
        // the table needs at least `questions` entries.
        case 0: return answerCount_;  // in order; the alphanumeric "/" (47th) only ever at random
        case 1: return ProgramRandom::below(tableSize);
        default: return -1;
    }
}

void DrillSession::nextAlphanumericKey() {
    const Changed changed(*this);
    const int index =
        nextSingleKey(InputMode::Alphanumeric, AbcQuestionCount, static_cast<int>(AbcKeyTable().size()));
    if (index < 0) return;
    targetKey_ = AbcKeyTable()[static_cast<std::size_t>(index)];
    ++answerCount_;
    display_.line[8].text = targetKey_;
    armHint();
}

void DrillSession::nextKanaKey() {
    const Changed changed(*this);
    const int index =
        nextSingleKey(InputMode::Kana, KanaQuestionCount, static_cast<int>(KanaKeyTable().size()));
    if (index < 0) return;
    const KanaKey& pair = KanaKeyTable()[static_cast<std::size_t>(index)];
    targetKey_ = pair.key;
    targetKana_ = pair.kana;
    ++answerCount_;
    display_.line[8].text = pair.kana;
    armHint();
}

void DrillSession::nextRomajiKana() {
    const Changed changed(*this);
    const QStringList& table = level_ == 0 ? RomajiBasicKana() : RomajiAllKana();
    const int index = nextSingleKey(InputMode::Romaji, RomajiQuestionCount, static_cast<int>(table.size()));
    if (index < 0) return;
    ++answerCount_;
    showOnQuestionLine(table.at(index));
    startRomajiWord(table.at(index));
    armHint();
}

// ---- word drills: one question file per drill, a random word each time

bool DrillSession::loadWords(const QString& modeWord) {
    const QStringList candidates = findQuestionFiles(modeWord, Platform::questionFolders());
    if (candidates.isEmpty()) {
        tell(QStringLiteral("問題ファイルが見つかりません。"));
        cancelDrillStart();
        return false;
    }

    const QString chosen = candidates.at(ProgramRandom::below(static_cast<int>(candidates.size())));
    // Emptied before loading, so a file that fails leaves no words of an earlier drill.
    keyLines_.clear();
    kanaLines_.clear();

    // The file is named with the first reason it cannot be used: the learner can
    // mend it, or ask someone to.
    const QuestionFileCheck loaded = loadQuestionFile(chosen, modeWord);
    if (!loaded.usable()) {
        tell(QStringLiteral("問題ファイルが正常ではありません。\n%1。").arg(loaded.problem));
        cancelDrillStart();
        return false;
    }
    const QuestionList& questions = loaded.questions;
    keyLines_ = questions.keyLines;
    kanaLines_ = questions.kanaLines;
    return true;
}

void DrillSession::pickNextWord() {
    const Changed changed(*this);
    if (weak_ && isRomaji()) {
        // The count is the index of the next word; past the end value() gives an empty string, and
        // then no hint is armed and no word started.
        const QString word = weakQuestions_.value(answerCount_);
        pendingKana_.clear();
        showOnQuestionLine(word);
        if (word.isEmpty()) return;
        armHint();
        startRomajiWord(word);
        return;
    }
    const bool roma = isAlphanumeric();
    // One index picks from both lists below, so they must be equally long; alphanumeric mode reads
    // only the key lines.
    if (keyLines_.isEmpty() || (!roma && kanaLines_.size() != keyLines_.size())) {
        // Leave nothing behind that could be taken for the keys of a word.
        pendingKeys_.clear();
        pendingKana_.clear();
        tell(QStringLiteral("練習が続けられません。"));
        return;
    }

    const int k = ProgramRandom::below(static_cast<int>(keyLines_.size()));
    showOnQuestionLine(roma ? keyLines_.at(k) : kanaLines_.at(k));
    armHint();
    pendingKeys_ = characters(keyLines_.at(k));
    if (isRomaji()) {
        pendingKana_.clear();
        startRomajiWord(kanaLines_.at(k));
    } else if (!roma) {
        pendingKana_ = characters(kanaLines_.at(k));
    }
}

// Used when loadWords() fails: the clock is stopped, the count goes to 0 and the session returns
// to idle, so callers need only return.
void DrillSession::cancelDrillStart() {
    const Changed changed(*this);
    hideFingerHints();
    answerCount_ = 0;
    clockTimer_->stop();
    resetToIdle();
}
