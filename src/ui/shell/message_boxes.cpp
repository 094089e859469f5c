/*
 * Shows messages and yes/no questions in modal QMessageBox dialogs, whose calls return once the
 * box is closed. Callers reach them through current(), which gives the object last passed to
 * setCurrent(), or the built-in one when that is null.
 */
#include "ui/shell/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
// Plain text always: a path such as "<i>ab</i> x" is shown as it is spelt.
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

class RealMessageBoxes : public MessageBoxes {
public:
    void information(QWidget* parent, const QString& text) override {
        showBox(parent, QMessageBox::Information, QStringLiteral("情報"), text);
    }
    void warning(QWidget* parent, const QString& caption, const QString& text) override {
        showBox(parent, QMessageBox::Warning, caption, text);
    }
    void error(QWidget* parent, const QString& caption, const QString& text) override {
        showBox(parent, QMessageBox::Critical, caption, text);
    }
    bool question(QWidget* parent, const QString& caption, const QString& text) override {
        // NoButton leaves the box empty, so the two buttons added below are its only ones.
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
        box.setTextFormat(Qt::PlainText);
        QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        // Esc or closing the window counts as a click on いいえ, the escape button, so both give
        // false.
        return box.clickedButton() == yes;
    }
};

RealMessageBoxes& realBoxes() {
    // Built on first use and kept until exit, so the reference stays valid between calls.
    static RealMessageBoxes boxes;
    return boxes;
}
// Not owned: whoever sets it must keep the object alive until it is replaced or reset to nullptr.
MessageBoxes* currentBoxes = nullptr;
}  // namespace

MessageBoxes& MessageBoxes::current() { return currentBoxes ? *currentBoxes : realBoxes(); }
void MessageBoxes::setCurrent(MessageBoxes* boxes) { currentBoxes = boxes; }
