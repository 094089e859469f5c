#include "ui/widgets/lamp.h"

#include <QEvent>
#include <QList>
#include <QPainter>
#include <QResizeEvent>
#include <memory>

namespace {

// One cell, top row first: '.' background, g grey, k black, + white, B body, H glint.
constexpr const char* kCellPattern[Lamp::CellHeight] = {
    "....gggg....", "..ggkkkkgg..", ".g.kBBBBk.g.", ".gkBBHHBBk+.", "gkBBHBBBBBg+",
    "gkBHBBBBBBg+", "gkBHBBBBBBg+", "gkBBBBBBBBg+", "gkBBBBBBBBg+", ".gkBBBBBBg+.",
    ".g.gBBBBg.+.", "..++gggg++..", "....++++....",
};

constexpr QRgb kTeal = qRgb(0, 128, 128);
constexpr QRgb kGrey = qRgb(128, 128, 128);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

struct CellColours {
    QRgb body;
    QRgb glint;
};

// [row][column]: rows red, green, yellow, disabled; column 0 unlit, 1 lit.
constexpr CellColours kCellColours[4][2] = {
    {{qRgb(128, 0, 0), qRgb(255, 0, 0)}, {qRgb(255, 0, 0), kWhite}},
    {{qRgb(0, 128, 0), qRgb(0, 255, 0)}, {qRgb(0, 255, 0), kWhite}},
    {{qRgb(128, 128, 0), qRgb(255, 255, 0)}, {qRgb(255, 255, 0), kWhite}},
    {{kTeal, kWhite}, {kTeal, kWhite}},
};

struct LampBitmap {
    QImage Bitmap;          // the strip as built, teal background
    QList<Lamp*> Clients;   // live lamps, not owned
    QRgb TransparentColor;  // the strip's bottom-left pixel
    QImage Keyed;           // Bitmap with TransparentColor see-through, for painting
};

std::unique_ptr<LampBitmap> SharedLEDBitmap;
int loadCount = 0;

void acquireStrip(Lamp* lamp) {
    if (!SharedLEDBitmap) {
        auto shared = std::make_unique<LampBitmap>();
        shared->Bitmap = Lamp::buildStrip();
        shared->TransparentColor = shared->Bitmap.pixel(0, shared->Bitmap.height() - 1);
        shared->Keyed = shared->Bitmap.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shared->Keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shared->Keyed.scanLine(y));
            for (int x = 0; x < shared->Keyed.width(); ++x) {
                if (line[x] == shared->TransparentColor) line[x] = qRgba(0, 0, 0, 0);
            }
        }
        SharedLEDBitmap = std::move(shared);
        ++loadCount;
    }
    SharedLEDBitmap->Clients.append(lamp);
}

// The cell's pixel grid as shapes, for screens with more than one device pixel to a
// pixel: a sunken ring, shaded at the upper left and lit at the lower right, the body and
// its glint.
void paintLampShapes(QPainter& p, const CellColours& colours) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QRectF outer(0.5, 0.5, 11, 12);
    p.setPen(QPen(QColor(kGrey), 1));
    p.drawArc(outer, 45 * 16, 180 * 16);
    p.setPen(QPen(QColor(kWhite), 1));
    p.drawArc(outer, 225 * 16, 180 * 16);
    // teal is the see-through colour: a disabled lamp shows only its ring and glint
    if (colours.body != kTeal) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(colours.body));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 10));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kBlack), 1));
    p.drawArc(QRectF(1.5, 1.5, 9, 10), 60 * 16, 150 * 16);
    p.setPen(QPen(QColor(colours.glint), 1, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(3.5, 3.5, 6, 7), 95 * 16, 95 * 16);
}

void releaseStrip(Lamp* lamp) {
    if (!SharedLEDBitmap) return;
    SharedLEDBitmap->Clients.removeAll(lamp);
    if (SharedLEDBitmap->Clients.isEmpty()) SharedLEDBitmap.reset();
}

}  // namespace

