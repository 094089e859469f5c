#pragma once
#include <QList>

#include "core/drill/question_source.h"

// Single keys in the order of their table: the first `count` of it.
class OrderedKeys : public QuestionSource {
public:
    OrderedKeys(QList<Question> table, int count);
    bool prepare(Refusal& refusal) override;
    int count() const override { return count_; }
    Question question(int index) override;

private:
    QList<Question> table_;
    int count_;
};
