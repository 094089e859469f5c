#pragma once
#include <QColor>
#include <QPalette>
#include <QWidget>

// Colours of the practice window, shared by its build and its drawing.
namespace PracticeColours {
inline const QColor Green(0, 128, 0);
inline const QColor White(255, 255, 255);
inline const QColor Aqua(0, 255, 255);     // the slot to type next
inline const QColor Fuchsia(255, 0, 255);  // a typed slot
inline const QColor PanelYellow(255, 255, 0);

inline void setColors(QWidget* w, const QColor& background, const QColor& text = QColor()) {
    QPalette p = w->palette();
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        w->setAutoFillBackground(true);
    }
    if (text.isValid()) p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
}
}  // namespace PracticeColours