Lamp::Lamp(QWidget* parent) : QWidget(parent) {
    acquireStrip(this);
    setFixedSize(CellWidth, CellHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Constructed with a parent, no ParentChange reaches this class; hook it here.
    watchParent();
}

Lamp::~Lamp() { releaseStrip(this); }

void Lamp::setLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    apply();
}

void Lamp::setColor(LampColour color) {
    if (color == color_) return;
    color_ = color;
    apply();
}

void Lamp::apply() {
    // Without a parent there is no background to draw on; the next paint after
    // placing the lamp shows the state.
    if (parentWidget()) DrawLED();
    if (OnChangeState) OnChangeState(this);
}

QPoint Lamp::currentCell() const {
    // The lamp's own Enabled: a disabled parent leaves its look alone.
    return testAttribute(Qt::WA_ForceDisabled) ? QPoint(0, 3) : QPoint(lit_ ? 1 : 0, color_);
}

void Lamp::DrawLED() { repaint(); }

const QImage* Lamp::sharedStrip() { return SharedLEDBitmap ? &SharedLEDBitmap->Bitmap : nullptr; }

int Lamp::stripLoadCount() { return loadCount; }

QImage Lamp::buildStrip() {
    QImage strip(2 * CellWidth, 4 * CellHeight, QImage::Format_RGB32);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
            const CellColours& c = kCellColours[row][column];
            for (int y = 0; y < CellHeight; ++y) {
                for (int x = 0; x < CellWidth; ++x) {
                    QRgb rgb = kTeal;
                    switch (kCellPattern[y][x]) {
                        case 'g': rgb = kGrey; break;
                        case 'k': rgb = kBlack; break;
                        case '+': rgb = kWhite; break;
                        case 'B': rgb = c.body; break;
                        case 'H': rgb = c.glint; break;
                        default: break;
                    }
                    strip.setPixel(column * CellWidth + x, row * CellHeight + y, rgb);
                }
            }
        }
    }
    return strip;
}

QColor Lamp::backgroundColor() const {
    const QWidget* owner = parentWidget() ? parentWidget() : this;
    return owner->palette().color(owner->backgroundRole());
}

void Lamp::paintEvent(QPaintEvent*) {
    if (!SharedLEDBitmap) return;
    const QPoint cell = currentCell();
    const QRect source(cell.x() * CellWidth, cell.y() * CellHeight, CellWidth, CellHeight);
    QPainter p(this);
    p.fillRect(QRect(0, 0, CellWidth, CellHeight), backgroundColor());
    if (devicePixelRatioF() != 1.0) {
        paintLampShapes(p, kCellColours[cell.y()][cell.x()]);
        return;
    }
    p.drawImage(QPoint(0, 0), SharedLEDBitmap->Keyed, source);
}

// Tells before the repaint that the base class schedules for enabled and palette changes.
void Lamp::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        const bool ownEnabled = !testAttribute(Qt::WA_ForceDisabled);
        if (ownEnabled != ownEnabled_) {
            ownEnabled_ = ownEnabled;
            if (OnChangeState) OnChangeState(this);
        }
    }
    QWidget::changeEvent(event);
}

void Lamp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size() != QSize(CellWidth, CellHeight)) resize(CellWidth, CellHeight);
}

bool Lamp::event(QEvent* event) {
    if (event->type() == QEvent::ParentAboutToChange && watchedParent_) {
        watchedParent_->removeEventFilter(this);
        watchedParent_.clear();
    } else if (event->type() == QEvent::ParentChange) {
        watchParent();
        update();
    }
    return QWidget::event(event);
}

void Lamp::watchParent() {
    if (watchedParent_) watchedParent_->removeEventFilter(this);
    watchedParent_ = parentWidget();
    if (watchedParent_) watchedParent_->installEventFilter(this);
}

// The parent's colour reaches this lamp through palette propagation only while the
// lamp has no palette of its own; watching the parent covers both.
bool Lamp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedParent_ && event->type() == QEvent::PaletteChange) update();
    return QWidget::eventFilter(watched, event);
}
