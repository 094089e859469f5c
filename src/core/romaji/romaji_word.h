#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One kana word typed in romaji: a prefix automaton over every accepted spelling of
// the whole word, so a key is judged by the paths it continues, never kana by kana
// (fhu for ふ, or matcha for まっちゃ, continue no path). The word is read as
// RomajiTable::read does: katakana, precomposed voiced kana or a kana and its mark.
//
//   RomajiWord w(u"しゃしん", {"shi", "nn"});
//   w.feed('s');    // true: the guide now reads "ha" + "shinn"
//   w.feed('x');    // false: a miss, nothing changes
//
// ん: nn, n' and xn always; a single n when the next key is none of a i u e o y n ',
// and never at the end of the word. っ: xtu ltu xtsu ltsu always; the next kana's first
// consonant doubled (not n, and not before a vowel, a な-row kana or ん).
class RomajiWord {
public:
    // preferred: spellings of single kana the guide shows whenever they fit, however
    // long ("shi", "tsu", "fu", "nn", "chi", "ji"); their consonants carry over to the
    // two-kana units (shi → sha, chi → cha, ji → ja, fu → fa).
    explicit RomajiWord(QStringView word = {}, const QStringList& preferred = {});

    // The typed keys stay (the paths do not depend on preferences); the guide turns.
    void setPreferences(const QStringList& preferred);

    // True when the key continues some accepted spelling; a miss (or any key once the
    // word is finished) changes nothing. Keys as RomajiTable::foldKey takes them.
    bool feed(QChar key);
    // Back to the first key, same word and preferences.
    void reset();

    // A whole spelling has been typed.
    bool finished() const;
    // How many characters of the word as given are typed in full on every path the
    // learner may be on (か゛ counts two at once; ん counts only once the key after a
    // single n confirms it). The word's length once finished.
    qsizetype kanaDone() const;

    // The keys accepted so far.
    const QString& typed() const { return typed_; }
    // What is left to type: the shortest spelling of the rest from where the learner
    // is, on their own path (after "sh" for し it is "i"), preferred spellings first,
    // also one already begun (after "san" for さんま with nn preferred it is "nma").
    // Empty only when finished.
    QString guide() const;
    // typed() + guide(): the whole word as the learner is spelling it ("shi").
    QString spelling() const { return typed_ + guide(); }
    // The first key of the guide; a null QChar when finished.
    QChar expectedKey() const;

    const QString& word() const { return word_; }

private:
    struct Edge {
        std::uint32_t at;  // its keys in keys_
        std::uint16_t length;
        std::uint16_t to;  // the kana position it ends at
    };
    // Where the learner may be: on a kana boundary (edge < 0, at = kana position) or
    // inside an edge after `at` of its keys. `loose`: the keys typed so far outside
    // preferred spellings on the way there, so a path begun in a preferred spelling
    // stays ahead of one the same keys also fit (the first n of nn against a single n).
    struct Node {
        std::int32_t edge;
        std::uint16_t at;
        int loose = 0;
    };
    // Keys outside preferred spellings first, then all keys.
    struct Cost {
        int loose = 0;
        int keys = 0;
        bool operator<(const Cost& o) const { return loose != o.loose ? loose < o.loose : keys < o.keys; }
        Cost operator+(const Cost& o) const { return {loose + o.loose, keys + o.keys}; }
    };

    void build();
    void addUnit(std::string_view spellings, bool pairUnit, std::size_t from, std::size_t to);
    void addLed(std::size_t position, bool doubling);
    bool preferred(std::string_view spelling, bool pairUnit, char16_t first) const;
    Cost edgeCost(std::size_t edge, std::size_t fromKey) const;
    Cost costFrom(const Node& n) const;
    std::size_t bestNode() const;
    std::size_t kanaCount() const { return ends_.size(); }

    QString word_;
    std::vector<std::string> preferred_;
    std::u16string kana_;
    std::vector<qsizetype> ends_;

    std::string keys_;                 // every edge's keys, one after another
    std::vector<std::uint16_t> done_;  // for each key: kana typed in full once it is typed
    std::vector<std::uint8_t> loose_;  // for each key: 1 when outside a preferred spelling
    std::vector<Edge> edges_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> from_;  // each kana position's edges
    std::vector<Cost> best_;                                     // each position to the end
    std::vector<std::int32_t> bestEdge_;

    std::vector<Node> live_;
    std::vector<Node> next_;
    QString typed_;
};
