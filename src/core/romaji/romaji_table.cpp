/*
 * Turns Japanese text into kana that can be typed and looks up the romaji spellings for one kana
 * or a pair. Two constant lists hold the spellings as space-separated strings; on first use they
 * are indexed by code point into flat arrays that every later lookup shares. Input is first
 * normalised: katakana become hiragana and a separate voicing mark is merged into the kana before
 * it, so the lists need only hiragana and signs. Both the reading and the display form record
 * where each resulting character ends in the source text, which lets positions be mapped back.
 */
#include "core/romaji/romaji_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Every kana and sign of the table lies in U+3000..U+30FF: flat arrays are enough.
constexpr char16_t Block = 0x3000;
constexpr std::size_t BlockSize = 0x100;

// Unsigned on purpose: a character below Block wraps round to a huge number, so the single test
// against BlockSize rejects both sides of the range. An unchecked result must not be used as an
// index.
unsigned indexOf(char16_t c) { return unsigned(c) - Block; }

struct Single {
    // Stored as hiragana or a sign; a katakana entry from ァ to ヶ would not be found by read(),
    // which folds those first.
    char16_t kana;
    // Separated by exactly one space; a doubled space would come out of spellings() as an empty
    // entry.
    const char* spellings;
};

// In the guide's order: the first of a kana's equal-length spellings is shown.
constexpr Single Singles[] = {
    {u'あ', "a"},
    {u'い', "i yi"},
    {u'う', "u wu whu"},
    {u'え', "e"},
    {u'お', "o"},
    {u'か', "ka ca"},
    {u'き', "ki"},
    {u'く', "ku cu qu"},
    {u'け', "ke"},
    {u'こ', "ko co"},
    {u'さ', "sa"},
    {u'し', "si shi ci"},
    {u'す', "su"},
    {u'せ', "se ce"},
    {u'そ', "so"},
    {u'た', "ta"},
    {u'ち', "ti chi"},
    {u'つ', "tu tsu"},
    {u'て', "te"},
    {u'と', "to"},
    {u'な', "na"},
    {u'に', "ni"},
    {u'ぬ', "nu"},
    {u'ね', "ne"},
    {u'の', "no"},
    {u'は', "ha"},
    {u'ひ', "hi"},
    {u'ふ', "hu fu"},
    {u'へ', "he"},
    {u'ほ', "ho"},
    {u'ま', "ma"},
    {u'み', "mi"},
    {u'む', "mu"},
    {u'め', "me"},
    {u'も', "mo"},
    {u'や', "ya"},
    {u'ゆ', "yu"},
    {u'よ', "yo"},
    {u'ら', "ra"},
    {u'り', "ri"},
    {u'る', "ru"},
    {u'れ', "re"},
    {u'ろ', "ro"},
    {u'わ', "wa"},
    {u'ゐ', "wyi"},
    {u'ゑ', "wye"},
    {u'を', "wo"},
    {u'ん', "nn n' xn"},
    {u'が', "ga"},
    {u'ぎ', "gi"},
    {u'ぐ', "gu"},
    {u'げ', "ge"},
    {u'ご', "go"},
    {u'ざ', "za"},
    {u'じ', "zi ji"},
    {u'ず', "zu"},
    {u'ぜ', "ze"},
    {u'ぞ', "zo"},
    {u'だ', "da"},
    {u'ぢ', "di"},
    {u'づ', "du"},
    {u'で', "de"},
    {u'ど', "do"},
    {u'ば', "ba"},
    {u'び', "bi"},
    {u'ぶ', "bu"},
    {u'べ', "be"},
    {u'ぼ', "bo"},
    {u'ぱ', "pa"},
    {u'ぴ', "pi"},
    {u'ぷ', "pu"},
    {u'ぺ', "pe"},
    {u'ぽ', "po"},
    {u'ゔ', "vu"},
    {u'ぁ', "xa la"},
    {u'ぃ', "xi li xyi lyi"},
    {u'ぅ', "xu lu"},
    {u'ぇ', "xe le xye lye"},
    {u'ぉ', "xo lo"},
    {u'ゃ', "xya lya"},
    {u'ゅ', "xyu lyu"},
    {u'ょ', "xyo lyo"},
    {u'っ', "xtu ltu xtsu ltsu"},
    {u'ゎ', "xwa lwa"},
    {u'ゕ', "xka lka"},
    {u'ゖ', "xke lke"},
    {u'ー', "-"},
    {u'、', ","},
    {u'。', "."},
    {u'「', "["},
    {u'」', "]"},
    {u'・', "/"},
};

struct Pair {
    char16_t first;
    char16_t second;
    const char* spellings;
};

