/*
 * Lists the drills on offer and builds the ones that can be run. The catalogue is made once from
 * the level, mode and sentence tables and then only read, so pointers to its entries stay valid.
 * Lookups by id, level or mode search it, and the small text and number helpers rest on those
 * lookups. Building a drill takes its entry from the catalogue and adds two factories, one for the
 * questions and one for the judge of keystrokes. Lessons have no entries: they are known by an id
 * prefix and a number.
 */
#include "core/plans/drill_catalogue.h"

#include <algorithm>
#include <vector>

#include "core/keyboard/input_modes.h"
#include "core/keyboard/key_tables.h"
#include "core/plans/alphanumeric_judge.h"
#include "core/plans/file_words.h"
#include "core/plans/kana_judge.h"
#include "core/plans/level_table.h"
#include "core/plans/ordered_keys.h"
#include "core/plans/random_keys.h"
#include "core/plans/romaji_judge.h"
#include "core/plans/sentence_questions.h"
#include "core/plans/weak_questions.h"
#include "core/romaji/romaji_table.h"

namespace {

struct LevelRow {
    const char* kind;  // One, OneRandom, Word30, Word60: the drill id is kind with the mode in it
    int questions[3];  // per mode, in the mode table's order
    int romajiTarget;
    const char16_t* romajiTargetText;
};

// The ids put the mode's word after the kind's first word: OneAbcRandom, WordKana30.
QString idOf(const char* kind, const InputModeInfo& mode) {
    // Kinds must begin with One or Word: the cut falls after 3 letters for the first and after 4
    // otherwise, so Word60 in kana joins Word, Kana and 60.
    const QString k = QString::fromLatin1(kind);
    const int split = k.startsWith(QLatin1String("One")) ? 3 : 4;
    return k.left(split) + mode.drillWord + k.mid(split);
}

// Each row fixes either a number of sentences or a number of seconds and leaves the other 0. A
// row's position is the lengthIndex callers pass, so reordering changes which drill an index
// means.
const std::vector<SentenceLength>& lengths() {
    static const std::vector<SentenceLength> all{
        {5, 0, QStringLiteral("5文")},   {10, 0, QStringLiteral("10文")}, {0, 60, QStringLiteral("1分")},
        {0, 180, QStringLiteral("3分")}, {0, 300, QStringLiteral("5分")},
    };
    return all;
}

// A counted length ends in its count, as in SentenceKana5; a timed one in whole minutes, as 180 /
// 60 gives SentenceRomaji3Min.
QString sentenceIdOf(const InputModeInfo& mode, const SentenceLength& length) {
    return QStringLiteral("Sentence") + mode.drillWord +
           (length.sentences > 0 ? QString::number(length.sentences)
                                 : QString::number(length.seconds / 60) + QStringLiteral("Min"));
}

// Sentences are typed by their reading: in カナ and ローマ字 only.
bool typesSentences(InputMode mode) { return mode == InputMode::Kana || mode == InputMode::Romaji; }

void addSentenceEntries(std::vector<DrillEntry>& out) {
    for (const InputModeInfo& mode : inputModes()) {
        if (!typesSentences(mode.mode)) continue;
        for (const SentenceLength& length : lengths()) {
            DrillEntry e;
            e.id = sentenceIdOf(mode, length);
            e.level = -1;
            e.mode = mode.mode;
            e.sentences = true;
            e.questions = length.sentences;
            e.timeLimitSeconds = length.seconds;
            e.chart = QStringLiteral("文章練習 ") + length.name + QStringLiteral("（") + mode.name +
                      QStringLiteral("）");
            out.push_back(e);
        }
    }
}

std::vector<DrillEntry> makeEntries() {
    static const LevelRow rows[LevelCount] = {
        {"One", {46, 45, 46}, 110, u"目標　１１０秒"},
        {"OneRandom", {46, 45, 46}, 180, u"目標　１８０秒"},
        {"Word30", {30, 30, 30}, 120, u"目標　１２０秒"},
        {"Word60", {60, 60, 60}, 220, u"目標　２２０秒"},
    };
    std::vector<DrillEntry> out;
    for (int level = 0; level < LevelCount; ++level) {
        const LevelInfo& info = levelInfo(level);
        const LevelRow& row = rows[level];
        int column = 0;
        for (const InputModeInfo& mode : inputModes()) {
            DrillEntry e;
            e.id = idOf(row.kind, mode);
            e.level = level;
            e.mode = mode.mode;
            // The column advances with the mode loop, so the in-order level gives 46, 45 and 46
            // questions.
            e.questions = row.questions[column++];
            if (mode.mode == InputMode::Romaji) {
                // About two keys a kana: a target of its own, and a chart of its own.
                e.targetSeconds = row.romajiTarget;
                e.targetText = QString::fromUtf16(row.romajiTargetText);
                e.chart = info.plainName + QStringLiteral("（") + mode.name + QStringLiteral("）");
            } else {
                e.targetSeconds = info.targetSeconds;
                e.targetText = info.targetText;
                e.chart = info.plainName;
            }
            out.push_back(e);
        }
    }
    // One per mode, found by the weak flag instead of by level. No question count or target is
    // set.
    for (const InputModeInfo& mode : inputModes()) {
        DrillEntry e;
        e.id = QStringLiteral("Weak") + mode.drillWord;
        e.mode = mode.mode;
        e.weak = true;
        e.chart = QStringLiteral("にがて練習（") + mode.name + QStringLiteral("）");
        out.push_back(e);
    }
    addSentenceEntries(out);
    return out;
}

const std::vector<DrillEntry>& entries() {
    // Must not grow after this: a growing vector would move the entries that callers hold pointers
    // to.
    static const std::vector<DrillEntry> all = makeEntries();
    return all;
}

const std::vector<DrillFamily>& families() {
    static const std::vector<DrillFamily> all = [] {
        std::vector<DrillFamily> out;
        for (const InputModeInfo& mode : inputModes())
            out.push_back({QStringLiteral("Lesson") + mode.drillWord, mode.mode,
                           QStringLiteral("はじめてコース（") + mode.name + QStringLiteral("）"),
                           QStringLiteral("レッスン")});
        return out;
    }();
    return all;
}

}  // namespace

