/*
 * Turns typed getters and setters into reads and writes of named sections and keys through the
 * shared ini_ object. No value is kept here: a getter reads through ini_ again on each call, and a
 * setter passes its value straight on. Values that belong together, such as the sound choices or a
 * drill's three times, are gathered first and handed over in one call. A getter and its setter
 * must spell the same section and key, or a saved value would come back as the default.
 */
#include "core/settings/settings_map.h"

#include <algorithm>

#include "core/settings/ini_file.h"
#include "core/settings/profile_file.h"

#include <algorithm>

namespace {
const QString LevelSection = QStringLiteral("Level");
const QString KeySection = QStringLiteral("Key");
const QString ModeKey = QStringLiteral("Mode");
// The same word serves as a key under [Key] and as a section of its own, so the two constants can
// change independently.
const QString RomajiKey = QStringLiteral("Romaji");
const QString RomajiSection = QStringLiteral("Romaji");
const QString PreferKey = QStringLiteral("Prefer");
const QString SetDlgSection = QStringLiteral("SetDlg");
const QString ActivePageKey = QStringLiteral("ActivePage");
const QString RankingSection = QStringLiteral("Ranking");
const QString DisplaySection = QStringLiteral("Display");
const QString SizeKey = QStringLiteral("Size");
const QString OfferedKey = QStringLiteral("Offered");
const QString CourseSection = QStringLiteral("Course");
const QString SoundSection = QStringLiteral("Sound");

// These words are stored in users' files: renaming one makes the old choice read as off. A cue
// without a case would get an empty key.
QString soundKey(SoundCue cue) {
    switch (cue) {
        case SoundCue::RightKey: return QStringLiteral("RightKey");
        case SoundCue::Miss: return QStringLiteral("Miss");
        case SoundCue::DrillEnd: return QStringLiteral("DrillEnd");
        case SoundCue::NewBest: return QStringLiteral("NewBest");
    }
    return {};
}
// Miss gives "MissVolume", stored beside "Miss" in the same section.
QString volumeKey(SoundCue cue) { return soundKey(cue) + QStringLiteral("Volume"); }
}  // namespace

int SettingsMap::levelMode() const { return ini_.LoadInteger(LevelSection, ModeKey, 1); }

void SettingsMap::saveLevelMode(int mode) { ini_.SaveInteger(LevelSection, ModeKey, mode); }

bool SettingsMap::keyModeAlphanumeric() const { return ini_.LoadBoolean(KeySection, ModeKey, true); }

void SettingsMap::saveKeyModeAlphanumeric(bool alphanumeric) {
    ini_.SaveBoolean(KeySection, ModeKey, alphanumeric);
}

bool SettingsMap::keyModeRomaji() const { return ini_.LoadBoolean(KeySection, RomajiKey, false); }

void SettingsMap::saveKeyModeRomaji(bool romaji) { ini_.SaveBoolean(KeySection, RomajiKey, romaji); }

// Order and duplicates are kept; case and blanks are not: "Shi,, tsu" gives "shi" and "tsu".
QStringList SettingsMap::romajiPreferences() const {
    const QString text = ProfileFile::readString(ini_.path(), RomajiSection, PreferKey, QString());
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString spelling = part.trimmed().toLower();
        // SkipEmptyParts drops only parts with no characters at all; a part of blanks becomes
        // empty after trimming and is dropped here.
        if (!spelling.isEmpty()) out << spelling;
    }
    return out;
}

// The comma is the separator, so a spelling that contains one would come back as two.
void SettingsMap::saveRomajiPreferences(const QStringList& spellings) {
    ini_.SaveStrings(RomajiSection, {{PreferKey, spellings.join(QLatin1Char(','))}});
}

SoundChoices SettingsMap::soundChoices() const {
    SoundChoices choices;
    for (SoundCue cue : AllSoundCues) {
        SoundChoice& c = choices[indexOf(cue)];
        c.on = ini_.LoadBoolean(SoundSection, soundKey(cue), false);
        // A missing volume reads as 60; a hand-edited 250 becomes 100 and -5 becomes 0.
        c.volume =
            std::clamp(ini_.LoadInteger(SoundSection, volumeKey(cue), SoundChoice::DefaultVolume), 0, 100);
    }
    return choices;
}

// Switches are stored as 1 or 0, which soundChoices() reads back with LoadBoolean.
void SettingsMap::saveSoundChoices(const SoundChoices& choices) {
    QList<std::pair<QString, int>> values;
    for (SoundCue cue : AllSoundCues) {
        const SoundChoice& c = choices[indexOf(cue)];
        values.append({soundKey(cue), c.on ? 1 : 0});
        values.append({volumeKey(cue), std::clamp(c.volume, 0, 100)});
    }
    ini_.SaveIntegers(SoundSection, values);
}

int SettingsMap::dialogPage() const { return ini_.LoadInteger(SetDlgSection, ActivePageKey, 3); }

void SettingsMap::saveDialogPage(int page) { ini_.SaveInteger(SetDlgSection, ActivePageKey, page); }

int SettingsMap::displaySize() const { return ini_.LoadInteger(DisplaySection, SizeKey, 100); }

void SettingsMap::saveDisplaySize(int percent) { ini_.SaveInteger(DisplaySection, SizeKey, percent); }

bool SettingsMap::largerSizeOffered() const { return ini_.LoadBoolean(DisplaySection, OfferedKey, false); }

void SettingsMap::saveLargerSizeOffered() { ini_.SaveBoolean(DisplaySection, OfferedKey, true); }

int SettingsMap::sentenceLength() const {
    return ini_.LoadInteger(QStringLiteral("Sentences"), QStringLiteral("Length"), 0);
}

void SettingsMap::saveSentenceLength(int index) {
    ini_.SaveInteger(QStringLiteral("Sentences"), QStringLiteral("Length"), index);
}

int SettingsMap::rankingValue(const QString& key) const { return ini_.LoadInteger(RankingSection, key, 0); }

// A negative count reads as 0, but there is no upper limit here: the caller must compare it with
// the number of lessons.
int SettingsMap::coursePassed(const QString& modeWord) const {
    return std::max(0, ini_.LoadInteger(CourseSection, modeWord, 0));
}

void SettingsMap::saveCoursePassed(const QString& modeWord, int count) {
    ini_.SaveInteger(CourseSection, modeWord, count);
}

QString SettingsMap::rankingSection() { return RankingSection; }

// A drill "Kana" gives "Kana_1", "Kana_2" and "Kana_3"; array index 0 belongs to "_1".
std::array<QString, 3> SettingsMap::rankingKeys(const QString& drill) {
    return {drill + QStringLiteral("_1"), drill + QStringLiteral("_2"), drill + QStringLiteral("_3")};
}

std::array<int, 3> SettingsMap::bestTimes(const QString& drill) const {
    const auto keys = rankingKeys(drill);
    return {ini_.LoadInteger(RankingSection, keys[0], 0), ini_.LoadInteger(RankingSection, keys[1], 0),
            ini_.LoadInteger(RankingSection, keys[2], 0)};
}

// The times are stored in the order given, without sorting, so the caller must put the best first
// for firstBestTime() to be right.
void SettingsMap::saveBestTimes(const QString& drill, const std::array<int, 3>& times) {
    const auto keys = rankingKeys(drill);
    ini_.SaveIntegers(RankingSection, {{keys[0], times[0]}, {keys[1], times[1]}, {keys[2], times[2]}});
}