// Entries with the same first kana must stay next to each other, because tables() keeps only a
// start and a count for each. An entry placed apart would stretch the count over a neighbour's
// pairs and be missed itself. The list must also stay short enough for its positions to fit the
// 8-bit start.
constexpr Pair Pairs[] = {
    // The y-rows; kyi kye as the standard has them.
    {u'き', u'ゃ', "kya"},
    {u'き', u'ぃ', "kyi"},
    {u'き', u'ゅ', "kyu"},
    {u'き', u'ぇ', "kye"},
    {u'き', u'ょ', "kyo"},
    {u'ぎ', u'ゃ', "gya"},
    {u'ぎ', u'ぃ', "gyi"},
    {u'ぎ', u'ゅ', "gyu"},
    {u'ぎ', u'ぇ', "gye"},
    {u'ぎ', u'ょ', "gyo"},
    {u'に', u'ゃ', "nya"},
    {u'に', u'ぃ', "nyi"},
    {u'に', u'ゅ', "nyu"},
    {u'に', u'ぇ', "nye"},
    {u'に', u'ょ', "nyo"},
    {u'ひ', u'ゃ', "hya"},
    {u'ひ', u'ぃ', "hyi"},
    {u'ひ', u'ゅ', "hyu"},
    {u'ひ', u'ぇ', "hye"},
    {u'ひ', u'ょ', "hyo"},
    {u'び', u'ゃ', "bya"},
    {u'び', u'ぃ', "byi"},
    {u'び', u'ゅ', "byu"},
    {u'び', u'ぇ', "bye"},
    {u'び', u'ょ', "byo"},
    {u'ぴ', u'ゃ', "pya"},
    {u'ぴ', u'ぃ', "pyi"},
    {u'ぴ', u'ゅ', "pyu"},
    {u'ぴ', u'ぇ', "pye"},
    {u'ぴ', u'ょ', "pyo"},
    {u'み', u'ゃ', "mya"},
    {u'み', u'ぃ', "myi"},
    {u'み', u'ゅ', "myu"},
    {u'み', u'ぇ', "mye"},
    {u'み', u'ょ', "myo"},
    {u'り', u'ゃ', "rya"},
    {u'り', u'ぃ', "ryi"},
    {u'り', u'ゅ', "ryu"},
    {u'り', u'ぇ', "rye"},
    {u'り', u'ょ', "ryo"},
    {u'し', u'ゃ', "sya sha"},
    {u'し', u'ぃ', "syi"},
    {u'し', u'ゅ', "syu shu"},
    {u'し', u'ぇ', "sye she"},
    {u'し', u'ょ', "syo sho"},
    {u'じ', u'ゃ', "zya ja jya"},
    {u'じ', u'ぃ', "zyi jyi"},
    {u'じ', u'ゅ', "zyu ju jyu"},
    {u'じ', u'ぇ', "zye je jye"},
    {u'じ', u'ょ', "zyo jo jyo"},
    {u'ち', u'ゃ', "tya cha cya"},
    {u'ち', u'ぃ', "tyi cyi"},
    {u'ち', u'ゅ', "tyu chu cyu"},
    {u'ち', u'ぇ', "tye che cye"},
    {u'ち', u'ょ', "tyo cho cyo"},
    {u'ぢ', u'ゃ', "dya"},
    {u'ぢ', u'ぃ', "dyi"},
    {u'ぢ', u'ゅ', "dyu"},
    {u'ぢ', u'ぇ', "dye"},
    {u'ぢ', u'ょ', "dyo"},
    // Foreign sounds.
    {u'ふ', u'ぁ', "fa"},
    {u'ふ', u'ぃ', "fi fyi"},
    {u'ふ', u'ぇ', "fe fye"},
    {u'ふ', u'ぉ', "fo"},
    {u'ふ', u'ゃ', "fya"},
    {u'ふ', u'ゅ', "fyu"},
    {u'ふ', u'ょ', "fyo"},
    {u'て', u'ゃ', "tha"},
    {u'て', u'ぃ', "thi"},
    {u'て', u'ゅ', "thu"},
    {u'て', u'ぇ', "the"},
    {u'て', u'ょ', "tho"},
    {u'で', u'ゃ', "dha"},
    {u'で', u'ぃ', "dhi"},
    {u'で', u'ゅ', "dhu"},
    {u'で', u'ぇ', "dhe"},
    {u'で', u'ょ', "dho"},
    {u'と', u'ぁ', "twa"},
    {u'と', u'ぃ', "twi"},
    {u'と', u'ぅ', "twu"},
    {u'と', u'ぇ', "twe"},
    {u'と', u'ぉ', "two"},
    {u'ど', u'ぁ', "dwa"},
    {u'ど', u'ぃ', "dwi"},
    {u'ど', u'ぅ', "dwu"},
    {u'ど', u'ぇ', "dwe"},
    {u'ど', u'ぉ', "dwo"},
    {u'う', u'ぁ', "wha"},
    {u'う', u'ぃ', "wi whi"},
    {u'う', u'ぇ', "we whe"},
    {u'う', u'ぉ', "who"},
    {u'い', u'ぇ', "ye"},
    {u'く', u'ぁ', "qa kwa qwa"},
    {u'く', u'ぃ', "qi kwi qwi qyi"},
    {u'く', u'ぅ', "qwu"},
    {u'く', u'ぇ', "qe kwe qwe qye"},
    {u'く', u'ぉ', "qo kwo qwo"},
    {u'く', u'ゃ', "qya"},
    {u'く', u'ゅ', "qyu"},
    {u'く', u'ょ', "qyo"},
    {u'ぐ', u'ぁ', "gwa"},
    {u'ぐ', u'ぃ', "gwi"},
    {u'ぐ', u'ぅ', "gwu"},
    {u'ぐ', u'ぇ', "gwe"},
    {u'ぐ', u'ぉ', "gwo"},
    {u'す', u'ぁ', "swa"},
    {u'す', u'ぃ', "swi"},
    {u'す', u'ぅ', "swu"},
    {u'す', u'ぇ', "swe"},
    {u'す', u'ぉ', "swo"},
    {u'つ', u'ぁ', "tsa"},
    {u'つ', u'ぃ', "tsi"},
    {u'つ', u'ぇ', "tse"},
    {u'つ', u'ぉ', "tso"},
    {u'ゔ', u'ぁ', "va"},
    {u'ゔ', u'ぃ', "vi vyi"},
    {u'ゔ', u'ぇ', "ve vye"},
    {u'ゔ', u'ぉ', "vo"},
    {u'ゔ', u'ゃ', "vya"},
    {u'ゔ', u'ゅ', "vyu"},
    {u'ゔ', u'ょ', "vyo"},
};

