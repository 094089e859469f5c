#pragma once
#include <QList>

#include "core/drill/question_source.h"

// `count` single keys, each drawn from the whole table as it comes up (a key may come
// again, even twice in a row).
class RandomKeys : public QuestionSource {
public:
    RandomKeys(QList<Question> table, int count);
    bool prepare(Refusal& refusal) override;
    int count() const override { return count_; }
    Question question(int index) override;

private:
    QList<Question> table_;
    int count_;
};
