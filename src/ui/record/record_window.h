#pragma once
#include <QString>
#include <QStringList>

#include "core/keyboard/input_mode.h"

class QWidget;

// What the learner asked of the record window for when it has closed: にがて練習.
struct PracticeRequest {
    bool asked = false;
    InputMode mode = InputMode::Alphanumeric;
    QStringList keys;  // the keys to practise; empty: the record's focus of the mode
};

// Opens the record window きろく. Its code, and Qt Charts under it, is a module of its
// own (libpicoram_record.so), loaded on the first opening: a start that never opens the
// record never loads Charts. The module is looked for beside the program, then in the
// installed module folder found from the program's folder; never on the library path
// or in the current folder, where a learner's files lie.
namespace RecordWindow {
// The dialog's result; -1 when the module could not be loaded (the learner was told why).
// `request`, when given, receives what the learner asked to practise; without it the
// window offers no practice.
int open(const QString& recordPath, QWidget* parent, PracticeRequest* request = nullptr);
// Looks in this folder only; empty: back to the real places.
void setModuleDirForTesting(const QString& dir);
}  // namespace RecordWindow

// The module's one entry point, found by name.
extern "C" int picoram_open_record(const QString& recordPath, QWidget* parent, PracticeRequest* request);
