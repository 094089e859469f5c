/*
 * Builds the fixed lists behind the single-key drills once, on first use, from order strings
 * written here and the keyboard table. Callers then share the same constant lists, whose order is
 * that of the strings.
 */
#include "core/keyboard/key_tables.h"

#include "core/keyboard/jis_keyboard.h"

// The drills ask the keys in their own order; what each key is comes from the key table.

const std::array<QString, 47>& AbcKeyTable() {
    static const std::array<QString, 47> table = [] {
        const QStringView order = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-^\\@:;[],./";
        std::array<QString, 47> t;
        for (std::size_t i = 0; i < t.size(); ++i) {
            // The result is used unchecked, so each of the 47 characters must be the unshifted
            // character of some key.
            const JisKey* key = jisKeyForDrillKey(order[qsizetype(i)], InputMode::Alphanumeric);
            // letters as their caps show them
            t[i] =
                QString(QChar(key->face == CapFace::Letter ? key->alphanumericShifted : key->alphanumeric));
        }
        return t;
    }();
    return table;
}

const std::array<KanaKey, 45>& KanaKeyTable() {
    static const std::array<KanaKey, 45> table = [] {
        // を is left out because it shares the 0 key with わ. The key found for a kana is not
        // checked for null, so list only kana the keyboard carries.
        const QStringView order =
            u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん";
        std::array<KanaKey, 45> t;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const QChar kana = order[qsizetype(i)];
            t[i] = {QString(kana), QString(QChar(kanaStroke(kana).key->alphanumeric))};
        }
        return t;
    }();
    return table;
}

namespace {
QStringList eachOf(QStringView kana) {
    QStringList out;
    for (QChar c : kana)
        out << QString(c);
    return out;
}
}  // namespace

const QStringList& RomajiBasicKana() {
    static const QStringList list = eachOf(
        u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
    return list;
}

const QStringList& RomajiAllKana() {
    static const QStringList list = [] {
        QStringList all = RomajiBasicKana();
        all << eachOf(u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ");
        // Eleven kana times three small ones add 33 pairs, giving 46 + 25 + 33 = 104 entries.
        for (QChar c : QStringView(u"きしちにひみりぎじびぴ"))
            for (QChar small : QStringView(u"ゃゅょ"))
                all << QString(c) + small;
        return all;
    }();
    return list;
}
