/*
 * Gives a group box a proxy style that draws a plain untitled frame from a cached picture and
 * hands other drawing to the base style. The boxes passed in share one style object.
 */
#include "ui/widgets/kept_group_frame.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QProxyStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include "ui/pictures/painting.h"
#include "ui/pictures/picture_cache.h"

namespace {
// Fusion's own: the picture, the frame's margin above an untitled box, its border.
constexpr char FramePicture[] = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int TopMargin = 3;
constexpr QMargins Border(6, 6, 6, 6);

class KeptGroupFrameStyle : public QProxyStyle {
public:
    // A widget does not own the style set on it, so the application does; it must exist before the
    // first box is passed in.
    KeptGroupFrameStyle() { setParent(QCoreApplication::instance()); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        if (element == PE_FrameGroupBox && box && !box->isCheckable() && box->title().isEmpty() &&
            !PictureCache::folder().isEmpty() && baseStyle()->name() == QLatin1String("fusion")) {
            const QPixmap frame = Painting::cached(QStringLiteral("groupFrame"), 1.0,
                                                   [](qreal) { return QImage(QString::fromLatin1(FramePicture)); });
            if (!frame.isNull()) {
                // A rect 200 by 100 at the origin gives a frame from y 3, 97 high: the 6-pixel
                // corners keep their size and the parts between them stretch.
                qDrawBorderPixmap(painter, option->rect.adjusted(0, TopMargin, 0, 0), Border, frame);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};
}  // namespace

void keepGroupFrame(QGroupBox* box) {
    static auto* style = new KeptGroupFrameStyle;
    box->setStyle(style);
}
