#pragma once
#include <QString>
#include <QStringList>

// Where the program file lives, and the folders that follow from it. Tests point
// it into a temporary folder so the settings file and the question files of a
// test stay there.
namespace Platform {
// Empty when the program's folder cannot be found.
QString programFilePath();
void setProgramFilePathForTesting(const QString& path);  // empty: back to the real one
void forgetProgramFileForTesting();                      // as if it could not be found

// The program's folder without a trailing separator; empty when unknown. A folder
// whose name Qt cannot hold (bytes that are no UTF-8, as an archive from Windows
// leaves them) is reached through a handle of our own, "/proc/self/fd/N".
QString programDir();
// The path as the learner should read it: such a handle shown as the folder's name.
QString displayPath(const QString& path);

// Where settings files that are not the program's own go, the stand-in for the
// Windows directory: the user's configuration directory ($XDG_CONFIG_HOME, else
// ~/.config; the local application data folder on Windows). No trailing separator.
QString windowsDirectory();

// $XDG_CONFIG_HOME/picoram and $XDG_DATA_HOME/picoram.
QString userSettingsDir();
QString userDataDir();
// $XDG_CACHE_HOME/picoram: what can be made again, such as painted pictures.
QString userCacheDir();
// A folder of an installed copy given relative to the program's folder (so a copy
// installed under any prefix or DESTDIR finds its own); empty when the program's
// folder is unknown. The folder need not exist.
QString fromProgramDir(const QString& relative);
// share/picoram of an installed copy; empty when there is none.
QString installedDataDir();

// The folder of the program's settings file called fileName: beside the program
// when it is already there, or when the program is not installed and its folder can
// be written (a portable copy); else userSettingsDir(), made on the first write. A file
// beside the program that can be read but not written, in a folder that cannot be
// written, is copied there once and the copy is used from then on.
QString settingsDir(const QString& fileName);

// Where the learner's own question files go: beside a portable copy, else userDataDir().
QString userFilesDir();

// Where question files are looked for, first to last: the current folder (as ""),
// the program's folder, userDataDir(), installedDataDir(). Unknown ones are left out.
QStringList questionFolders();
// The page on writing question files shipped with the program; empty when missing.
QString helpPagePath();
}  // namespace Platform
