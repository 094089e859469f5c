#pragma once
#include "core/drill/key_judge.h"

// 英数: the character the key typed against the key asked, letters in either case.
class AlphanumericJudge : public KeyJudge {
public:
    void begin(const Question& question) override;
    Verdict judge(const KeyStroke& stroke) override;
    QString expectedKey() const override;
    KanaHint hint() const override;
    bool shiftNeeded() const override { return false; }
    int done() const override { return done_; }
    QString pressedName(const KeyStroke& stroke) const override;

private:
    QString keys_;
    int done_ = 0;
};
