#include "core/keyboard/hint_table.h"

#include <array>

namespace {

enum class Only { Both, Roma, Kana };

struct HintRow {
    const char* key;
    int top;
    int left;
    int finger;
    Only only = Only::Both;
};

constexpr int NumberRow = 26;
constexpr int UpperRow = 53;
constexpr int HomeRow = 80;
constexpr int BottomRow = 107;

// Offsets are from the keyboard picture's top-left corner to the ring's top-left corner.
constexpr std::array<HintRow, 48> Rows = {{
    {"1", NumberRow, 27, 1}, {"2", NumberRow, 56, 2}, {"3", NumberRow, 86, 3},
    {"4", NumberRow, 115, 4}, {"5", NumberRow, 144, 4}, {"6", NumberRow, 174, 5},
    {"7", NumberRow, 202, 5}, {"8", NumberRow, 231, 6}, {"9", NumberRow, 260, 7},
    {"0", NumberRow, 290, 8}, {"-", NumberRow, 317, 8}, {"^", NumberRow, 346, 8},
    {"\\", NumberRow, 376, 8, Only::Roma},  // the yen key

    {"Q", UpperRow, 41, 1}, {"W", UpperRow, 70, 2}, {"E", UpperRow, 100, 3},
    {"R", UpperRow, 129, 4}, {"T", UpperRow, 157, 4}, {"Y", UpperRow, 186, 5},
    {"U", UpperRow, 215, 5}, {"I", UpperRow, 244, 6}, {"O", UpperRow, 274, 7},
    {"P", UpperRow, 302, 8}, {"@", UpperRow, 332, 8}, {"[", UpperRow, 360, 8},

    {"A", HomeRow, 52, 1}, {"S", HomeRow, 80, 2}, {"D", HomeRow, 109, 3},
    {"F", HomeRow, 138, 4}, {"G", HomeRow, 167, 4}, {"H", HomeRow, 196, 5},
    {"J", HomeRow, 225, 5}, {"K", HomeRow, 255, 6}, {"L", HomeRow, 283, 7},
    {";", HomeRow, 312, 8}, {":", HomeRow, 342, 8}, {"]", HomeRow, 370, 8},

    {"Z", BottomRow, 60, 1}, {"X", BottomRow, 89, 2}, {"C", BottomRow, 118, 3},
    {"V", BottomRow, 148, 4}, {"B", BottomRow, 176, 4}, {"N", BottomRow, 205, 5},
    {"M", BottomRow, 234, 5}, {",", BottomRow, 263, 6}, {".", BottomRow, 292, 7},
    {"/", BottomRow, 320, 8},
    {"\\", BottomRow, 350, 8, Only::Kana},  // the ro key
}};

}  // namespace

HintSpot hintSpotFor(const QString& targetKey, TInputMode mode)
{
    if (targetKey.size() != 1)
        return {};
    // ASCII folding only: Unicode folding would also take the long s for "S" and the Kelvin sign for "K".
    char16_t c = targetKey.at(0).unicode();
    if (c >= u'a' && c <= u'z')
        c = c - u'a' + u'A';
    const Only wanted = mode == TInputMode::Roma ? Only::Roma : Only::Kana;
    for (const HintRow& row : Rows) {
        if (row.only != Only::Both && row.only != wanted)
            continue;
        if (c == static_cast<char16_t>(row.key[0]))
            return {row.top, row.left, row.finger};
    }
    return {};
}
