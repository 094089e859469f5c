#pragma once
// For the tests that link the record window's module.
#include <functional>

#include "ui/record/record_dialog.h"

// Plays the learner in the record window while it lives: `look` sees each opening,
// and `opened` counts them.
struct RecordWindowHook {
    explicit RecordWindowHook(std::function<void(RecordDialog&)> look) {
        RecordDialog::modalHookForTesting() = [this, look](RecordDialog& f) {
            ++opened;
            look(f);
        };
    }
    ~RecordWindowHook() { RecordDialog::modalHookForTesting() = nullptr; }
    RecordWindowHook(const RecordWindowHook&) = delete;
    RecordWindowHook& operator=(const RecordWindowHook&) = delete;
    int opened = 0;
};
