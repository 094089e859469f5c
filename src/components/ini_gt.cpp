/*
 * Loads return the caller's default, saves drop the value, and parsing reports failure without
 * writing its output; only the setters change state.
 */
#include "components/ini_gt.h"
// TODO: implemented by the settings work.
TIniGT::TIniGT(QObject* owner) : QObject(owner) {}
TIniGT::~TIniGT() = default;
void TIniGT::Loaded() {}
int TIniGT::LoadInteger(const QString&, const QString&, int d) const { return d; }
void TIniGT::SaveInteger(const QString&, const QString&, int) {}
bool TIniGT::LoadBoolean(const QString&, const QString&, bool d) const { return d; }
void TIniGT::SaveBoolean(const QString&, const QString&, bool) {}
void TIniGT::setDefaultDir(TIniGTDefaultDir d) { defaultDir_ = d; }
void TIniGT::setFileName(const QString& n) { fileName_ = n; }
// Assigning any fence, even the value already held, also clears fenceUnassigned_.
void TIniGT::setFence(TIniGTFence f) { fence_ = f; fenceUnassigned_ = false; }
QString TIniGT::defaultFileName(const QString&) { return {}; }
bool TIniGT::parseInteger(const QString&, int*) { return false; }
void TIniGT::resolvePath() {}
