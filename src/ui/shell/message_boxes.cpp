#include "ui/shell/message_boxes.h"

#include <QMessageBox>

namespace {
class RealMessageBoxes : public MessageBoxes {
public:
    void information(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, QStringLiteral("情報"), text, QMessageBox::Ok);
    }
    void warning(QWidget* parent, const QString& caption, const QString& text) override {
        QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
    }
    void error(QWidget* parent, const QString& caption, const QString& text) override {
        QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
    }
};

RealMessageBoxes& realBoxes() {
    static RealMessageBoxes boxes;
    return boxes;
}
MessageBoxes* currentBoxes = nullptr;
}  // namespace

MessageBoxes& MessageBoxes::current() { return currentBoxes ? *currentBoxes : realBoxes(); }
void MessageBoxes::setCurrent(MessageBoxes* boxes) { currentBoxes = boxes; }
