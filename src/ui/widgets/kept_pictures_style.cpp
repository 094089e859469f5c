#include "ui/widgets/kept_pictures_style.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QtMath>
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

void addColour(QByteArray& to, const QColor& c) { to += QByteArray::number(c.rgba64(), 16) + ','; }

class KeptPicturesStyle : public QProxyStyle {
public:
    KeptPicturesStyle() { setParent(QCoreApplication::instance()); }

    // All the style draws of an untitled, plain box is its frame.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        if (control == CC_GroupBox && box && !box->isCheckable() && !box->isFlat() && box->title().isEmpty() &&
            keeping()) {
            const QPixmap frame = Painting::cached(QStringLiteral("groupFrame"), 1.0,
                                                   [](qreal) { return QImage(QString::fromLatin1(FramePicture)); });
            if (!frame.isNull()) {
                qDrawBorderPixmap(painter, option->rect.adjusted(0, TopMargin, 0, 0), Border, frame);
                return;
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const QString name = (element == CE_PushButtonLabel || element == CE_ToolButtonLabel) && keeping() &&
                                     onWholePixels(*painter)
                                 ? labelName(element, option, *painter)
                                 : QString();
        if (name.isEmpty()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const qreal dpr = painter->deviceTransform().m11();
        QPixmap label = Painting::kept(name, dpr);
        if (label.isNull()) {
            QImage canvas = Painting::canvas(option->rect.width(), option->rect.height(), dpr);
            QPainter p(&canvas);
            p.setFont(painter->font());
            p.setPen(painter->pen());
            p.setBrush(painter->brush());
            p.setLayoutDirection(painter->layoutDirection());
            p.setRenderHints(painter->renderHints());
            p.translate(-option->rect.topLeft());
            QProxyStyle::drawControl(element, option, &p, widget);
            p.end();
            label = Painting::keep(name, dpr, std::move(canvas));
        }
        painter->drawPixmap(option->rect.topLeft(), label);
    }

private:
    bool keeping() const {
        return !PictureCache::folder().isEmpty() && baseStyle()->name() == QLatin1String("fusion");
    }

    // Everything the label's drawing depends on; empty for a state that is not kept.
    static QString labelName(ControlElement element, const QStyleOption* option, const QPainter& painter) {
        if (option->state & (State_MouseOver | State_Sunken | State_HasFocus)) return {};
        QString text;
        QIcon icon;
        QSize iconSize;
        QByteArray all = QByteArray::number(int(element)) + ',';
        if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            text = b->text;
            icon = b->icon;
            iconSize = b->iconSize;
            all += QByteArray::number(int(b->features)) + ',';
        } else if (const auto* t = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            text = t->text;
            icon = t->icon;
            iconSize = t->iconSize;
            all += QByteArray::number(int(t->features)) + ',' + QByteArray::number(int(t->toolButtonStyle)) +
                   ',' + QByteArray::number(int(t->arrowType)) + ',';
        } else {
            return {};
        }
        const qreal dpr = painter.deviceTransform().m11();
        all += text.toUtf8() + '\n' + painter.font().key().toUtf8() + '\n';
        all += QByteArray::number(option->rect.width()) + 'x' + QByteArray::number(option->rect.height()) + ',' +
               QByteArray::number(int(option->state)) + ',' + QByteArray::number(int(option->direction)) + ',' +
               QByteArray::number(iconSize.width()) + 'x' + QByteArray::number(iconSize.height()) + ',';
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Light,
                                             QPalette::Button, QPalette::Text})
                addColour(all, option->palette.color(group, role));
        if (!icon.isNull()) {
            // An icon is told by its pixels: its key changes from start to start.
            const QImage pixels =
                icon.pixmap(iconSize, dpr, option->state & State_Enabled ? QIcon::Normal : QIcon::Disabled)
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            all += QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()) + ',';
            all += QByteArray::fromRawData(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
        }
        return QStringLiteral("label-") +
               QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha1).toHex().left(20));
    }
};

KeptPicturesStyle* keptPicturesStyle() {
    static auto* style = new KeptPicturesStyle;
    return style;
}
}  // namespace

void keepGroupFrame(QGroupBox* box) { box->setStyle(keptPicturesStyle()); }

void keepButtonLabel(QAbstractButton* button) { button->setStyle(keptPicturesStyle()); }