std::span<const DrillEntry> drillEntries() { return entries(); }

const DrillEntry* drillEntry(QStringView id) {
    for (const DrillEntry& e : entries())
        if (e.id == id) return &e;
    return nullptr;
}

const DrillEntry* levelDrillEntry(int levelIndex, InputMode mode) {
    if (!isValidLevel(levelIndex)) return nullptr;
    // Weak entries are skipped whatever level they hold, so they cannot stand in for a level
    // drill.
    for (const DrillEntry& e : entries())
        if (!e.weak && e.level == levelIndex && e.mode == mode) return &e;
    return nullptr;
}

const DrillEntry& weakDrillEntry(InputMode mode) {
    // makeEntries() adds a weak entry for each mode in the mode table, so the fallback below
    // serves only a mode that table lacks.
    for (const DrillEntry& e : entries())
        if (e.weak && e.mode == mode) return e;
    return entries().front();
}

std::span<const DrillFamily> drillFamilies() { return families(); }

// An id is a family prefix followed by a plain number: LessonKana12 gives the kana family and 12.
// number may be null, and it is left untouched when the id does not fit.
const DrillFamily* drillFamilyOf(QStringView id, int* number) {
    for (const DrillFamily& f : families()) {
        if (!id.startsWith(f.prefix)) continue;
        const QStringView digits = id.mid(f.prefix.size());
        // At most six ASCII digits keep the value within 999999, so it fits an int. Other Unicode
        // digits are refused. No family's prefix begins another's, so a bad number can end the
        // search at once.
        if (digits.isEmpty() || digits.size() > 6 ||
            !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return nullptr;
        if (number) *number = digits.toInt();
        return &f;
    }
    return nullptr;
}

// The first rule that fits decides: weak, then lesson, then sentence drill, then level. LessonAbc3
// reads レッスン 3. An id outside the catalogue still gets its level's name, or the bare level number
// when that is out of range.
QString drillKindName(QStringView id, int level, bool weak) {
    if (weak) return QStringLiteral("にがて練習");
    int number = 0;
    if (const DrillFamily* f = drillFamilyOf(id, &number))
        return f->memberName + QLatin1Char(' ') + QString::number(number);
    const DrillEntry* e = drillEntry(id);
    if (e && e->sentences) {
        for (const SentenceLength& length : lengths())
            if (length.sentences == e->questions && length.seconds == e->timeLimitSeconds)
                return QStringLiteral("文章練習 ") + length.name;
    }
    return isValidLevel(level) ? levelInfo(level).plainName : QString::number(level);
}

std::span<const SentenceLength> sentenceLengths() { return lengths(); }

// Gives an empty id for the alphanumeric mode or an index outside the list. The sign is checked
// before the cast to an unsigned index.
QString sentenceDrillId(InputMode mode, int lengthIndex) {
    if (!typesSentences(mode) || lengthIndex < 0 || lengthIndex >= int(lengths().size())) return {};
    return sentenceIdOf(modeInfo(mode), lengths()[std::size_t(lengthIndex)]);
}

QString drillIdOf(int level, InputMode mode, bool weak) {
    if (weak) return weakDrillEntry(mode).id;
    const DrillEntry* e = levelDrillEntry(level, mode);
    return e ? e->id : QString();
}

QString drillId(int levelIndex, InputMode mode) {
    const DrillEntry* e = levelDrillEntry(levelIndex, mode);
    return e ? e->id : QString();
}

QString questionCount(int levelIndex, InputMode mode) {
    const DrillEntry* e = levelDrillEntry(levelIndex, mode);
    return e ? e->countText() : QString();
}

int targetSeconds(int levelIndex, InputMode mode) {
    const DrillEntry* e = levelDrillEntry(levelIndex, mode);
    return e ? e->targetSeconds : 0;
}

QString targetText(int levelIndex, InputMode mode) {
    const DrillEntry* e = levelDrillEntry(levelIndex, mode);
    return e ? e->targetText : QString();
}

// ---- the drills themselves

namespace {

std::unique_ptr<KeyJudge> judgeFor(InputMode mode, const JudgeOptions& options) {
    switch (mode) {
        case InputMode::Alphanumeric: return std::make_unique<AlphanumericJudge>();
        case InputMode::Kana: return std::make_unique<KanaJudge>();
        case InputMode::Romaji: return std::make_unique<RomajiJudge>(options.preferredSpellings);
    }
    return std::make_unique<AlphanumericJudge>();
}

// The single keys of the first two levels: keys alone, or in romaji the kana of the
// syllabary (in order: あ..ん; at random: with the voiced kana and the ゃゅょ pairs).
QList<Question> singleKeys(int levelIndex, InputMode mode) {
    QList<Question> table;
    switch (mode) {
        case InputMode::Alphanumeric:
            for (const QString& k : AbcKeyTable())
                table.append({k, k, true});
            break;
        case InputMode::Kana:
            for (const KanaKey& k : KanaKeyTable())
                table.append({k.kana, k.kana, true});
            break;
        case InputMode::Romaji:
            for (const QString& k : levelIndex == 0 ? RomajiBasicKana() : RomajiAllKana())
                table.append({k, k, false});
            break;
    }
    return table;
}

// Romaji types a voiced kana as one unit (ji for じ): it is shown as one, where a
// question file has it as the kana keys type it (し゛), and marked as its unit is typed.
class ComposedKana : public QuestionSource {
public:
    explicit ComposedKana(std::unique_ptr<QuestionSource> source) : source_(std::move(source)) {}
    bool prepare(Refusal& refusal) override { return source_->prepare(refusal); }
    int count() const override { return source_->count(); }
    Question question(int index) override {
        Question q = source_->question(index);
        // A question already shown differently from how it is typed keeps its own text and marks.
        if (q.shown != q.typed) return q;
        QList<int> ends;
        const QString shown = RomajiTable::composed(q.typed, &ends);
        // Only a text that composing really changed gets new marks. For し゛ the single じ is shown,
        // while q.typed keeps both characters for the judge.
        if (shown != q.typed) {
            q.shown = shown;
            q.typedEnds = ends;
        }
        return q;
    }

private:
    std::unique_ptr<QuestionSource> source_;
};

// The source as the mode shows its questions.
std::function<std::unique_ptr<QuestionSource>()> shownIn(
    InputMode mode, std::function<std::unique_ptr<QuestionSource>()> make) {
    // Other modes keep the factory as it is. For romaji each call makes a fresh source, which its
    // wrapper then owns.
    if (mode != InputMode::Romaji) return make;
    return [make = std::move(make)] { return std::make_unique<ComposedKana>(make()); };
}

}  // namespace

std::unique_ptr<KeyJudge> modeJudge(InputMode mode, const JudgeOptions& options) {
    return judgeFor(mode, options);
}

Drill levelDrill(int levelIndex, InputMode mode) {
    Drill d;
    d.mode = mode;
    // Set before the entry is looked up, so even a drill for an unknown level has a judge, though
    // no question source.
    d.makeJudge = [mode](const JudgeOptions& options) { return judgeFor(mode, options); };
    const DrillEntry* entry = levelDrillEntry(levelIndex, mode);
    if (!entry) return d;  // asks nothing: the drill does not start
    d.id = entry->id;
    d.level = levelIndex;
    d.countText = entry->countText();
    // The factories below can run after this function has returned, so they capture level, mode
    // and count by value. The key tables are turned into questions only then.
    const int count = entry->questions;
    switch (levelIndex) {
        case 0:
            // In order; the alphanumeric "/" (the 47th) only ever at random.
            d.makeSource = [=] { return std::make_unique<OrderedKeys>(singleKeys(levelIndex, mode), count); };
            break;
        case 1:
            d.makeSource = [=] { return std::make_unique<RandomKeys>(singleKeys(levelIndex, mode), count); };
            break;
        // Levels 2 and 3 share this branch and differ only in count, 30 or 60. In romaji the words
        // are shown composed.
        default:
            d.makeSource = shownIn(mode, [=] { return std::make_unique<FileWords>(mode, count); });
            break;
    }
    return d;
}

Drill weakDrill(InputMode mode, const QStringList& focus) {
    const DrillEntry& entry = weakDrillEntry(mode);
    Drill d;
    d.id = entry.id;
    d.mode = mode;
    d.weak = true;
    d.ranked = false;
    d.note = QStringLiteral("にがて練習（") + focus.join(QStringLiteral("・")) + QStringLiteral("）");
    // focus is copied into the factory, so the caller's list need not outlive this call.
    d.makeSource = shownIn(mode, [=] { return std::make_unique<WeakQuestions>(mode, focus); });
    d.makeJudge = [mode](const JudgeOptions& options) { return judgeFor(mode, options); };
    return d;
}

Drill sentenceDrill(InputMode mode, int lengthIndex) {
    Drill d;
    d.mode = mode;
    d.makeJudge = [mode](const JudgeOptions& options) { return judgeFor(mode, options); };
    // The id helper already refuses the alphanumeric mode and bad indexes, so those find no entry
    // here.
    const DrillEntry* entry = drillEntry(sentenceDrillId(mode, lengthIndex));
    if (!entry) return d;  // asks nothing: the drill does not start
    d.id = entry->id;
    d.rankedByCharacters = true;
    d.timeLimitSeconds = entry->timeLimitSeconds;
    // A timed drill has 0 questions in its entry, so it gets no count text and passes 0 on to the
    // source; its time limit is set instead.
    d.countText = entry->questions > 0 ? entry->countText() : QString();
    const int count = entry->questions;
    d.makeSource = [mode, count] { return std::make_unique<SentenceQuestions>(mode, count); };
    return d;
}