struct Tables {
    std::array<const char*, BlockSize> singles{};
    // The pairs of each first kana: a range of Pairs, which lists them together.
    std::array<std::pair<std::uint8_t, std::uint8_t>, BlockSize> pairs{};
};

// Built once, on the first call; initialisation of a local static is thread-safe. Kana without an
// entry keep a null pointer or a count of 0.
const Tables& tables() {
    static const Tables t = [] {
        Tables t;
        for (const Single& s : Singles)
            t.singles[indexOf(s.kana)] = s.spellings;
        for (std::size_t i = 0; i < std::size(Pairs); ++i) {
            auto& range = t.pairs[indexOf(Pairs[i].first)];
            // A count of 0 marks the first pair seen for this kana, so only then is the start set.
            // For example き gets start 0 and count 5, and ぎ then gets start 5 and count 5.
            if (range.second == 0) range.first = std::uint8_t(i);
            ++range.second;
        }
        return t;
    }();
    return t;
}

// A voicing mark on the kana before it: the voiced kana, or 0 when it takes none.
char16_t voiced(char16_t kana, char16_t mark) {
    // Plain and Voiced run in parallel, position by position: く at 2 gives ぐ at 2. A kana added to
    // one needs its partner at the same place in the other. The half-voiced strings below work the
    // same way.
    static constexpr std::u16string_view Plain = u"かきくけこさしすせそたちつてとはひふへほう";
    static constexpr std::u16string_view Voiced = u"がぎぐげござじずぜぞだぢづでどばびぶべぼゔ";
    static constexpr std::u16string_view HalfPlain = u"はひふへほ";
    static constexpr std::u16string_view HalfVoiced = u"ぱぴぷぺぽ";
    if (mark == u'゛' || mark == 0x3099) {
        const auto at = Plain.find(kana);
        return at == std::u16string_view::npos ? 0 : Voiced[at];
    }
    // Whatever is not the voicing mark is taken as the half-voicing one, so callers check with
    // isMark() first.
    const auto at = HalfPlain.find(kana);
    return at == std::u16string_view::npos ? 0 : HalfVoiced[at];
}

// Each mark comes in two forms, the spacing character and the combining one (U+3099, U+309A); both
// are accepted.
bool isMark(char16_t c) { return c == u'゛' || c == u'゜' || c == 0x3099 || c == 0x309A; }

// Katakana ァ..ヶ lie 0x60 above their hiragana (ヴ above ゔ, ヵ ヶ above ゕ ゖ).
char16_t asHiragana(char16_t c) { return c >= u'ァ' && c <= u'ヶ' ? char16_t(c - 0x60) : c; }

}  // namespace

