#include "ui/pictures/pictures.h"

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QRegion>
#include <QtMath>

#include <vector>

#include "ui/shell/fonts.h"

namespace {

// ---------------------------------------------------------------------------
// Keyboard geometry. The hint rings are placed by fixed offsets from the
// picture's corner, so every key must sit exactly on this grid.

struct RowSpan {
    int top;
    int bottom;  // inclusive
};
constexpr RowSpan kRows[] = {{1, 17}, {30, 52}, {57, 79}, {84, 106}, {111, 133}, {138, 160}};

enum class Face {
    Char,   // big legend lower left, shifted one small at the upper right
    Letter, // one big legend in the middle
    Label,  // small name, lines split at '\n'
    Win,    // little four-pane window sign
    Menu,   // little menu sign
    Blank,
};

struct Cap {
    const char16_t* name;      // for keyRect
    Face face;
    const char16_t* abc;       // alphanumeric legend (or the label)
    const char16_t* abcShift;
    const char16_t* kana;      // kana legend; null: same as abc
    const char16_t* kanaShift;
};

// A run of keys on one row: the first starts at x, each `width` wide, `pitch` apart.
struct Run {
    int row;
    int x;
    int width;
    int pitch;
    std::vector<Cap> caps;
};

Cap label(const char16_t* name, const char16_t* text) { return {name, Face::Label, text, nullptr, nullptr, nullptr}; }
Cap letter(const char16_t* l, const char16_t* kana, const char16_t* kanaShift = nullptr) {
    return {l, Face::Letter, l, nullptr, kana, kanaShift};
}
Cap sign(const char16_t* name, const char16_t* main, const char16_t* shifted, const char16_t* kana,
         const char16_t* kanaShift = nullptr) {
    return {name, Face::Char, main, shifted, kana, kanaShift};
}

const std::vector<Run>& runs() {
    static const std::vector<Run> table = {
        {0, 4, 22, 29, {label(u"Esc", u"Esc")}},
        {0, 56, 22, 29, {label(u"F1", u"F1"), label(u"F2", u"F2"), label(u"F3", u"F3"), label(u"F4", u"F4")}},
        {0, 190, 22, 29, {label(u"F5", u"F5"), label(u"F6", u"F6"), label(u"F7", u"F7"), label(u"F8", u"F8")}},
        {0, 323, 22, 29, {label(u"F9", u"F9"), label(u"F10", u"F10"), label(u"F11", u"F11"), label(u"F12", u"F12")}},
        {1, 4, 22, 29,
         {label(u"半角/全角", u"半角\n全角"), sign(u"1", u"1", u"!", u"ぬ"), sign(u"2", u"2", u"\"", u"ふ"),
          sign(u"3", u"3", u"#", u"あ", u"ぁ"), sign(u"4", u"4", u"$", u"う", u"ぅ"),
          sign(u"5", u"5", u"%", u"え", u"ぇ"), sign(u"6", u"6", u"&", u"お", u"ぉ"),
          sign(u"7", u"7", u"'", u"や", u"ゃ"), sign(u"8", u"8", u"(", u"ゆ", u"ゅ"),
          sign(u"9", u"9", u")", u"よ", u"ょ"), sign(u"0", u"0", nullptr, u"わ", u"を"),
          sign(u"-", u"-", u"=", u"ほ"), sign(u"^", u"^", u"~", u"へ"), sign(u"¥", u"¥", u"|", u"ー"),
          label(u"BackSpace", u"Back\nSpace")}},
        {2, 4, 36, 0, {label(u"Tab", u"Tab")}},
        {2, 47, 22, 29,
         {letter(u"Q", u"た"), letter(u"W", u"て"), letter(u"E", u"い", u"ぃ"), letter(u"R", u"す"),
          letter(u"T", u"か"), letter(u"Y", u"ん"), letter(u"U", u"な"), letter(u"I", u"に"),
          letter(u"O", u"ら"), letter(u"P", u"せ"), sign(u"@", u"@", u"`", u"゛"),
          sign(u"[", u"[", u"{", u"゜", u"「")}},
        {3, 4, 46, 0, {label(u"英数", u"英数")}},
        {3, 57, 22, 29,
         {letter(u"A", u"ち"), letter(u"S", u"と"), letter(u"D", u"し"), letter(u"F", u"は"),
          letter(u"G", u"き"), letter(u"H", u"く"), letter(u"J", u"ま"), letter(u"K", u"の"),
          letter(u"L", u"り"), sign(u";", u";", u"+", u"れ"), sign(u":", u":", u"*", u"け"),
          sign(u"]", u"]", u"}", u"む", u"」")}},
        {4, 4, 55, 0, {label(u"Shift", u"Shift")}},
        {4, 66, 22, 29,
         {letter(u"Z", u"つ", u"っ"), letter(u"X", u"さ"), letter(u"C", u"そ"), letter(u"V", u"ひ"),
          letter(u"B", u"こ"), letter(u"N", u"み"), letter(u"M", u"も"), sign(u",", u",", u"<", u"ね", u"、"),
          sign(u".", u".", u">", u"る", u"。"), sign(u"/", u"/", u"?", u"め", u"・"),
          sign(u"\\", u"\\", u"_", u"ろ")}},
        {4, 385, 47, 0, {label(u"ShiftR", u"Shift")}},
        {5, 4, 28, 35,
         {label(u"Ctrl", u"Ctrl"), {u"Win", Face::Win, nullptr, nullptr, nullptr, nullptr}, label(u"Alt", u"Alt"),
          label(u"無変換", u"無変換")}},
        {5, 144, 78, 0, {{u"Space", Face::Blank, nullptr, nullptr, nullptr, nullptr}}},
        {5, 229, 28, 35,
         {label(u"変換", u"変換"), label(u"カタカナ/ひらがな", u"カタカナ\nひらがな"), label(u"AltR", u"Alt"),
          {u"WinR", Face::Win, nullptr, nullptr, nullptr, nullptr}, {u"Menu", Face::Menu, nullptr, nullptr, nullptr, nullptr},
          label(u"CtrlR", u"Ctrl")}},
    };
    return table;
}

// The JIS Enter: wide at the upper letter row, narrower down beside the home row.
const QRect kEnterTop(QPoint(395, kRows[2].top), QPoint(431, kRows[2].bottom));
const QRect kEnterStem(QPoint(405, kRows[2].top), QPoint(431, kRows[3].bottom));
QRegion enterShape() { return QRegion(kEnterTop).united(kEnterStem); }

struct PlacedKey {
    const Cap* cap;  // null for Enter
    QRect rect;
};

const std::vector<PlacedKey>& placedKeys() {
    static const std::vector<PlacedKey> keys = [] {
        std::vector<PlacedKey> out;
        for (const Run& run : runs()) {
            int x = run.x;
            for (const Cap& cap : run.caps) {
                out.push_back({&cap, QRect(x, kRows[run.row].top, run.width, kRows[run.row].bottom - kRows[run.row].top + 1)});
                x += run.pitch;
            }
        }
        out.push_back({nullptr, enterShape().boundingRect()});
        return out;
    }();
    return keys;
}

// The points p with p + d inside `r` for every d in [-left..right] x [-top..bottom].
QRegion erode(const QRegion& r, int left, int top, int right, int bottom) {
    QRegion out = r;
    for (int dx = -left; dx <= right; ++dx)
        for (int dy = -top; dy <= bottom; ++dy) out &= r.translated(-dx, -dy);
    return out;
}

const QColor kGround(240, 232, 212);
const QColor kShade(168, 168, 168);
const QColor kRim(214, 214, 214);

void paintKeycap(QPainter& p, const QRegion& shape) {
    for (const QRect& r : shape) p.fillRect(r, Qt::black);
    const QRegion shade = erode(shape, 1, 1, 1, 1);
    for (const QRect& r : shade) p.fillRect(r, kShade);
    const QRegion rim = erode(shape, 1, 1, 2, 3);
    for (const QRect& r : rim) p.fillRect(r, kRim);
    const QRegion face = erode(shape, 2, 1, 3, 4);
    for (const QRect& r : face) p.fillRect(r, Qt::white);
}

void paintKeycap(QPainter& p, const QRect& r) {
    p.fillRect(r, Qt::black);
    p.fillRect(r.adjusted(1, 1, -1, -1), kShade);
    p.fillRect(r.adjusted(1, 1, -2, -3), kRim);
    p.fillRect(r.adjusted(2, 1, -3, -4), Qt::white);
}

QRect faceOf(const QRect& r) { return r.adjusted(2, 1, -3, -4); }

// Draws text squeezed sideways when it is wider than the room it has.
void drawFitted(QPainter& p, const QRect& box, int flags, const QString& text) {
    const QFontMetrics fm(p.font());
    int widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    if (widest <= box.width()) {
        p.drawText(box, flags, text);
        return;
    }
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
    for (int y = sheet.top() + 3; y < sheet.bottom() - 1; y += 2) p.fillRect(QRect(sheet.left() + 2, y, 5, 1), ink);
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
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.boundingRect();
}

void drawInkAt(QPainter& p, const QString& text, QPointF corner, Qt::Alignment align) {
    const QRectF ink = inkOf(p.font(), text);
    const qreal x = (align & Qt::AlignRight) ? corner.x() - ink.right() : corner.x() - ink.left();
    const qreal y = (align & Qt::AlignBottom) ? corner.y() - ink.bottom() : corner.y() - ink.top();
    p.drawText(QPointF(qRound(x), qRound(y)), text);
}

void drawInkCentred(QPainter& p, const QString& text, QPointF centre) {
    const QPointF at = centre - inkOf(p.font(), text).center();
    p.drawText(QPointF(qRound(at.x()), qRound(at.y())), text);
}

void paintKanaLegend(QPainter& p, const LegendFonts& fonts, const Cap& cap, const QRect& face) {
    const QString main = QString::fromUtf16(cap.kana);
    const QRectF mainBox(face.left() + 1, face.bottom() - 11, 12, 12);
    // the voicing marks are tiny in their em box; draw them large
    p.setFont(main == u"゛" || main == u"゜" ? fonts.marks : fonts.kana);
    if (inkOf(p.font(), main).height() < 8) drawInkCentred(p, main, mainBox.center());
    else drawInkAt(p, main, mainBox.bottomLeft(), Qt::AlignLeft | Qt::AlignBottom);
    if (cap.kanaShift) {
        p.setFont(fonts.kanaShift);
        drawInkAt(p, QString::fromUtf16(cap.kanaShift), QPointF(face.right() + 1, face.top()), Qt::AlignRight | Qt::AlignTop);
    }
}

void paintAbcLegend(QPainter& p, const LegendFonts& fonts, const Cap& cap, const QRect& face) {
    const QString main = QString::fromUtf16(cap.abc);
    if (cap.face == Face::Letter) {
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
        p.translate(2 * mainBox.left() + w, 0);
        p.scale(-1, 1);
        p.drawText(mainBox, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("/"));
        p.restore();
    } else {
        p.drawText(mainBox, Qt::AlignLeft | Qt::AlignBottom, main);
    }
    if (cap.abcShift) {
        p.setFont(fonts.symbolShift);
        p.drawText(face.adjusted(0, -1, 1, 0), Qt::AlignRight | Qt::AlignTop, QString::fromUtf16(cap.abcShift));
    }
}

void paintLegend(QPainter& p, const LegendFonts& fonts, const Cap& cap, const QRect& key, bool kana) {
    const QRect face = faceOf(key);
    p.setPen(Qt::black);
    switch (cap.face) {
    case Face::Blank:
        return;
    case Face::Win:
        paintWinSign(p, face);
        return;
    case Face::Menu:
        paintMenuSign(p, face);
        return;
    case Face::Label: {
        const QString text = QString::fromUtf16(cap.abc);
        const bool twoLines = text.contains(u'\n');
        p.setFont(twoLines ? fonts.twoLineLabel : fonts.label);
        // The two-line names need all the face; single words sit in its middle.
        drawFitted(p, twoLines ? face.adjusted(0, 0, 1, 1) : face.adjusted(1, 0, 0, 0), Qt::AlignCenter, text);
        return;
    }
    case Face::Letter:
    case Face::Char:
        if (kana) paintKanaLegend(p, fonts, cap, face);
        else paintAbcLegend(p, fonts, cap, face);
        return;
    }
}

QPixmap paintKeyboard(QSize size, bool kana) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(kGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LegendFonts fonts;
    for (const PlacedKey& key : placedKeys()) {
        if (!key.cap) {
            paintKeycap(p, enterShape());
            const QRect face = faceOf(kEnterTop);
            p.setPen(Qt::black);
            p.setFont(fonts.label);
            p.drawText(face.adjusted(1, 0, 0, 0), Qt::AlignCenter, QStringLiteral("Enter"));
            continue;
        }
        paintKeycap(p, key.rect);
        paintLegend(p, fonts, *key.cap, key.rect, kana);
    }
    p.end();
    return QPixmap::fromImage(img);
}

// ---------------------------------------------------------------------------
// Hands and fingers. A finger image is the very path of its pink finger, so a
// lit finger covers the pink one exactly.

QSize fingerSize(int finger) {
    switch (finger) {
    case 1: return {14, 23};
    case 2: case 3: case 4: return {16, 34};
    case 5: return {16, 30};
    default: return {};
    }
}

QPainterPath fingerPath(const QRectF& r) {
    const qreal w = r.width();
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + w / 2);
    path.arcTo(QRectF(r.left(), r.top(), w, w), 180, -180);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

QImage transparentImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Drawn as the left hand; the right hand is its mirror with its own character.
QPixmap paintHand(bool left) {
    const QColor skin(255, 196, 204);
    const QColor line(206, 118, 134);
    const QColor nail(255, 228, 232);
    QImage img = transparentImage(88, 72);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (!left) {
        p.translate(88, 0);
        p.scale(-1, 1);
    }
    QPainterPath palm;
    palm.moveTo(0, 28);
    palm.lineTo(67, 28);
    palm.lineTo(69, 34);
    palm.lineTo(83, 36);
    palm.cubicTo(83, 50, 72, 58, 63, 63);
    palm.lineTo(59, 72);
    palm.lineTo(9, 72);
    palm.lineTo(6, 63);
    palm.cubicTo(1, 57, 0, 50, 0, 40);
    palm.closeSubpath();

    QPainterPath hand = palm;
    for (int f = 1; f <= 5; ++f) hand = hand.united(fingerPath(Pictures::fingerRect(true, f)));
    hand = hand.simplified();
    p.fillPath(hand, skin);

    p.setClipPath(hand);
    p.setPen(QPen(line, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hand);
    for (int f = 1; f <= 5; ++f) {
        const QRectF r = Pictures::fingerRect(true, f);
        // finger sides down to the knuckles
        p.save();
        p.setClipRect(QRectF(0, 0, 88, f == 1 ? 36 : 31), Qt::IntersectClip);
        p.drawPath(fingerPath(r));
        p.restore();
        const qreal w = r.width();
        p.setPen(Qt::NoPen);
        p.setBrush(nail);
        p.drawRoundedRect(QRectF(r.left() + 4, r.top() + 3, w - 8, 8), 3, 3);
        p.setPen(QPen(line, 1));
        p.setBrush(Qt::NoBrush);
        if (f != 1) p.drawLine(QPointF(r.left() + 4, r.top() + 20), QPointF(r.right() - 4, r.top() + 20));
        p.setPen(QPen(line, 2));
    }
    // knuckles
    p.setPen(QPen(line, 1));
    for (int f = 2; f <= 5; ++f) {
        const QRectF r = Pictures::fingerRect(true, f);
        p.drawArc(QRectF(r.left() + 3, 32, r.width() - 6, 5), 0, 180 * 16);
    }
    p.resetTransform();
    p.setClipping(false);
    p.setPen(QColor(176, 64, 88));
    p.setFont(Fonts::pMincho(18, true));
    p.drawText(QRect(left ? 14 : 34, 40, 40, 26), Qt::AlignCenter, left ? QStringLiteral("左") : QStringLiteral("右"));
    p.end();
    return QPixmap::fromImage(img);
}

QPixmap paintFinger(int finger) {
    const QSize s = fingerSize(finger);
    QImage img = transparentImage(s.width(), s.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(fingerPath(QRectF(0, 0, s.width(), s.height())), QColor(255, 0, 0));
    p.end();
    return QPixmap::fromImage(img);
}

QPixmap paintRing() {
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.end();
    return QPixmap::fromImage(img);
}

// ---------------------------------------------------------------------------
// Button pictures, painted on a 16-unit grid at any pixel size.

template <typename Paint>
QPixmap paintIcon(int size, Paint paint) {
    QImage img = transparentImage(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    paint(p);
    p.end();
    return QPixmap::fromImage(img);
}

template <typename Paint>
QIcon iconOf(Paint paint) {
    QIcon icon;
    for (int s : {16, 32}) icon.addPixmap(paintIcon(s, paint));
    return icon;
}

void paintCross(QPainter& p, QColor body, QColor edge) {
    QPainterPath cross;
    cross.moveTo(3.5, 3.5);
    cross.lineTo(12.5, 12.5);
    cross.moveTo(12.5, 3.5);
    cross.lineTo(3.5, 12.5);
    p.strokePath(cross, QPen(edge, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(cross, QPen(body, 2.6, Qt::SolidLine, Qt::RoundCap));
}

// An arrow along an arc around (8, 8) from `start` degrees, `span` degrees long
// (counter-clockwise positive, as on screen with y down), ending in a head.
QPainterPath arcArrow(qreal radius, qreal start, qreal span, qreal width) {
    const QRectF box(8 - radius, 8 - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, span);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath shape = stroker.createStroke(arc);
    const qreal end = qDegreesToRadians(start + span);
    const QPointF base(8 + radius * qCos(end), 8 - radius * qSin(end));
    const qreal sign = span >= 0 ? 1 : -1;
    const QPointF dir(-qSin(end) * sign, -qCos(end) * sign);  // along the arc at its end
    const QPointF out(qCos(end), -qSin(end));                  // away from the middle
    const qreal half = width * 1.25;
    QPainterPath tip;
    tip.addPolygon(QPolygonF() << base + dir * width * 1.5 << base + out * half << base - out * half);
    tip.closeSubpath();
    return shape.united(tip).simplified();
}

void paintArrows(QPainter& p, const QPainterPath& arrows) {
    p.fillPath(arrows, QColor(40, 110, 230));
    p.strokePath(arrows, QPen(QColor(10, 40, 130), 0.9));
}

// ---------------------------------------------------------------------------
// The trophy: a cup of revolution turning about its upright axis. The handles
// and an engraved star go round with it; the light stays put.

QColor goldAt(qreal t) {
    // t 0 at the left edge to 1 at the right, lit from the upper left
    const qreal light = qBound(0.0, 1.0 - qAbs(t - 0.32) * 1.7, 1.0);
    return QColor::fromRgbF(0.55 + 0.45 * light, 0.38 + 0.52 * light, 0.05 + 0.45 * light * light);
}

QLinearGradient goldAcross(qreal x0, qreal x1) {
    QLinearGradient g(x0, 0, x1, 0);
    for (int i = 0; i <= 8; ++i) g.setColorAt(i / 8.0, goldAt(i / 8.0));
    return g;
}

void paintHandle(QPainter& p, qreal cx, qreal angle) {
    const qreal s = qSin(angle);
    const qreal c = qCos(angle);
    QPainterPath path;
    for (int i = 0; i <= 16; ++i) {
        const qreal t = i / 16.0;
        const qreal y = 7 + 11 * t;
        const qreal r = 8.5 + 5.5 * qPow(qSin(M_PI * t), 0.7);
        const QPointF pt(cx + r * s, y + 1.2 * c * qSin(M_PI * t));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    // nearer handles catch more light
    const QColor colour = c > 0 ? QColor(236, 186, 52) : QColor(168, 118, 20);
    p.strokePath(path, QPen(QColor(120, 80, 10), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(path, QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPainterPath starPath(QPointF c, qreal outer, qreal squeeze) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal r = (i % 2) ? outer * 0.45 : outer;
        const QPointF pt(c.x() + r * qCos(a) * squeeze, c.y() + r * qSin(a));
        if (i == 0) star.moveTo(pt);
        else star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

QPixmap paintTrophyFrame(int frame) {
    QImage img = transparentImage(31, 48);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The dialog shows the frames in a 40 x 40 box, so keep the cup within rows 4..43.
    p.translate(0, 1.5);
    p.scale(1, 0.9);
    const qreal cx = 15.5;
    const qreal turn = (frame + 0.5) * 2 * M_PI / 12;
    const QColor dark(110, 72, 8);

    // Handles stand at the sides when the star faces us.
    const qreal handles[2] = {turn + M_PI / 2, turn - M_PI / 2};
    for (qreal h : handles)
        if (qCos(h) <= 0) paintHandle(p, cx, h);

    // base and stem
    QPainterPath plinth;
    plinth.addRect(QRectF(cx - 10, 40, 20, 6));
    p.fillPath(plinth, QColor(70, 44, 24));
    p.fillRect(QRectF(cx - 10, 40, 20, 1), QColor(120, 80, 50));
    p.fillRect(QRectF(cx - 8, 42.5, 16, 2), goldAcross(cx - 8, cx + 8));
    QPainterPath foot;
    foot.moveTo(cx - 2, 30);
    foot.lineTo(cx + 2, 30);
    foot.cubicTo(cx + 3, 35, cx + 8, 37, cx + 8, 40);
    foot.lineTo(cx - 8, 40);
    foot.cubicTo(cx - 8, 37, cx - 3, 35, cx - 2, 30);
    p.fillPath(foot, goldAcross(cx - 8, cx + 8));
    p.fillRect(QRectF(cx - 2, 24, 4, 7), goldAcross(cx - 2, cx + 2));
    p.setPen(Qt::NoPen);
    p.setBrush(goldAcross(cx - 4, cx + 4));
    p.drawEllipse(QRectF(cx - 4, 26.5, 8, 3));

    // bowl
    QPainterPath bowl;
    bowl.moveTo(cx - 10, 5);
    bowl.cubicTo(cx - 10, 16, cx - 6, 22, cx - 2, 25);
    bowl.lineTo(cx + 2, 25);
    bowl.cubicTo(cx + 6, 22, cx + 10, 16, cx + 10, 5);
    bowl.closeSubpath();
    p.fillPath(bowl, goldAcross(cx - 10, cx + 10));
    p.strokePath(bowl, QPen(dark, 0.8));

    // the engraved star goes round on the bowl's face
    const qreal sFace = qSin(turn);
    const qreal cFace = qCos(turn);
    if (cFace > 0.15) {
        const QPointF at(cx + 7.5 * sFace, 13);
        const QPainterPath star = starPath(at, 4.2, cFace);
        p.fillPath(star, QColor(255, 244, 190));
        p.strokePath(star, QPen(QColor(150, 100, 10), 0.7));
    }

    // rim: the inside shows darker
    p.setPen(QPen(dark, 0.8));
    p.setBrush(QColor(150, 104, 18));
    p.drawEllipse(QRectF(cx - 10, 3, 20, 4.5));
    p.setPen(QPen(QColor(255, 236, 150), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(cx - 10, 3, 20, 4.5), 180 * 16, 180 * 16);

    for (qreal h : handles)
        if (qCos(h) > 0) paintHandle(p, cx, h);
    p.end();
    return QPixmap::fromImage(img);
}

}  // namespace

QRect Pictures::fingerRect(bool leftHand, int finger) {
    static const QRect left[] = {
        QRect(69, 18, 14, 23),  // thumb
        QRect(51, 2, 16, 34),   // index
        QRect(34, 2, 16, 34),   // middle
        QRect(17, 2, 16, 34),   // ring
        QRect(0, 6, 16, 30),    // little
    };
    if (finger < 1 || finger > 5) return {};
    const QRect r = left[finger - 1];
    if (leftHand) return r;
    return QRect(88 - r.left() - r.width(), r.top(), r.width(), r.height());
}

QRect Pictures::keyRect(const QString& name) {
    if (name == u"Enter") return enterShape().boundingRect();
    for (const PlacedKey& key : placedKeys())
        if (key.cap && name == QString::fromUtf16(key.cap->name)) return key.rect;
    return {};
}

QPixmap Pictures::keyboardAbc() {
    static const QPixmap* pix = new QPixmap(paintKeyboard({436, 165}, false));
    return *pix;
}

QPixmap Pictures::keyboardKana() {
    static const QPixmap* pix = new QPixmap(paintKeyboard({435, 164}, true));
    return *pix;
}

QPixmap Pictures::handLeft() {
    static const QPixmap* pix = new QPixmap(paintHand(true));
    return *pix;
}

QPixmap Pictures::handRight() {
    static const QPixmap* pix = new QPixmap(paintHand(false));
    return *pix;
}

QPixmap Pictures::finger(int finger) {
    if (finger < 1 || finger > 5) return {};
    static QPixmap* cache[5] = {};
    if (!cache[finger - 1]) cache[finger - 1] = new QPixmap(paintFinger(finger));
    return *cache[finger - 1];
}

QPixmap Pictures::ring() {
    static const QPixmap* pix = new QPixmap(paintRing());
    return *pix;
}

QIcon Pictures::closeIcon() {
    static const QIcon* icon = [] {
        auto* i = new QIcon(iconOf([](QPainter& p) { paintCross(p, QColor(230, 20, 20), QColor(130, 0, 0)); }));
        for (int s : {16, 32})
            i->addPixmap(paintIcon(s, [](QPainter& p) { paintCross(p, QColor(178, 178, 178), QColor(128, 128, 128)); }),
                         QIcon::Disabled);
        return i;
    }();
    return *icon;
}

QIcon Pictures::helpIcon() {
    static const QIcon* icon = new QIcon(iconOf([](QPainter& p) {
        QPainterPath bubble;
        bubble.addEllipse(QRectF(1, 0.5, 14, 12.5));
        QPainterPath tail;
        tail.moveTo(4, 10);
        tail.lineTo(2.5, 15.5);
        tail.lineTo(8.5, 12);
        bubble = bubble.united(tail);
        p.fillPath(bubble, QColor(40, 110, 220));
        p.strokePath(bubble, QPen(QColor(10, 50, 130), 1));
        QFont f = Fonts::pGothic(12, true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 0, 14, 13), Qt::AlignCenter, QStringLiteral("?"));
    }));
    return *icon;
}

QIcon Pictures::restartIcon() {
    static const QIcon* icon = new QIcon(iconOf([](QPainter& p) {
        paintArrows(p, arcArrow(5, -40, 250, 2.4));
    }));
    return *icon;
}

QIcon Pictures::kirikaeIcon() {
    static const QIcon* icon = new QIcon(iconOf([](QPainter& p) {
        paintArrows(p, arcArrow(5.5, 25, 120, 2.2).united(arcArrow(5.5, 205, 120, 2.2)));
    }));
    return *icon;
}

QIcon Pictures::programIcon() {
    static const QIcon* icon = new QIcon(programIconPixmap());
    return *icon;
}

QPixmap Pictures::programIconPixmap() {
    static const QPixmap* pix = [] {
        QImage img = transparentImage(32, 32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // a key cap seen from a little above: shaded skirt, light top with ピ
        const QRectF skirt(1.5, 2.5, 29, 28);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        QLinearGradient side(0, 2, 0, 31);
        side.setColorAt(0, QColor(200, 200, 200));
        side.setColorAt(1, QColor(120, 120, 120));
        p.setBrush(side);
        p.drawRoundedRect(skirt, 5, 5);
        const QRectF top(4.5, 3.5, 23, 21);
        QLinearGradient face(0, 3, 0, 25);
        face.setColorAt(0, Qt::white);
        face.setColorAt(1, QColor(226, 232, 244));
        p.setPen(QPen(QColor(150, 150, 150), 0.8));
        p.setBrush(face);
        p.drawRoundedRect(top, 4, 4);
        p.setPen(QColor(0, 96, 40));
        p.setFont(Fonts::pGothic(20, true));
        p.drawText(top.adjusted(0, 0, 0, 1), Qt::AlignCenter, QStringLiteral("ピ"));
        p.end();
        return new QPixmap(QPixmap::fromImage(img));
    }();
    return *pix;
}

QPixmap Pictures::banner() {
    static const QPixmap* pix = [] {
        QImage img = transparentImage(85, 31);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF badge(0.5, 0.5, 84, 30);
        QLinearGradient g(0, 0, 0, 31);
        g.setColorAt(0, QColor(255, 170, 60));
        g.setColorAt(0.5, QColor(240, 110, 20));
        g.setColorAt(1, QColor(200, 70, 10));
        p.setPen(QPen(QColor(140, 50, 0), 1));
        p.setBrush(g);
        p.drawRoundedRect(badge, 6, 6);
        p.setPen(QPen(QColor(255, 230, 190), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(badge.adjusted(1.5, 1.5, -1.5, -1.5), 4.5, 4.5);
        p.setFont(Fonts::pGothic(16, true));
        const QRectF textBox(4, 0, 64, 31);
        p.setPen(QColor(120, 40, 0));
        p.drawText(textBox.translated(1, 1), Qt::AlignCenter, QStringLiteral("サポート"));
        p.setPen(Qt::white);
        p.drawText(textBox, Qt::AlignCenter, QStringLiteral("サポート"));
        QPolygonF arrow;
        arrow << QPointF(71, 10) << QPointF(79, 15.5) << QPointF(71, 21);
        p.setPen(QPen(QColor(120, 40, 0), 1));
        p.setBrush(QColor(255, 240, 120));
        p.drawPolygon(arrow);
        p.end();
        return new QPixmap(QPixmap::fromImage(img));
    }();
    return *pix;
}

QList<QPixmap> Pictures::trophyFrames() {
    static const QList<QPixmap>* frames = [] {
        auto* l = new QList<QPixmap>;
        for (int i = 0; i < 12; ++i) l->append(paintTrophyFrame(i));
        return l;
    }();
    return *frames;
}
