#include "ui/widgets/kept_caption.h"

#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QtMath>

#include "ui/pictures/painting.h"
#include "ui/pictures/picture_cache.h"

namespace {
// At a whole ratio every widget's corner falls on a device pixel, and the picture drawn
// there is the same image as the painting; between pixels it would not be.
bool wholeRatio(qreal dpr) { return dpr >= 1 && qFuzzyCompare(dpr, qreal(qRound(dpr))); }
}  // namespace

// Everything the label's painting depends on: what it says, how, in which colours.
QString KeptCaption::pictureName() const {
    QPalette pal = palette();
    pal.setCurrentColorGroup(!isEnabled()       ? QPalette::Disabled
                             : isActiveWindow() ? QPalette::Active
                                                : QPalette::Inactive);
    QByteArray all = text().toUtf8() + '\n' + font().key().toUtf8() + '\n';
    all += QByteArray::number(width()) + 'x' + QByteArray::number(height()) + ',' +
           QByteArray::number(int(alignment())) + ',' + QByteArray::number(margin()) + ',' +
           QByteArray::number(indent()) + ',' + QByteArray::number(isEnabled()) + ',' +
           QByteArray::number(frameStyle()) + ',' + style()->name().toUtf8() + ',';
    for (QPalette::ColorRole role : {foregroundRole(), QPalette::Light, QPalette::Dark, QPalette::Mid})
        all += Painting::colourKey(pal.color(role));
    return Painting::keptName(u"caption", all);
}

void KeptCaption::paintEvent(QPaintEvent* event) {
    const qreal dpr = devicePixelRatioF();
    if (painting_ || PictureCache::folder().isEmpty() || text().isEmpty() || !wholeRatio(dpr)) {
        QLabel::paintEvent(event);
        return;
    }
    const QPixmap picture = Painting::kept(pictureName(), dpr);
    if (!picture.isNull()) {
        QPainter(this).drawPixmap(0, 0, picture);
        return;
    }
    QLabel::paintEvent(event);
    // Kept once this frame is out: a widget is not painted twice in one pass.
    if (!keeping_) {
        keeping_ = true;
        QTimer::singleShot(0, this, [this] { keepPicture(); });
    }
}

void KeptCaption::keepPicture() {
    keeping_ = false;
    const qreal dpr = devicePixelRatioF();
    if (PictureCache::folder().isEmpty() || !wholeRatio(dpr)) return;
    const QString name = pictureName();
    if (!Painting::kept(name, dpr).isNull()) return;
    QImage image = Painting::canvas(width(), height(), dpr);
    painting_ = true;
    {
        QPainter p(&image);
        render(&p, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    painting_ = false;
    Painting::keep(name, dpr, std::move(image));
}
