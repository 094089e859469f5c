/*
 * Paints a whole keyboard by walking the key table: for each key a cap of nested layers, then its
 * legend inside the white face. Ordinary caps are plain rectangles; Enter is a region, because it
 * has a notch at the lower left. The kana flag selects the legends of the character keys, while
 * named keys look the same in both pictures. Kana are placed by the ink they leave, letters and
 * symbols by the alignment of their font.
 */
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "core/keyboard/jis_keyboard.h"
#include "ui/pictures/painting.h"
#include "ui/shell/fonts.h"

// The keyboard pictures, painted from the key table: the caps where the table puts
// them, with its legends.

namespace {

// The JIS Enter: wide at the upper letter row, narrower down beside the home row.
QRect enterTop(const JisKey& enter) {
    // Tab stands in the upper letter row, so its bottom edge tells where the wide part ends. The
    // table must hold a key of that name, since the result is used unchecked.
    const QRect box = enter.cap();
    return QRect(box.topLeft(), QPoint(box.right(), jisKeyNamed(u"Tab")->cap().bottom()));
}

QRegion enterShape(const JisKey& enter) {
    const QRect box = enter.cap();
    const QRect stem(QPoint(box.left() + 10, box.top()), box.bottomRight());
    return QRegion(enterTop(enter)).united(stem);
}

// The points p with p + d inside `r` for every d in [-left..right] x [-top..bottom].
QRegion erode(const QRegion& r, int left, int top, int right, int bottom) {
    // A point p lies in r moved by -d exactly when p + d lies in r, so intersecting the moved
    // copies leaves the wanted points. A row 0..9 with left 1 and right 2 shrinks to 1..7, just as
    // adjusting a rectangle would.
    QRegion out = r;
    for (int dx = -left; dx <= right; ++dx)
        for (int dy = -top; dy <= bottom; ++dy)
            out &= r.translated(-dx, -dy);
    return out;
}

const QColor kGround(240, 232, 212);
const QColor kShade(168, 168, 168);
const QColor kRim(214, 214, 214);

void paintKeycap(QPainter& p, const QRegion& shape) {
    // Each layer is smaller than the last and covers its middle, so the order matters. Eroding the
    // whole region, not its rectangles one by one, carries the border around the inner corner of
    // Enter. The margins must match those of the rectangle version below.
    for (const QRect& r : shape)
        p.fillRect(r, Qt::black);
    const QRegion shade = erode(shape, 1, 1, 1, 1);
    for (const QRect& r : shade)
        p.fillRect(r, kShade);
    const QRegion rim = erode(shape, 1, 1, 2, 3);
    for (const QRect& r : rim)
        p.fillRect(r, kRim);
    const QRegion face = erode(shape, 2, 1, 3, 4);
    for (const QRect& r : face)
        p.fillRect(r, Qt::white);
}

void paintKeycap(QPainter& p, const QRect& r) {
    p.fillRect(r, Qt::black);
    p.fillRect(r.adjusted(1, 1, -1, -1), kShade);
    p.fillRect(r.adjusted(1, 1, -2, -3), kRim);
    p.fillRect(r.adjusted(2, 1, -3, -4), Qt::white);
}

// The same margins as the white layer of paintKeycap; legends are laid out against this rectangle.
QRect faceOf(const QRect& r) { return r.adjusted(2, 1, -3, -4); }

// Draws text squeezed sideways when it is wider than the room it has.
void drawFitted(QPainter& p, const QRect& box, int flags, const QString& text) {
    const QFontMetrics fm(p.font());
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    if (widest <= box.width()) {
        p.drawText(box, flags, text);
        return;
    }
    // The box is widened by the same factor that the painter narrows: with 20 of room and 25 of
    // text, sx is 0.8 and the box 25, so the text just fits. Empty text has width 0 and has
    // already left above, so widest is not zero here.
    const qreal sx = qreal(box.width()) / widest;
    p.save();
    p.translate(box.left(), 0);
    p.scale(sx, 1.0);
    p.drawText(QRectF(0, box.top(), box.width() / sx, box.height()), flags, text);
    p.restore();
}

void paintWinSign(QPainter& p, const QRect& face) {
    const QPoint c = face.center();
    const QColor ink(60, 60, 60);
    // The squares cover -4..-1 and 1..4 around the centre, leaving a cross one pixel wide between
    // them.
    p.fillRect(QRect(c.x() - 4, c.y() - 4, 4, 4), ink);
    p.fillRect(QRect(c.x() + 1, c.y() - 4, 4, 4), ink);
    p.fillRect(QRect(c.x() - 4, c.y() + 1, 4, 4), ink);
    p.fillRect(QRect(c.x() + 1, c.y() + 1, 4, 4), ink);
}

void paintMenuSign(QPainter& p, const QRect& face) {
    const QPoint c = face.center();
    const QColor ink(60, 60, 60);
    QRect sheet(c.x() - 4, c.y() - 5, 9, 11);
    p.fillRect(sheet, ink);
    p.fillRect(sheet.adjusted(1, 1, -1, -1), Qt::white);
    // The sheet is 11 high, so the lines fall at 3, 5 and 7 below its top.
    for (int y = sheet.top() + 3; y < sheet.bottom() - 1; y += 2)
        p.fillRect(QRect(sheet.left() + 2, y, 5, 1), ink);
}

struct LegendFonts {
    QFont letter = Fonts::pGothic(13, true);
    QFont symbolShift = Fonts::pGothic(10);
    QFont kana = Fonts::gothic(13);
    QFont marks = Fonts::gothic(28);
    QFont kanaShift = Fonts::gothic(10);
    QFont label = Fonts::gothic(9);
    QFont twoLineLabel = Fonts::gothic(8);
};

// Where text drawn at the origin puts ink. Kana punctuation and the voicing marks
// sit anywhere in their em box, so legends are placed by their ink.
QRectF inkOf(const QFont& font, const QString& text) {
    // The baseline is at y = 0, so ink above it has negative y.
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.boundingRect();
}

void drawInkAt(QPainter& p, const QString& text, QPointF corner, Qt::Alignment align) {
    const QRectF ink = inkOf(p.font(), text);
    // Drawing at x shifts the ink by x, so its own offset is taken off: ink starting at 2 and
    // wanted at 10 is drawn at 8. The painter's font must be set beforehand, as the ink is
    // measured with it.
    const qreal x = (align & Qt::AlignRight) ? corner.x() - ink.right() : corner.x() - ink.left();
    const qreal y = (align & Qt::AlignBottom) ? corner.y() - ink.bottom() : corner.y() - ink.top();
    p.drawText(QPointF(qRound(x), qRound(y)), text);
}

void drawInkCentred(QPainter& p, const QString& text, QPointF centre) {
    const QPointF at = centre - inkOf(p.font(), text).center();
    p.drawText(QPointF(qRound(at.x()), qRound(at.y())), text);
}

void paintKanaLegend(QPainter& p, const LegendFonts& fonts, const JisKey& cap, const QRect& face) {
    const QString main = QString::fromUtf16(cap.kana);
    // QRect::bottom() is the last pixel row, so 11 above it with a height of 12 ends exactly on
    // the lower edge of the face.
    const QRectF mainBox(face.left() + 1, face.bottom() - 11, 12, 12);
    // the voicing marks are tiny in their em box; draw them large
    p.setFont(main == u"゛" || main == u"゜" ? fonts.marks : fonts.kana);
    // Low ink would cling to the bottom of the box, so it is centred instead.
    if (inkOf(p.font(), main).height() < 8)
        drawInkCentred(p, main, mainBox.center());
    else
        drawInkAt(p, main, mainBox.bottomLeft(), Qt::AlignLeft | Qt::AlignBottom);
    if (cap.kanaShift) {
        p.setFont(fonts.kanaShift);
        drawInkAt(p, QString::fromUtf16(cap.kanaShift), QPointF(face.right() + 1, face.top()),
                  Qt::AlignRight | Qt::AlignTop);
    }
}

void paintAbcLegend(QPainter& p, const LegendFonts& fonts, const JisKey& cap, const QRect& face) {
    const QString main = QString::fromUtf16(cap.abc);
    if (cap.face == CapFace::Letter) {
        p.setFont(fonts.letter);
        p.drawText(face.adjusted(0, 1, 1, 2), Qt::AlignCenter, main);
        return;
    }
    p.setFont(fonts.letter);
    const QRect mainBox = face.adjusted(1, 2, 0, 2);
    if (main == u"\\") {
        // The Japanese faces draw 0x5C as a yen sign; the ro key shows a backslash.
        const int w = QFontMetrics(p.font()).horizontalAdvance(u'/');
        p.save();
        // Mirrors the slash within its own width, x becoming 2 * left + w - x: with left 10 and w
        // 6, 10 and 16 change places.
        p.translate(2 * mainBox.left() + w, 0);
        p.scale(-1, 1);
        p.drawText(mainBox, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("/"));
        p.restore();
    } else {
        p.drawText(mainBox, Qt::AlignLeft | Qt::AlignBottom, main);
    }
    if (cap.abcShift) {
        p.setFont(fonts.symbolShift);
        p.drawText(face.adjusted(0, -1, 1, 0), Qt::AlignRight | Qt::AlignTop,
                   QString::fromUtf16(cap.abcShift));
    }
}

void paintLegend(QPainter& p, const LegendFonts& fonts, const JisKey& cap, const QRect& key, bool kana) {
    const QRect face = faceOf(key);
    p.setPen(Qt::black);
    switch (cap.face) {
        case CapFace::Blank:
        // Enter gets its label in keyboard(), which centres it in the wide upper part.
        case CapFace::Enter: return;
        case CapFace::Win: paintWinSign(p, face); return;
        case CapFace::Menu: paintMenuSign(p, face); return;
        case CapFace::Label: {
            const QString text = QString::fromUtf16(cap.abc);
            const bool twoLines = text.contains(u'\n');
            p.setFont(twoLines ? fonts.twoLineLabel : fonts.label);
            // The two-line names need all the face; single words sit in its middle.
            drawFitted(p, twoLines ? face.adjusted(0, 0, 1, 1) : face.adjusted(1, 0, 0, 0), Qt::AlignCenter,
                       text);
            return;
        }
        case CapFace::Letter:
        case CapFace::Char:
            if (kana)
                paintKanaLegend(p, fonts, cap, face);
            else
                paintAbcLegend(p, fonts, cap, face);
            return;
    }
}

}  // namespace

QImage Painting::keyboard(bool kana, qreal dpr) {
    // The two pictures were drawn a pixel apart in size; the window lays them as they are.
    const QSize size = kana ? QSize(435, 164) : QSize(436, 165);
    QImage img = canvas(size.width(), size.height(), dpr);
    // Covers the transparent canvas, so the finished picture is opaque.
    img.fill(kGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LegendFonts fonts;
    for (const JisKey& key : jisKeys()) {
        if (key.face == CapFace::Enter) {
            // cap() is the box around the whole key; filling it as a rectangle would also cover
            // the notch, 10 pixels wide, to the left of the stem.
            paintKeycap(p, enterShape(key));
            const QRect face = faceOf(enterTop(key));
            p.setPen(Qt::black);
            p.setFont(fonts.label);
            p.drawText(face.adjusted(1, 0, 0, 0), Qt::AlignCenter, QStringLiteral("Enter"));
            continue;
        }
        paintKeycap(p, key.cap());
        paintLegend(p, fonts, key, key.cap(), kana);
    }
    p.end();
    return img;
}
