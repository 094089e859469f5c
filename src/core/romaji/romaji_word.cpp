/*
 * Lays out every romaji spelling of a kana word as edges between kana positions and follows those
 * the typed keys still fit. build() works from the end of the word and keeps the cheapest way on
 * from each position. feed() moves a set of live nodes along the edges, one key at a time; the
 * guide, the expected key and the progress are read off that set. Nodes hold edge numbers and
 * summed looseness, so after build() they must be started again with reset().
 */
#include "core/romaji/romaji_word.h"

#include "core/romaji/romaji_table.h"

#include <algorithm>
#include <string_view>

namespace {

// Calls f with each spelling of a space-separated list.
template <typename F>
void eachSpelling(std::string_view list, F f) {
    // Spaces must be single, with none in front: an empty spelling would reach addUnit(), which
    // takes s.size() - 1.
    for (std::size_t from = 0; from < list.size();) {
        std::size_t end = list.find(' ', from);
        if (end == std::string_view::npos) end = list.size();
        f(list.substr(from, end - from));
        from = end + 1;
    }
}

bool listHas(std::string_view list, std::string_view spelling) {
    bool found = false;
    eachSpelling(list, [&](std::string_view s) { found = found || s == spelling; });
    return found;
}

// A single n stands for ん only before a key that could not continue it.
bool endsSingleN(char next) { return std::string_view("aiueoyn'").find(next) == std::string_view::npos; }

// Keys that may be doubled for っ: any consonant letter but n.
bool doublable(char key) {
    return key >= 'a' && key <= 'z' && std::string_view("aiueon").find(key) == std::string_view::npos;
}

// Before these only the standalone っ works.
bool takesDoubledTsu(char16_t nextKana) {
    return std::u16string_view(u"あいうえおなにぬねのん").find(nextKana) == std::u16string_view::npos;
}

}  // namespace

RomajiWord::RomajiWord(QStringView word, const QStringList& preferred) : word_(word.toString()) {
    for (const QString& p : preferred)
        preferred_.push_back(p.toLower().toStdString());
    build();
    reset();
}

// Preferences change the looseness of the edges, not their keys or order. Live nodes carry
// looseness already summed, so the typed keys are played again from the first; the same paths
// accept them.
void RomajiWord::setPreferences(const QStringList& preferred) {
    preferred_.clear();
    for (const QString& p : preferred)
        preferred_.push_back(p.toLower().toStdString());
    build();
    // Copied before reset() clears it; feed() then fills typed_ again.
    const QString typed = typed_;
    reset();
    for (QChar key : typed)
        feed(key);
}

// An exact match counts for any unit. A two-kana unit may also borrow from its first kana: with
// "shi" preferred, "sha" has the same length and the stem "sh", so it counts, while "sya" does
// not.
bool RomajiWord::preferred(std::string_view spelling, bool pairUnit, char16_t first) const {
    for (const std::string& p : preferred_)
        if (p == spelling) return true;
    if (!pairUnit) return false;
    // sha for shi: the preferred spelling of the first kana without its vowel, and a vowel.
    for (const std::string& p : preferred_) {
        const std::string_view stem = std::string_view(p).substr(0, p.size() - 1);
        // The list check keeps a preferred spelling from lending its stem to a kana it does not
        // spell.
        if (p.size() >= 2 && spelling.size() == p.size() && spelling.substr(0, stem.size()) == stem &&
            listHas(RomajiTable::spellingsOf(first), p))
            return true;
    }
    return false;
}

// A kana is done only with the last key of its spelling: "shi" at position 0 gets done values 0 0
// 1. Looseness is the same for the whole run.
void RomajiWord::addUnit(std::string_view spellings, bool pairUnit, std::size_t from, std::size_t to) {
    eachSpelling(spellings, [&](std::string_view s) {
        const std::uint8_t loose = preferred(s, pairUnit, kana_[from]) ? 0 : 1;
        edges_.push_back({std::uint32_t(keys_.size()), std::uint16_t(s.size()), std::uint16_t(to)});
        keys_.append(s);
        done_.insert(done_.end(), s.size() - 1, std::uint16_t(from));
        done_.push_back(std::uint16_t(to));
        loose_.insert(loose_.end(), s.size(), loose);
    });
}

