/*
 * Finds the record module on disk, loads it and passes calls on to its entry point. open() calls
 * load() only while the cached pointer is null, and load() takes the first folder from
 * moduleFolders() that holds the file. A success is kept for later openings; a failure is not, so
 * the next opening searches again.
 */
#include "ui/record/record_window.h"

#include <QFileInfo>
#include <QLibrary>

#include "core/settings/platform.h"
#include "ui/shell/message_boxes.h"

#ifndef PICORAM_RECORD_MODULE
#define PICORAM_RECORD_MODULE "libpicoram_record.so"
#endif
#ifndef PICORAM_RECORD_FROM_BIN
#define PICORAM_RECORD_FROM_BIN "../lib/picoram"
#endif

namespace {

using Entry = decltype(&picoram_open_record);

QString& testDir() {
    static QString dir;
    return dir;
}

Entry& loadedEntry() {
    static Entry entry = nullptr;
    return entry;
}

QStringList moduleFolders() {
    if (!testDir().isEmpty()) return {testDir()};
    const QString dir = Platform::programDir();
    // Without this, an empty folder would turn into a candidate in the root directory.
    if (dir.isEmpty()) return {};
    return {dir, Platform::fromProgramDir(QStringLiteral(PICORAM_RECORD_FROM_BIN))};
}

// The entry point, or nullptr with the reason in words for the learner.
Entry load(QString* reason) {
    QString path;
    for (const QString& folder : moduleFolders()) {
        const QString candidate = folder + QStringLiteral("/" PICORAM_RECORD_MODULE);
        // The first file found decides: if it fails to load, the next folder is not tried.
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        *reason =
            QStringLiteral("きろくの部品 %1 が見つかりません").arg(QStringLiteral(PICORAM_RECORD_MODULE));
        return nullptr;
    }
    // A full path: the loader searches nowhere else. Every symbol is bound now, so a
    // module that does not fit this program fails here and not in the middle of a call.
    QLibrary library(path);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        qWarning("record module: %s", qPrintable(library.errorString()));
        *reason = QStringLiteral("きろくの部品 %1 を読み込めません").arg(Platform::displayPath(path));
        return nullptr;
    }
    // The lookup goes by name alone and checks no signature, so the header's declaration and the
    // module must change together.
    const auto entry = reinterpret_cast<Entry>(library.resolve("picoram_open_record"));
    if (!entry) {
        library.unload();
        *reason =
            QStringLiteral("きろくの部品 %1 がこのピコラムと合いません").arg(Platform::displayPath(path));
    }
    // QLibrary's destructor does not unload, so the pointer stays valid after `library` goes.
    return entry;
}

}  // namespace

int RecordWindow::open(const QString& recordPath, QWidget* parent, PracticeRequest* request) {
    Entry& entry = loadedEntry();
    if (!entry) {
        QString reason;
        entry = load(&reason);
        if (!entry) {
            MessageBoxes::current().information(
                parent, QStringLiteral("きろくの画面を開けません。ピコラムを入れ直してください。\n（%1）")
                            .arg(reason));
            return -1;
        }
    }
    return entry(recordPath, parent, request);
}

void RecordWindow::setModuleDirForTesting(const QString& dir) {
    testDir() = dir;
    // Forgetting the entry makes the next open() search again; a module already loaded stays
    // loaded.
    loadedEntry() = nullptr;
}
