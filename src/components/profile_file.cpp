#include "components/profile_file.h"
// TODO: implemented by the settings work.
QString ProfileFile::readString(const QString&, const QString&, const QString&, const QString& d) { return d; }
bool ProfileFile::writeString(const QString&, const QString&, const QString&, const QString&) { return false; }
