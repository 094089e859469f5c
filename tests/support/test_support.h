#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "ui/shell/message_boxes.h"
#include "form_view.h"

class PracticeWindow;

// Records message boxes instead of showing them. While it lives it is the
// program's message-box interface.
class RecordingBoxes : public MessageBoxes {
public:
    enum Kind { Information, Warning, Error, Question };
    struct Box {
        Kind kind;
        QString caption;
        QString text;
    };
    RecordingBoxes();
    ~RecordingBoxes() override;

    void information(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& caption, const QString& text) override;
    void error(QWidget* parent, const QString& caption, const QString& text) override;
    // Recorded as a box; answered with `answer`.
    bool question(QWidget* parent, const QString& caption, const QString& text) override;
    bool answer = false;

    QList<Box> boxes;
    QStringList texts() const;
    // Called while a box is "open", as if the learner looked at it before OK.
    std::function<void(const Box&)> onShow;
};

// A temporary program folder: the program file, its settings file and question
// files live there; the working directory is a separate folder inside it.
class TempProgramDir {
public:
    TempProgramDir();
    ~TempProgramDir();

    QString programDir() const;    // holds the program file "picoram"
    QString workDir() const;       // the current directory while this lives
    QString settingsPath() const;  // programDir()/Picoram.ini
    QString dataHome() const;      // XDG_DATA_HOME while this lives
    QString recordPath() const;    // the learner's record under it
    QByteArray settings() const;   // the settings file's bytes, empty when missing
    void writeSettings(const QByteArray& bytes) const;
    // Writes a file relative to the program folder (or the working folder).
    void writeProgramFile(const QString& name, const QByteArray& bytes) const;
    void writeWorkFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    QString oldCwd_;
    QByteArray oldDataHome_;
};

// Creates the practice window, shows it, and waits until it is active and
// MainPanel has the focus, so keys go where a learner's would.
std::unique_ptr<PracticeWindow> showForm();

// Sends a key as a learner types it: press then release, on the focused control.
// text is what the key produces (empty for keys that produce nothing).
void typeKey(PracticeWindow& form, int qtKey, const QString& text,
             Qt::KeyboardModifiers mods = Qt::NoModifier);
void pressKey(PracticeWindow& form, int qtKey, const QString& text,
              Qt::KeyboardModifiers mods = Qt::NoModifier);
void releaseKey(PracticeWindow& form, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A key as X delivers it, with its keycode: the yen key (132) and the ro key (97) type
// the same character, and only the keycode tells them apart.
void typeKeyWithKeycode(PracticeWindow& form, quint32 xKeycode, int qtKey, const QString& text,
                        Qt::KeyboardModifiers mods = Qt::NoModifier);

// Text colour of a question-line slot.
QColor slotColor(const PracticeWindow& form, int slot);
