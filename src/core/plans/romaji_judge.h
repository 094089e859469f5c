#pragma once
#include "core/drill/key_judge.h"
#include "core/romaji/romaji_word.h"

// ローマ字: kana typed in romaji on the alphanumeric keys; a key is right when it goes on
// along some accepted spelling of the whole question (RomajiWord).
class RomajiJudge : public KeyJudge {
public:
    explicit RomajiJudge(QStringList preferredSpellings);
    void begin(const Question& question) override;
    Verdict judge(const KeyStroke& stroke) override;
    QString expectedKey() const override;
    KanaHint hint() const override;
    bool shiftNeeded() const override;
    int done() const override { return int(word_.kanaDone()); }
    QString pressedName(const KeyStroke& stroke) const override;
    QString guideTyped() const override { return word_.typed(); }
    QString guideRest() const override { return word_.guide(); }
    void setPreferredSpellings(const QStringList& spellings) override;

private:
    QStringList preferred_;
    RomajiWord word_;
};
