#pragma once
#include <QColor>
#include <QPalette>
#include <QRect>
#include <QWidget>

// Colours of the practice window, shared by its build and its drawing.
namespace PracticeColours {
inline const QColor Green(0, 128, 0);
inline const QColor White(255, 255, 255);
inline const QColor Aqua(0, 255, 255);     // the slot to type next
inline const QColor Fuchsia(255, 0, 255);  // a typed slot
inline const QColor PanelYellow(255, 255, 0);
// The keys typed in the romaji guide: 4.8:1 against Green (Fuchsia is 1.6:1), and
// apart from the white of the keys to come.
inline const QColor GuideTyped(255, 255, 0);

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

// Places in MainPanel that change as a drill runs, shared by the build and the drawing.
namespace PracticePlaces {
// The note: under the line; or, while the romaji guide is there, above it at the right,
// clear of the miss mark.
inline const QRect NoteUnderTheLine(2, 66, 463, 20);
inline const QRect NoteAboveTheLine(270, 6, 195, 20);
// The miss mark over the line; with the guide under it, raised to end where the guide begins.
inline const QRect MissMark(187, 7, 82, 65);
inline const QRect MissMarkOverAGuide(187, 1, 82, 65);
}  // namespace PracticePlaces
