// Renders the practice window to a PNG, offscreen, at 1x:
//   QT_QPA_PLATFORM=offscreen build/picoram_snapshot out.png
// as it looks at a first start; with --drill, a kana word drill of 師範 under way, as a
// learner who cleared the two levels below leaves it: two kana of a word typed, the
// clock at a few seconds, Space held for the finger and the key (the metainfo's
// screenshot, data/screenshots/practice.png).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "core/keyboard/jis_keyboard.h"
#include "core/settings/platform.h"
#include "ui/practice/practice_window.h"

namespace {

constexpr quint32 SpaceKeycode = 65;
constexpr quint32 LeftShiftKeycode = 50;

void send(QWidget& window, QEvent::Type type, int qtKey, quint32 xKeycode, const QString& text,
          Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QKeyEvent event(type, qtKey, mods, xKeycode, 0, 0, text);
    QApplication::sendEvent(target ? target : &window, &event);
}

// The kana the drill asks now, typed on its key as X delivers it (the left Shift
// first where it needs one); false when the question is none the kana keys type.
bool typeAskedKana(PracticeWindow& window) {
    const DrillDisplay& d = window.session().display();
    for (const QuestionSlot& slot : d.line) {
        if (slot.mark != SlotMark::Current) continue;
        const KanaStroke k = slot.text.size() == 1 ? kanaStroke(slot.text.at(0)) : KanaStroke{};
        if (!k.key) return false;
        const QChar typed(k.key->types(InputMode::Alphanumeric, k.shift));
        const int qtKey = typed.toUpper().unicode();
        const Qt::KeyboardModifiers mods = k.shift ? Qt::ShiftModifier : Qt::NoModifier;
        if (k.shift) send(window, QEvent::KeyPress, Qt::Key_Shift, LeftShiftKeycode, {}, mods);
        send(window, QEvent::KeyPress, qtKey, k.key->xKeycode, typed, mods);
        send(window, QEvent::KeyRelease, qtKey, k.key->xKeycode, typed, mods);
        if (k.shift) send(window, QEvent::KeyRelease, Qt::Key_Shift, LeftShiftKeycode, {});
        return true;
    }
    return false;
}

void space(QWidget& window) {
    send(window, QEvent::KeyPress, Qt::Key_Space, SpaceKeycode, QStringLiteral(" "));
    send(window, QEvent::KeyRelease, Qt::Key_Space, SpaceKeycode, QStringLiteral(" "));
}

// The kana of the word on the line already typed; 0 while none is asked.
int doneOfWord(const PracticeWindow& window) {
    int done = 0;
    bool asked = false;
    for (const QuestionSlot& slot : window.session().display().line) {
        done += slot.mark == SlotMark::Done;
        asked = asked || slot.mark == SlotMark::Current;
    }
    return asked ? done : 0;
}

void runFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool drill = args.removeAll(QStringLiteral("--drill")) > 0;
    const QString out = args.value(0, QStringLiteral("picoram.png"));
    QTemporaryDir dir;  // a portable copy of its own: no settings file but the one below
    Platform::setProgramFilePathForTesting(dir.path() + QStringLiteral("/picoram"));
    if (drill) {
        QFile settings(dir.filePath(QStringLiteral("Picoram.ini")));
        if (!settings.open(QIODevice::WriteOnly) ||
            settings.write("[Level]\r\nMode=3\r\n[Key]\r\nMode=0\r\n[Ranking]\r\n"
                           "OneAbc_1=52\r\nOneKana_1=58\r\nOneAbcRandom_1=74\r\nOneKanaRandom_1=79\r\n") < 0)
            return 1;
        settings.close();
        // The shipped question files, configured beside this tool in the build folder.
        const QDir built(QCoreApplication::applicationDirPath());
        for (const QString& name : built.entryList({QStringLiteral("kana*.txt")}, QDir::Files))
            QFile::copy(built.filePath(name), dir.filePath(name));
    }
    PracticeWindow window;
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    if (drill) {
        space(window);
        runFor(700);
        // Two kana of a word done and some still to type: a word shorter than that is
        // typed through and the next one taken.
        for (int keys = 0; doneOfWord(window) < 2; ++keys) {
            if (keys == 30 || !typeAskedKana(window)) return 1;
            runFor(300);
        }
        runFor(3500);
        // Space held: the finger and the key shown while it is down.
        send(window, QEvent::KeyPress, Qt::Key_Space, SpaceKeycode, QStringLiteral(" "));
        runFor(100);
        if (!window.session().display().ring) return 1;
    }
    return window.grab().save(out) ? 0 : 1;
}