// Edges of one key more than those of the next position: a single n for ん, or the
// doubled consonant for っ.
void RomajiWord::addLed(std::size_t position, bool doubling) {
    const bool singleNPreferred = !doubling && preferred("n", false, u'ん');
    // The next position's edges must be complete by now. For っち, "chi" becomes "cchi" and ends
    // where "chi" ends, so one edge types both kana. The doubled key repeats the edge's own first
    // key.
    const auto [first, last] = from_[position + 1];
    for (std::uint32_t e = first; e < last; ++e) {
        // A copy, since the push below may move edges_.
        const Edge next = edges_[e];
        const char key = keys_[next.at];
        if (doubling ? !doublable(key) : !endsSingleN(key)) continue;
        edges_.push_back({std::uint32_t(keys_.size()), std::uint16_t(next.length + 1), next.to});
        keys_.push_back(doubling ? key : 'n');
        // The doubled key is っ typed; a single n is ん only once the next key is typed.
        done_.push_back(std::uint16_t(doubling ? position + 1 : position));
        loose_.push_back(doubling || !singleNPreferred ? 1 : 0);
        for (std::uint32_t k = next.at; k < next.at + next.length; ++k) {
            const char copiedKey = keys_[k];
            const std::uint16_t copiedDone = done_[k];
            const std::uint8_t copiedLoose = loose_[k];
            keys_.push_back(copiedKey);
            done_.push_back(copiedDone);
            loose_.push_back(copiedLoose);
        }
    }
}

RomajiWord::Cost RomajiWord::edgeCost(std::size_t edge, std::size_t fromKey) const {
    const Edge& e = edges_[edge];
    Cost c;
    for (std::size_t k = e.at + fromKey; k < e.at + e.length; ++k) {
        c.loose += loose_[k];
        ++c.keys;
    }
    return c;
}

void RomajiWord::build() {
    const RomajiTable::Reading reading = RomajiTable::read(word_);
    kana_ = reading.kana;
    ends_ = reading.ends;
    const std::size_t n = kanaCount();
    keys_.clear();
    done_.clear();
    loose_.clear();
    edges_.clear();
    from_.assign(n, {0, 0});
    best_.assign(n + 1, Cost{});
    bestEdge_.assign(n + 1, -1);
    // From the end: a position's edges may lead with one key into the next position's.
    for (std::size_t i = n; i-- > 0;) {
        const char16_t kana = kana_[i];
        const auto start = std::uint32_t(edges_.size());
        addUnit(RomajiTable::spellingsOf(kana), false, i, i + 1);
        if (i + 1 < n) {
            if (kana == u'ん') addLed(i, false);
            if (kana == u'っ' && takesDoubledTsu(kana_[i + 1])) addLed(i, true);
            addUnit(RomajiTable::spellingsOf(kana, kana_[i + 1]), true, i, i + 2);
        }
        from_[i] = {start, std::uint32_t(edges_.size())};
        for (std::uint32_t e = start; e < from_[i].second; ++e) {
            // Edges lead forward, so the cost at their end is final. In さんま, from ん with nothing
            // preferred, "nma" costs 3 loose keys and "nn" with "ma" 4; with "nn" preferred the
            // latter drops to 2 and wins, though longer.
            const Cost c = edgeCost(e, 0) + best_[edges_[e].to];
            // On equal cost the earlier edge stays, so the table's order decides between a kana's
            // own spellings.
            if (bestEdge_[i] < 0 || c < best_[i]) {
                best_[i] = c;
                bestEdge_[i] = std::int32_t(e);
            }
        }
    }
}

void RomajiWord::reset() {
    live_.assign(1, Node{-1, 0, 0});
    typed_.clear();
}

bool RomajiWord::finished() const {
    // An empty word has its end at 0, where reset() puts the first node, so it is finished before
    // any key.
    const auto end = std::uint16_t(kanaCount());
    return std::any_of(live_.cbegin(), live_.cend(),
                       [end](const Node& n) { return n.edge < 0 && n.at == end; });
}

