// The door into the record module: the program finds it by name on the first opening.
#include "ui/record/record_dialog.h"
#include "ui/record/record_window.h"

extern "C" Q_DECL_EXPORT int picoram_open_record(const QString& recordPath, QWidget* parent,
                                                 PracticeRequest* request) {
    RecordDialog record(recordPath, parent);
    record.offerPractice(request != nullptr);
    const int result = record.showModal();
    if (request) *request = record.practiceRequest();
    return result;
}
