/*
 * Pixmaps are asked of Painting::cached with a name, the device pixel ratio and a painter to call
 * with that ratio. The name has to tell apart everything but the ratio, so a finger or frame
 * number is part of it as well as being bound in the painter. Four icons come straight from
 * Painting, and the two rectangle lookups paint nothing.
 */
#include "ui/pictures/pictures.h"

#include "core/keyboard/jis_keyboard.h"
#include "ui/pictures/painting.h"

// The facade: each picture by its family's painter, through the one cache.

QPixmap Pictures::keyboardAbc(qreal dpr) {
    return Painting::cached(QStringLiteral("keyboardAbc"), dpr,
                            [](qreal r) { return Painting::keyboard(false, r); });
}

QPixmap Pictures::keyboardKana(qreal dpr) {
    return Painting::cached(QStringLiteral("keyboardKana"), dpr,
                            [](qreal r) { return Painting::keyboard(true, r); });
}

QPixmap Pictures::handLeft(qreal dpr) {
    return Painting::cached(QStringLiteral("handLeft"), dpr, [](qreal r) { return Painting::hand(true, r); });
}

QPixmap Pictures::handRight(qreal dpr) {
    return Painting::cached(QStringLiteral("handRight"), dpr,
                            [](qreal r) { return Painting::hand(false, r); });
}

QPixmap Pictures::finger(int finger, qreal dpr) {
    // The check comes before the name is built, so finger 0 or 6 gives a null pixmap and "finger6"
    // is never asked for.
    if (finger < 1 || finger > 5) return {};
    return Painting::cached(QStringLiteral("finger%1").arg(finger), dpr,
                            [finger](qreal r) { return Painting::finger(finger, r); });
}

QPixmap Pictures::ring(qreal dpr) { return Painting::cached(QStringLiteral("ring"), dpr, &Painting::ring); }

QIcon Pictures::closeIcon() { return Painting::closeIcon(); }
QIcon Pictures::helpIcon() { return Painting::helpIcon(); }
QIcon Pictures::restartIcon() { return Painting::restartIcon(); }
QIcon Pictures::kirikaeIcon() { return Painting::kirikaeIcon(); }

QIcon Pictures::programIcon() {
    QIcon icon;
    // Both ratios go into the one icon, so Qt can pick the sharper pixmap on a high-density
    // screen.
    for (qreal dpr : {1.0, 2.0})
        icon.addPixmap(programIconPixmap(dpr));
    return icon;
}

QPixmap Pictures::programIconPixmap(qreal dpr) {
    return Painting::cached(QStringLiteral("programIcon"), dpr, &Painting::programIcon);
}

QPixmap Pictures::banner(qreal dpr) {
    return Painting::cached(QStringLiteral("banner"), dpr, &Painting::banner);
}

QList<QPixmap> Pictures::trophyFrames(qreal dpr) {
    QList<QPixmap> frames;
    // Frame 3 is asked for as "trophy3"; under one shared name the twelve frames could not be told
    // apart.
    for (int i = 0; i < 12; ++i)
        frames.append(Painting::cached(QStringLiteral("trophy%1").arg(i), dpr,
                                       [i](qreal r) { return Painting::trophyFrame(i, r); }));
    return frames;
}

QRect Pictures::fingerRect(bool leftHand, int finger) { return Painting::fingerRect(leftHand, finger); }

QRect Pictures::keyRect(const QString& name) {
    const JisKey* key = jisKeyNamed(name);
    return key ? key->cap() : QRect();
}
