#pragma once
#include <QObject>
#include <QList>
#include <QString>
#include <utility>
#include <cstdint>

// Where a FileName without a directory part goes: beside the program file (or, for
// an installed copy or a folder that cannot be written, Platform::userSettingsDir()), in
// Platform::windowsDirectory() (the user's configuration directory here), or in
// the current directory.
enum IniFileDir : std::uint8_t { ddApplication = 0, ddWindows = 1, ddNone = 2 };
enum IniFileFence : std::uint8_t { fnDoubleQuote = 0, fnParenthesis = 1, fnVer11Mode = 2, fnNone = 3 };

// The settings file of the program: integers and Booleans by section and key.
// Every call goes to the file; nothing is cached.
class IniFile : public QObject {
    Q_OBJECT
public:
    explicit IniFile(QObject* owner = nullptr);
    ~IniFile() override;

    // Run once the owner has assigned DefaultDir, Fence and perhaps FileName:
    // gives the default file name when none was set.
    void Loaded();

    int LoadInteger(const QString& section, const QString& key, int defaultValue) const;
    void SaveInteger(const QString& section, const QString& key, int value);  // throws PicoError
    // Several keys of one section in one write: all of them land, or none.
    void SaveIntegers(const QString& section,
                      const QList<std::pair<QString, int>>& values);  // throws PicoError
    // Text values, as written, in one write likewise.
    void SaveStrings(const QString& section,
                     const QList<std::pair<QString, QString>>& entries);  // throws PicoError
    bool LoadBoolean(const QString& section, const QString& key, bool defaultValue) const;
    void SaveBoolean(const QString& section, const QString& key, bool value);  // throws PicoError

    IniFileDir DefaultDir() const { return defaultDir_; }
    void setDefaultDir(IniFileDir dir);
    QString FileName() const { return fileName_; }
    void setFileName(const QString& name);
    IniFileFence Fence() const { return fence_; }
    void setFence(IniFileFence fence);
    bool FenceUnassigned() const { return fenceUnassigned_; }

    // The resolved path of the settings file; relative only for ddNone.
    QString path() const { return path_; }

    // "TRAINER.EXE" -> "Trainer.ini"; the name only, without a directory.
    static QString defaultFileName(const QString& programFilePath);
    // The text-to-integer rule of LoadInteger; false when the text is no number.
    static bool parseInteger(const QString& text, int* value);

private:
    void resolvePath();

    bool fenceUnassigned_ = true;
    IniFileDir defaultDir_ = ddApplication;
    QString fileName_;
    IniFileFence fence_ = fnNone;
    QString path_;
    bool makeFolder_ = false;  // the user's settings folder, made on the first write
};
