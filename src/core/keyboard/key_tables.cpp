#include "core/keyboard/key_tables.h"

const std::array<QString, 47>& AbcKeyTable()
{
    static const std::array<QString, 47> table = [] {
        std::array<QString, 47> t;
        int i = 0;
        for (char c = 'A'; c <= 'Z'; ++c)
            t[i++] = QString(QChar(c));
        for (char c = '1'; c <= '9'; ++c)
            t[i++] = QString(QChar(c));
        for (const char* s : {"0", "-", "^", "\\", "@", ":", ";", "[", "]", ",", ".", "/"})
            t[i++] = QString::fromLatin1(s);
        return t;
    }();
    return table;
}

const std::array<KanaKey, 45>& KanaKeyTable()
{
    // Read in pairs: the kana at i is typed on the key at i.
    static const std::array<KanaKey, 45> table = [] {
        const QString kana = QStringLiteral("あいうえお" "かきくけこ" "さしすせそ" "たちつてと" "なにぬねの"
                                            "はひふへほ" "まみむめも" "やゆよ" "らりるれろ" "わん");
        const QString keys = QStringLiteral("3e456" "tgh:b" "xdrpc" "qazws" "ui1,k"
                                            "fv2^-" "jn]/m" "789" "ol.;\\" "0y");
        std::array<KanaKey, 45> t;
        for (int i = 0; i < 45; ++i)
            t[i] = {QString(kana[i]), QString(keys[i])};
        return t;
    }();
    return table;
}
