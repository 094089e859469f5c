#pragma once
#include <QList>
#include <QString>

// One question of a drill: what the question line shows and what is typed for it. Most
// drills show what is typed; a romaji word shows が where the file has か゛, and a
// sentence would show its kanji and be typed by its reading.
struct Question {
    QString shown;
    QString typed;
    // A key asked on its own: shown in the middle of the line, never marked as typed.
    bool keyAlone = false;
    // Where each character of `shown` ends in `typed` (が for か゛: 2); empty when the
    // two are the same text.
    QList<int> typedEnds = {};
    // A sentence's reading, shown under its text, and where each of its characters ends
    // in `typed`; empty: the question has none.
    QString reading = {};
    QList<int> readingEnds = {};
    // The finger and the key are shown as soon as it comes up (a lesson's new keys).
    bool hintAtOnce = false;
    bool operator==(const Question&) const = default;

    // The characters of `shown` done once `typedDone` characters of `typed` are.
    int shownDone(int typedDone) const {
        if (typedEnds.isEmpty()) return typedDone;
        int done = 0;
        while (done < typedEnds.size() && typedEnds[done] <= typedDone)
            ++done;
        return done;
    }
    // The characters of `reading` done once `typedDone` characters of `typed` are.
    int readingDone(int typedDone) const {
        int done = 0;
        while (done < readingEnds.size() && readingEnds[done] <= typedDone)
            ++done;
        return done;
    }
    // The characters of `shown` done, as a count of characters typed: a space, which
    // nobody types, counts for nothing.
    int charactersDone(int typedDone) const {
        const int done = shownDone(typedDone);
        int count = 0;
        for (int i = 0; i < done && i < shown.size(); ++i)
            if (shown.at(i) != u' ' && shown.at(i) != u'\u3000' && !shown.at(i).isLowSurrogate()) ++count;
        return count;
    }
};
