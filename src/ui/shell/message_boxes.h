#pragma once
#include <QString>

class QWidget;

// Every message box of the program goes through this, so tests can record them.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Caption "情報", information icon, one OK button; returns when closed.
    virtual void information(QWidget* parent, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& caption, const QString& text) = 0;
    // はい and いいえ, はい the default and Esc いいえ; true for はい.
    virtual bool question(QWidget* parent, const QString& caption, const QString& text) = 0;

    // The boxes in use (the real ones unless a test put its own in).
    static MessageBoxes& current();
    static void setCurrent(MessageBoxes* boxes);  // nullptr: back to the real ones
};
