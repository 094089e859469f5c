/*
 * Makes the program's pictures as pixmaps of a fixed size, each filled with one colour by the
 * helper filled(); icons wrap such a pixmap. Nothing is cached, so a call builds its result anew,
 * and as with any QPixmap the QGuiApplication must exist first.
 */
#include "resources/pictures.h"
#include <QPainter>
// TODO: painted pictures.
namespace {
QPixmap filled(int w, int h, QColor c) { QPixmap p(w, h); p.fill(c); return p; }
}
QPixmap Pictures::keyboardAbc() { return filled(436, 165, QColor(240, 230, 210)); }
QPixmap Pictures::keyboardKana() { return filled(435, 164, QColor(240, 230, 210)); }
QPixmap Pictures::handLeft() { return filled(88, 72, QColor(255, 200, 200)); }
QPixmap Pictures::handRight() { return filled(88, 72, QColor(255, 200, 200)); }
// Finger 1 gives 14 x 23 and 5 gives 16 x 30; another number, even one outside 2 to 4, gives 16 x
// 34.
QPixmap Pictures::finger(int f) { return filled(f == 1 ? 14 : 16, f == 1 ? 23 : f == 5 ? 30 : 34, Qt::red); }
QPixmap Pictures::ring() { return filled(32, 32, Qt::red); }
QIcon Pictures::closeIcon() { return QIcon(filled(16, 16, Qt::red)); }
QIcon Pictures::helpIcon() { return QIcon(filled(16, 16, Qt::yellow)); }
QIcon Pictures::restartIcon() { return QIcon(filled(16, 16, Qt::blue)); }
QIcon Pictures::kirikaeIcon() { return QIcon(filled(16, 16, Qt::blue)); }
QIcon Pictures::programIcon() { return QIcon(programIconPixmap()); }
QPixmap Pictures::programIconPixmap() { return filled(32, 32, Qt::green); }
QPixmap Pictures::banner() { return filled(85, 31, Qt::cyan); }
QList<QPixmap> Pictures::trophyFrames() { QList<QPixmap> l; for (int i = 0; i < 12; ++i) l << filled(31, 48, Qt::yellow); return l; }
