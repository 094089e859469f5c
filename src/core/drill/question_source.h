#pragma once
#include <QString>

#include "core/drill/question.h"

// What a drill asks: one source per kind of question (keys in order, keys at random, a
// question file's words, the にがて questions). A source is made for one drill.
class QuestionSource {
public:
    // Why a drill could not start: what to tell first (empty: nothing), and whether
    // 「練習がはじめられません。」 follows once the drill is back at idle.
    struct Refusal {
        QString told;
        bool cannotStart = true;
    };

    virtual ~QuestionSource() = default;
    // Readies the drill's questions; false, with `refusal` filled, when none can be asked.
    virtual bool prepare(Refusal& refusal) = 0;
    // The questions of one drill, once prepared.
    virtual int count() const = 0;
    // The question asked `index`-th (from 0), as it comes up; a source may draw it then.
    virtual Question question(int index) = 0;
};
