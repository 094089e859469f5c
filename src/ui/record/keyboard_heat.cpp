#include "ui/record/keyboard_heat.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QToolTip>

#include "core/plans/question_file.h"
#include "core/keyboard/jis_keyboard.h"
#include "ui/pictures/pictures.h"

QList<QRect> keyRectsFor(InputMode mode, const QString& keySeen) {
    if (keySeen.size() != 1) return {};
    QChar key = keySeen.at(0);
    if (mode == InputMode::Kana) {
        // Each kana on the key that carries it: ー on the yen key, ろ on the ro key.
        const KanaStroke stroke = kanaStroke(key);
        if (stroke.key) return {stroke.key->cap()};
        key = kanaKeyFor(key);
        if (key.isNull()) return {};
    }
    key = key.toUpper();
    QList<QRect> rects;
    const QRect r = Pictures::keyRect(QString(key));
    if (!r.isEmpty()) rects << r;
    // In alphanumeric mode "\" is typed on the yen key as well as on the ro key.
    if (mode == InputMode::Alphanumeric && key == QLatin1Char('\\'))
        rects << Pictures::keyRect(QStringLiteral("¥"));
    return rects;
}

QColor missRateColour(double rate) {
    const double t = std::clamp(rate / 0.5, 0.0, 1.0);
    return QColor::fromHsvF(float((1.0 - t) / 3.0), 0.85f, 1.0f, 0.6f);
}

QColor slownessColour(double ratio) { return missRateColour(std::clamp(ratio - 1.0, 0.0, 1.0) / 2); }

KeyboardHeat::KeyboardHeat(InputMode mode, QWidget* parent)
    : QWidget(parent),
      mode_(mode),
      picture_(mode == InputMode::Alphanumeric ? Pictures::keyboardAbc() : Pictures::keyboardKana()) {
    setObjectName(mode == InputMode::Alphanumeric ? QStringLiteral("KeyboardRoma")
                                                  : QStringLiteral("KeyboardKana"));
    setFixedSize(sizeHint());
    setMouseTracking(true);
}

void KeyboardHeat::setStats(const QList<KeyStat>& stats) {
    areas_.clear();
    for (const KeyStat& s : stats) {
        for (const QRect& r : keyRectsFor(mode_, s.key)) {
            // Keys seen differently on one key (た and タ) share its colour.
            auto same =
                std::find_if(areas_.begin(), areas_.end(), [&](const Area& a) { return a.rect == r; });
            if (same == areas_.end()) {
                areas_.append(Area{r, s});
                continue;
            }
            // Times weighed by how often each was asked: near enough for a colour.
            KeyStat& t = same->stat;
            if (s.meanMs > 0)
                t.meanMs = t.meanMs > 0
                               ? (t.meanMs * t.asked + s.meanMs * s.asked) / std::max(1, t.asked + s.asked)
                               : s.meanMs;
            t.asked += s.asked;
            t.missed += s.missed;
            t.key += QStringLiteral("・") + s.key;
        }
    }
    QList<double> times;
    for (const Area& a : areas_)
        if (a.stat.meanMs > 0) times << a.stat.meanMs;
    std::sort(times.begin(), times.end());
    typicalMs_ = times.isEmpty() ? 0.0 : times.at(times.size() / 2);
    update();
}

void KeyboardHeat::setScale(qreal scale) {
    if (qFuzzyCompare(scale, scale_)) return;
    scale_ = scale;
    setFixedSize(sizeHint());
    update();
}

void KeyboardHeat::setMeasure(Measure measure) {
    measure_ = measure;
    update();
}

QColor KeyboardHeat::colourOf(const KeyStat& stat) const {
    if (measure_ == Measure::Misses) return missRateColour(stat.missRate());
    // A key never timed has no colour of speed.
    if (stat.meanMs <= 0 || typicalMs_ <= 0) return QColor(160, 160, 160, 90);
    return slownessColour(stat.meanMs / typicalMs_);
}

KeyStat KeyboardHeat::statAt(QPoint pos) const {
    for (const Area& a : areas_)
        if (a.rect.contains(pos)) return a.stat;
    return {};
}

QString KeyboardHeat::toolTipAt(QPoint pos) const {
    const KeyStat s = statAt(pos);
    if (s.key.isEmpty()) return {};
    QString text = QStringLiteral("「%1」 出題 %2回・まちがい %3回（%4%）")
                       .arg(s.key)
                       .arg(s.asked)
                       .arg(s.missed)
                       .arg(qRound(s.missRate() * 100));
    if (s.meanMs > 0) text += QStringLiteral("・平均 %1秒").arg(s.meanMs / 1000.0, 0, 'f', 2);
    return text;
}

QColor KeyboardHeat::colourOf(const QString& keySeen) const {
    const QList<QRect> rects = keyRectsFor(mode_, keySeen);
    for (const Area& a : areas_)
        if (!rects.isEmpty() && a.rect == rects.first()) return colourOf(a.stat);
    return {};
}

void KeyboardHeat::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Painted for the screen it is on, as the practice keyboard is.
    const qreal dpr = p.paintEngine()->paintDevice()->devicePixelRatioF();
    if (!qFuzzyCompare(picture_.devicePixelRatio(), dpr))
        picture_ =
            mode_ == InputMode::Alphanumeric ? Pictures::keyboardAbc(dpr) : Pictures::keyboardKana(dpr);
    if (!qFuzzyCompare(scale_, 1.0)) {
        p.scale(scale_, scale_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    p.drawPixmap(0, 0, picture_);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Area& a : areas_) {
        p.setPen(Qt::NoPen);
        p.setBrush(colourOf(a.stat));
        p.drawRoundedRect(QRectF(a.rect).adjusted(1, 1, -1, -1), 2, 2);
    }
}

void KeyboardHeat::mousePressEvent(QMouseEvent* event) {
    const KeyStat s = statAt(onPicture(event->position()));
    // A key shared by two legends (た・タ) is practised as the first.
    if (event->button() == Qt::LeftButton && !s.key.isEmpty())
        emit keyClicked(s.key.section(QStringLiteral("・"), 0, 0));
    QWidget::mousePressEvent(event);
}

bool KeyboardHeat::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(onPicture(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}
