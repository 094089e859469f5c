#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/sound/sound_cue.h"

class IniFile;

// The one place that spells the sections and keys of the settings file. Reads never
// fail (a missing or odd value gives the default); writes throw PicoError.
class SettingsMap {
public:
    explicit SettingsMap(IniFile& ini) : ini_(ini) {}

    // [Level] Mode: the level in use at the last close, 1..4 (other values read as 1).
    int levelMode() const;
    void saveLevelMode(int mode);
    // [Key] Mode: true for the alphanumeric mode.
    bool keyModeAlphanumeric() const;
    void saveKeyModeAlphanumeric(bool alphanumeric);
    // [Key] Romaji: true for the romaji mode. [Key] Mode keeps the last of the other
    // two, so a program without the romaji mode opens as before.
    bool keyModeRomaji() const;
    void saveKeyModeRomaji(bool romaji);
    // [Romaji] Prefer: the spellings the romaji guide shows first, comma-separated
    // ("shi,tsu,fu,nn"); absent or empty: none.
    QStringList romajiPreferences() const;
    void saveRomajiPreferences(const QStringList& spellings);
    // [Sound] RightKey, Miss, DrillEnd, NewBest (1 on, 0 off) and each with "Volume"
    // after it (0..100): all off when absent, as in every file before sound.
    SoundChoices soundChoices() const;
    // All eight keys in one write.
    void saveSoundChoices(const SoundChoices& choices);
    // [SetDlg] ActivePage: the information dialog's last page, 1..6 as stored (6, the 表示
    // tab, and 5, the 音 tab, read as 3 in a program without them; 4, the
    // ローマ字 tab, reads as 3 in a program without it).
    int dialogPage() const;
    void saveDialogPage(int page);
    // [Display] Size: the size of every window in percent, as chosen (100 when absent,
    // as in older files, or odd; the caller checks it against the sizes offered).
    int displaySize() const;
    void saveDisplaySize(int percent);
    // [Display] Offered=1 once the larger size has been offered at a start.
    bool largerSizeOffered() const;
    void saveLargerSizeOffered();
    // [Sentences] Length: the length last chosen for 文章練習, as the sentence window lists
    // them from 0 (5文); 0 when missing.
    int sentenceLength() const;
    void saveSentenceLength(int index);  // throws PicoError

    // [Ranking] <drill>_1.._3: a drill's three best times in seconds, best first, 0 empty.
    std::array<int, 3> bestTimes(const QString& drill) const;
    // All three in one atomic write: a failure leaves the old three, never a mix.
    void saveBestTimes(const QString& drill, const std::array<int, 3>& times);
    // One key of [Ranking] ("<drill>_1"), 0 when missing.
    int rankingValue(const QString& key) const;
    // The first best time of a drill, for the cleared rules.
    int firstBestTime(const QString& drill) const { return bestTimes(drill)[0]; }

    // [Course] <drillWord> (Abc, Kana, Romaji): how many lessons of the mode's course are
    // passed, from the first; 0 when missing.
    int coursePassed(const QString& modeWord) const;
    void saveCoursePassed(const QString& modeWord, int count);

    static QString rankingSection();
    static std::array<QString, 3> rankingKeys(const QString& drill);

    IniFile& ini() const { return ini_; }

private:
    IniFile& ini_;
};
