#pragma once
#include <QChar>

// The character a key typed against the one asked: letters match in either case (Caps
// Lock, or a layout that gives capitals), nothing else is folded.
inline bool sameKeyCharacter(QChar typed, QChar asked) {
    const auto upper = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
    };
    return upper(typed) == upper(asked);
}
