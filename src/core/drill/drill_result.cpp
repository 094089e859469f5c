/*
 * Counts right and wrong presses per key, adding a key's tally when it is first noted.
 */
#include "core/drill/drill_result.h"

void DrillResult::noteRight(const QString& key) { ++tallyFor(key).asked; }

void DrillResult::noteRight(const QString& key, qint64 elapsedMs) {
    KeyTally& t = tallyFor(key);
    ++t.asked;
    // The press is already in asked; leaving here keeps timed and totalMs in step for meanMs.
    if (elapsedMs < 0 || elapsedMs > PauseMs) return;
    ++t.timed;
    t.totalMs += elapsedMs;
}

void DrillResult::noteMiss(const QString& key, const QString& pressed) {
    KeyTally& t = tallyFor(key);
    ++t.missed;
    if (!pressed.isEmpty()) ++t.pressedInstead[pressed];
}

const KeyTally* DrillResult::tally(const QString& key) const {
    for (const KeyTally& t : keys)
        if (t.key == key) return &t;
    return nullptr;
}

KeyTally& DrillResult::tallyFor(const QString& key) {
    // A drill asks at most a few dozen distinct keys: a linear search is the cheapest.
    for (KeyTally& t : keys)
        if (t.key == key) return t;
    keys.append(KeyTally{key, 0, 0, {}});
    // The reference holds only until the list next grows, so callers use it at once.
    return keys.last();
}