// Capitals fold to small letters, so Shift or Caps Lock makes no difference; a key that no
// spelling uses gives a null QChar.
QChar RomajiTable::foldKey(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') return c;
    if (u >= u'A' && u <= u'Z') return QChar(char16_t(u - u'A' + u'a'));
    // These are the non-letters found in the spellings, the apostrophe coming from n'. A new sign
    // used in a spelling must be added here too.
    if (QStringView(u"-,.[]/'").contains(c)) return c;
    return {};
}

std::string_view RomajiTable::spellingsOf(char16_t kana) {
    const unsigned i = indexOf(kana);
    if (i >= BlockSize) return {};
    const char* s = tables().singles[i];
    // A string_view must not be built from a null pointer, hence the test for kana without an
    // entry.
    return s ? std::string_view(s) : std::string_view();
}

std::string_view RomajiTable::spellingsOf(char16_t first, char16_t second) {
    const unsigned i = indexOf(first);
    if (i >= BlockSize) return {};
    const auto [from, count] = tables().pairs[i];
    // Only the first kana's own range is searched: for ぎゅ that is entries 5 to 9, with the match
    // at 7.
    for (unsigned p = from; p < unsigned(from) + count; ++p)
        if (Pairs[p].second == second) return Pairs[p].spellings;
    return {};
}

// kana and ends grow together: ends[n] is the source position just past kana n. か followed by ゛
// gives the single kana が with end 2.
RomajiTable::Reading RomajiTable::read(QStringView word) {
    Reading r;
    r.kana.reserve(std::size_t(word.size()));
    r.ends.reserve(std::size_t(word.size()));
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = asHiragana(word.at(i).unicode());
        if (isMark(c) && !r.kana.empty()) {
            // A mark the kana cannot take, as in あ゛, falls through and is treated as a bad
            // character, since marks have no spelling of their own.
            if (const char16_t v = voiced(r.kana.back(), c)) {
                r.kana.back() = v;
                r.ends.back() = i + 1;
                continue;
            }
        }
        if (spellingsOf(c).empty()) {
            if (r.badAt < 0) r.badAt = i;
            // Only the first bad position is kept, but reading goes on. A skipped character is
            // counted to the kana before it, so か!き gives ends 2 and 3; at the start of the word
            // there is none to extend.
            if (!r.ends.empty()) r.ends.back() = i + 1;
            continue;
        }
        r.kana.push_back(c);
        r.ends.push_back(i + 1);
    }
    return r;
}

// Unlike read(), this drops nothing: characters without a spelling and marks that do not fit stay
// as they are. When given, ends is cleared first and then holds one entry per shown character.
QString RomajiTable::composed(QStringView word, QList<int>* ends) {
    QString shown;
    shown.reserve(word.size());
    if (ends) ends->clear();
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word.at(i).unicode();
        if (isMark(c) && !shown.isEmpty()) {
            const char16_t before = shown.back().unicode();
            const char16_t hiragana = asHiragana(before);
            if (const char16_t v = voiced(hiragana, c)) {
                // Katakana stay katakana: ヴ lies 0x60 above ゔ as the others do.
                shown.back() = QChar(char16_t(v + (before - hiragana)));
                if (ends) ends->back() = int(i + 1);
                continue;
            }
        }
        shown.append(QChar(c));
        if (ends) ends->append(int(i + 1));
    }
    return shown;
}

// badAt is optional and is also written on success, then with a negative value.
bool RomajiTable::canSpell(QStringView word, qsizetype* badAt) {
    const qsizetype at = read(word).badAt;
    if (badAt) *badAt = at;
    return at < 0;
}

QStringList RomajiTable::spellings(QStringView kana) {
    const Reading r = read(kana);
    std::string_view list;
    if (r.badAt >= 0) return {};
    // The length is that of the kana after marks are merged, so か゛ counts as one. No kana, more
    // than two, or two that form no listed pair leave the list empty.
    if (r.kana.size() == 1) list = spellingsOf(r.kana[0]);
    if (r.kana.size() == 2) list = spellingsOf(r.kana[0], r.kana[1]);
    QStringList out;
    // For "si shi ci" the pieces start at 0, 3 and 7; the last has no space after it, so its end
    // is the list's size.
    for (std::size_t from = 0; from < list.size();) {
        std::size_t end = list.find(' ', from);
        if (end == std::string_view::npos) end = list.size();
        out.append(QString::fromLatin1(list.data() + from, qsizetype(end - from)));
        from = end + 1;
    }
    return out;
}

// All but nn stand second in their kana's entry in Singles, behind si, ti, tu, hu and zi; nn is
// already first for ん.
const QStringList& RomajiTable::preferableSpellings() {
    static const QStringList list{QStringLiteral("shi"), QStringLiteral("chi"), QStringLiteral("tsu"),
                                  QStringLiteral("fu"),  QStringLiteral("ji"),  QStringLiteral("nn")};
    return list;
}
