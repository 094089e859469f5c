#include "ui/widgets/kept_pictures_style.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QtMath>
#include <functional>
#include <qdrawutil.h>

#include "ui/pictures/painting.h"
#include "ui/pictures/picture_cache.h"

namespace {
// Fusion's own: the picture, the frame's margin above an untitled box, its border.
constexpr char FramePicture[] = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int TopMargin = 3;
constexpr QMargins Border(6, 6, 6, 6);

// The painter's device pixels fall on whole pixels of a canvas at a whole ratio: only
// then is a kept picture the same image as the style's drawing.
bool onWholePixels(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    const qreal dpr = t.m11();
    const auto whole = [](qreal v) { return qFuzzyCompare(v + 1, qreal(qRound(v)) + 1); };
    return t.type() <= QTransform::TxScale && dpr >= 1 && t.m22() == dpr && whole(dpr) && whole(t.dx()) &&
           whole(t.dy());
}

// Set while a kept picture is being drawn: what the style draws inside it is not
// kept a second time.
thread_local bool drawingKept = false;

class KeptPicturesStyle : public QProxyStyle {
public:
    KeptPicturesStyle() { setParent(QCoreApplication::instance()); }

    // A group box, untitled and plain, is its frame alone; a tool button at rest is its
    // bevel and label.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const bool plainBox =
            control == CC_GroupBox && box && !box->isCheckable() && !box->isFlat() && box->title().isEmpty();
        if ((plainBox || control == CC_ToolButton) && keeping(*painter)) {
            const QString name = plainBox
                                     ? QStringLiteral("groupFrame-") + QString::number(option->rect.width()) +
                                           u'x' + QString::number(option->rect.height())
                                     : pictureName(int(control) + 1000, option, *painter);
            if (!name.isEmpty()) {
                drawKept(name, option->rect, *painter, [&](QPainter& p) {
                    if (plainBox)
                        drawGroupFrame(option->rect, p);
                    else
                        QProxyStyle::drawComplexControl(control, option, &p, widget);
                });
                return;
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // A push button at rest: its bevel and label.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const QString name = element == CE_PushButton && keeping(*painter)
                                 ? pictureName(int(element), option, *painter)
                                 : QString();
        if (name.isEmpty()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        drawKept(name, option->rect, *painter,
                 [&](QPainter& p) { QProxyStyle::drawControl(element, option, &p, widget); });
    }

private:
    bool keeping(const QPainter& painter) const {
        return !drawingKept && !PictureCache::folder().isEmpty() &&
               baseStyle()->name() == QLatin1String("fusion") && onWholePixels(painter);
    }

    // Fusion's frame of an untitled box, from the picture it is drawn from.
    static void drawGroupFrame(const QRect& rect, QPainter& p) {
        const QPixmap frame = Painting::cached(QStringLiteral("groupFrame"), 1.0, [](qreal) {
            return QImage(QString::fromLatin1(FramePicture));
        });
        if (frame.isNull()) return;
        qDrawBorderPixmap(&p, rect.adjusted(0, TopMargin, 0, 0), Border, frame);
    }

    // The picture kept under the name, drawn where the style would draw; painted by the
    // style over a clear canvas the first time.
    static void drawKept(const QString& name, const QRect& rect, QPainter& painter,
                         const std::function<void(QPainter&)>& draw) {
        const qreal dpr = painter.deviceTransform().m11();
        QPixmap picture = Painting::kept(name, dpr);
        if (picture.isNull()) {
            QImage canvas = Painting::canvas(rect.width(), rect.height(), dpr);
            QPainter p(&canvas);
            p.setFont(painter.font());
            p.setPen(painter.pen());
            p.setBrush(painter.brush());
            p.setLayoutDirection(painter.layoutDirection());
            p.setRenderHints(painter.renderHints());
            p.translate(-rect.topLeft());
            drawingKept = true;
            draw(p);
            drawingKept = false;
            p.end();
            picture = Painting::keep(name, dpr, std::move(canvas));
        }
        painter.drawPixmap(rect.topLeft(), picture);
    }

    // Everything a button's drawing depends on; empty for a state that is not kept.
    static QString pictureName(int element, const QStyleOption* option, const QPainter& painter) {
        if (option->state & (State_MouseOver | State_Sunken | State_HasFocus)) return {};
        QString text;
        QIcon icon;
        QSize iconSize;
        QByteArray all = QByteArray::number(element) + ',';
        if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            text = b->text;
            icon = b->icon;
            iconSize = b->iconSize;
            all += QByteArray::number(int(b->features)) + ',';
        } else if (const auto* t = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            if (t->activeSubControls != SC_None) return {};
            text = t->text;
            icon = t->icon;
            iconSize = t->iconSize;
            all += QByteArray::number(int(t->features)) + ',' + QByteArray::number(int(t->toolButtonStyle)) +
                   ',' + QByteArray::number(int(t->arrowType)) + ',' +
                   QByteArray::number(int(t->subControls)) + ',';
        } else {
            return {};
        }
        const qreal dpr = painter.deviceTransform().m11();
        all += text.toUtf8() + '\n' + painter.font().key().toUtf8() + '\n';
        all += QByteArray::number(option->rect.width()) + 'x' + QByteArray::number(option->rect.height()) +
               ',' + QByteArray::number(int(option->state)) + ',' +
               QByteArray::number(int(option->direction)) + ',' + QByteArray::number(iconSize.width()) + 'x' +
               QByteArray::number(iconSize.height()) + ',';
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                all += Painting::colourKey(option->palette.color(group, QPalette::ColorRole(role)));
        if (!icon.isNull()) {
            // An icon is told by its pixels: its key changes from start to start.
            const QImage pixels =
                icon.pixmap(iconSize, dpr, option->state & State_Enabled ? QIcon::Normal : QIcon::Disabled)
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            all += QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()) + ',';
            all += QByteArray::fromRawData(reinterpret_cast<const char*>(pixels.constBits()),
                                           pixels.sizeInBytes());
        }
        return Painting::keptName(u"button", all);
    }
};

KeptPicturesStyle* keptPicturesStyle() {
    static auto* style = new KeptPicturesStyle;
    return style;
}
}  // namespace

void keepGroupFrame(QGroupBox* box) { box->setStyle(keptPicturesStyle()); }

void keepButtonLabel(QAbstractButton* button) { button->setStyle(keptPicturesStyle()); }