bool RomajiWord::feed(QChar key) {
    const QChar folded = RomajiTable::foldKey(key);
    if (folded.isNull() || finished()) return false;
    const char c = char(folded.unicode());
    next_.clear();
    const auto step = [this](std::int32_t edge, std::uint16_t at, int loose) {
        const Edge& e = edges_[std::size_t(edge)];
        loose += loose_[e.at + at];
        if (at + 1 < e.length) {
            next_.push_back({edge, std::uint16_t(at + 1), loose});
            return;
        }
        // Paths that meet on a boundary go on as the better of them.
        const auto met = std::find_if(next_.begin(), next_.end(),
                                      [&e](const Node& n) { return n.edge < 0 && n.at == e.to; });
        if (met == next_.end())
            next_.push_back({-1, e.to, loose});
        else
            met->loose = std::min(met->loose, loose);
    };
    for (const Node& n : live_) {
        if (n.edge >= 0) {
            if (keys_[edges_[std::size_t(n.edge)].at + n.at] == c) step(n.edge, n.at, n.loose);
            continue;
        }
        if (n.at >= kanaCount()) continue;
        const auto [first, last] = from_[n.at];
        for (std::uint32_t e = first; e < last; ++e)
            if (keys_[edges_[e].at] == c) step(std::int32_t(e), 0, n.loose);
    }
    // A miss has written to next_ alone. live_ is therefore never left empty, which bestNode()
    // relies on.
    if (next_.empty()) return false;
    live_.swap(next_);
    typed_.append(folded);
    return true;
}

// The path least far along decides. After "san" for さんま each path still has ん open, so one kana
// counts, and ends_ turns that into characters of the word.
qsizetype RomajiWord::kanaDone() const {
    if (finished()) return word_.size();
    std::size_t done = kanaCount();
    for (const Node& n : live_)
        done =
            std::min<std::size_t>(done, n.edge < 0 ? n.at : done_[edges_[std::size_t(n.edge)].at + n.at - 1]);
    return done == 0 ? 0 : ends_[done - 1];
}

RomajiWord::Cost RomajiWord::costFrom(const Node& n) const {
    // Every live node has the same keys typed: only their looseness tells them apart.
    const Cost typed{n.loose, 0};
    if (n.edge < 0) return typed + best_[n.at];
    const Edge& e = edges_[std::size_t(n.edge)];
    return typed + edgeCost(std::size_t(n.edge), n.at) + best_[e.to];
}

// Looseness already typed counts with what is left. After "san" with "nn" preferred, the "nn" path
// has 2 + 2 loose keys and the single n 3 + 2, so the guide goes on with "nma".
std::size_t RomajiWord::bestNode() const {
    std::size_t best = 0;
    Cost bestCost = costFrom(live_[0]);
    for (std::size_t i = 1; i < live_.size(); ++i) {
        const Cost c = costFrom(live_[i]);
        if (c < bestCost) {
            best = i;
            bestCost = c;
        }
    }
    return best;
}

QString RomajiWord::guide() const {
    if (finished()) return {};
    const Node& n = live_[bestNode()];
    std::string out;
    std::size_t position = n.at;
    if (n.edge >= 0) {
        const Edge& e = edges_[std::size_t(n.edge)];
        out.append(keys_, e.at + n.at, e.length - n.at);
        position = e.to;
    }
    while (position < kanaCount()) {
        // bestEdge_ is set for each position before the end, because read() passes over characters
        // without a spelling.
        const Edge& e = edges_[std::size_t(bestEdge_[position])];
        out.append(keys_, e.at, e.length);
        position = e.to;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// Must choose node and edge as guide() does, so that this stays the guide's first key.
QChar RomajiWord::expectedKey() const {
    if (finished()) return {};
    const Node& n = live_[bestNode()];
    if (n.edge >= 0) return QChar(keys_[edges_[std::size_t(n.edge)].at + n.at]);
    return QChar(keys_[edges_[std::size_t(bestEdge_[n.at])].at]);
}
