#pragma once
#include "core/drill/key_judge.h"

// カナ: each kana by the physical key that carries it. Shift goes with the small kana (and
// を 、 。 ・ 「 」) and with nothing else; ろ and ー, whose keys type the same character, by
// their keys.
class KanaJudge : public KeyJudge {
public:
    void begin(const Question& question) override;
    Verdict judge(const KeyStroke& stroke) override;
    QString expectedKey() const override;
    KanaHint hint() const override;
    bool shiftNeeded() const override;
    int done() const override { return done_; }
    QString pressedName(const KeyStroke& stroke) const override;

private:
    QChar kana() const;
    QString key() const;  // the unshifted character of the key that carries the kana
    bool onKanaKey(const KeyStroke& stroke) const;

    QString kana_;
    int done_ = 0;
};
