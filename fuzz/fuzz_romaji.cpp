// Random kana words typed with random keys: the judge never crashes and never strands
// the learner. Whatever has been typed, the guide is empty only once the word is
// finished, and typing the guide always finishes it with every kana marked.
//
// Input: a flag byte (bit 0: the usual preferences), the word's length (mod 17), that
// many bytes each picking a character (kana of both kinds, voicing marks, signs, and
// characters with no spelling), then the keys, each byte picking one (some no key).
#include "fuzz_check.h"
#include "core/romaji/romaji_table.h"
#include "core/romaji/romaji_word.h"

#include <cstddef>
#include <cstdint>

namespace {

QString characters() {
    QString s;
    for (char16_t c = 0x3041; c <= 0x3096; ++c)
        s.append(QChar(c));
    s.append(QStringView(u"ァヴヵヶカハウツン゛゜\u3099\u309Aー、。「」・漢a"));
    return s;
}

// Typing the guide from here finishes the word, each key accepted.
void guideFinishes(RomajiWord w) {
    const QString guide = w.guide();
    FUZZ_CHECK(guide.isEmpty() == w.finished());
    for (QChar k : guide)
        FUZZ_CHECK(w.feed(k));
    FUZZ_CHECK(w.finished());
    FUZZ_CHECK(w.kanaDone() == w.word().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString chars = characters();
    static const QString keys = QStringLiteral("abcdefghijklmnopqrstuvwxyz-,.[]/'AKN1 ");
    if (size < 2) return 0;
    const bool preferences = data[0] & 1;
    const std::size_t length = std::min<std::size_t>(data[1] % 17, size - 2);
    QString word;
    for (std::size_t i = 0; i < length; ++i)
        word.append(chars.at(data[2 + i] % chars.size()));

    qsizetype badAt = 0;
    FUZZ_CHECK(RomajiTable::canSpell(word, &badAt) == (RomajiTable::read(word).badAt < 0));
    FUZZ_CHECK(badAt < word.size());

    RomajiWord w(word, preferences
                           ? QStringList{QStringLiteral("shi"), QStringLiteral("tsu"), QStringLiteral("fu"),
                                         QStringLiteral("nn"), QStringLiteral("chi"), QStringLiteral("ji")}
                           : QStringList());
    guideFinishes(w);
    for (std::size_t i = 2 + length; i < size && i < 2 + length + 64; ++i) {
        const QChar key = keys.at(data[i] % keys.size());
        const QString typed = w.typed();
        const QString guide = w.guide();
        const qsizetype done = w.kanaDone();
        const bool finished = w.finished();
        if (w.feed(key)) {
            FUZZ_CHECK(!finished);
            FUZZ_CHECK(w.typed() == typed + RomajiTable::foldKey(key));
            FUZZ_CHECK(w.kanaDone() >= done);
        } else {
            FUZZ_CHECK(w.typed() == typed && w.guide() == guide && w.kanaDone() == done &&
                       w.finished() == finished);
        }
        FUZZ_CHECK(w.kanaDone() <= word.size());
        FUZZ_CHECK(w.expectedKey() == (w.guide().isEmpty() ? QChar() : w.guide().at(0)));
        guideFinishes(w);
    }
    return 0;
}
