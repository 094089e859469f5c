#include "ui/record/keyboard_heat.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QToolTip>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/plans/question_file.h"
#include "core/keyboard/jis_keyboard.h"
#include "ui/pictures/pictures.h"

// Returns no rectangle for anything but a single character, or for a key that cannot be placed, so
// callers must be ready for an empty list.
QList<QRect> keyRectsFor(InputMode mode, const QString& keySeen) {
    if (keySeen.size() != 1) return {};
    QChar key = keySeen.at(0);
    if (mode == InputMode::Kana) {
        // Each kana on the key that carries it: ー on the yen key, ろ on the ro key.
        const KanaStroke stroke = kanaStroke(key);
        // A kana with a stroke of its own is placed by that key's cap; the others go through
        // kanaKeyFor and the picture's key names below.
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

namespace {

// CIELAB under D65, for a ramp whose steps look evenly apart.
struct Lab {
    double l, a, b;
};

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double fromLinear(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

Lab labOf(QRgb rgb) {
    const double r = toLinear(qRed(rgb) / 255.0), g = toLinear(qGreen(rgb) / 255.0),
                 b = toLinear(qBlue(rgb) / 255.0);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

QColor colourOf(const Lab& lab, double alpha) {
    const double fy = (lab.l + 16) / 116, fx = fy + lab.a / 500, fz = fy - lab.b / 200;
    const auto inv = [](double t) {
        return t * t * t > 216.0 / 24389 ? t * t * t : (116 * t - 16) / (24389.0 / 27);
    };
    const double x = inv(fx) * 0.95047, y = inv(fy), z = inv(fz) * 1.08883;
    return QColor::fromRgbF(float(fromLinear(3.2404542 * x - 1.5371385 * y - 0.4985314 * z)),
                            float(fromLinear(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z)),
                            float(fromLinear(0.0556434 * x - 0.2040259 * y + 1.0572252 * z)), float(alpha));
}

// Pale yellow through orange to dark red: lightness falls all the way, so every colour
// vision tells the steps apart, not only by hue.
QColor heatRamp(double t) {
    struct Stop {
        double t;
        QRgb rgb;
    };
    static constexpr Stop stops[] = {
        {0.0, 0xFFFFCC}, {0.2, 0xFED976}, {0.5, 0xFD8D3C}, {0.7, 0xF03B20}, {1.0, 0xBD0026},
    };
    // Multiplied onto the white caps, so their black legends stay black.
    constexpr double Alpha = 1.0;
    t = std::clamp(t, 0.0, 1.0);
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        if (t > stops[i].t) continue;
        const double u = (t - stops[i - 1].t) / (stops[i].t - stops[i - 1].t);
        const Lab a = labOf(stops[i - 1].rgb), b = labOf(stops[i].rgb);
        return colourOf({a.l + (b.l - a.l) * u, a.a + (b.a - a.a) * u, a.b + (b.b - a.b) * u}, Alpha);
    }
    return colourOf(labOf(stops[std::size(stops) - 1].rgb), Alpha);
}

// Device pixels a cap needs for its figure to sit beside its legend: a 2x screen's.
constexpr int FigureCapPixels = 24;

}  // namespace

QColor missRateColour(double rate) { return heatRamp(rate / 0.5); }

// Maps ratios 1 to 2 onto miss rates 0 to 0.5: a key at 1.5 times the typical time gets 0.25,
// yellow.
QColor slownessColour(double ratio) { return missRateColour(std::clamp(ratio - 1.0, 0.0, 1.0) / 2); }

KeyboardHeat::KeyboardHeat(InputMode mode, QWidget* parent)
    : QWidget(parent),
      mode_(mode),
      picture_(mode == InputMode::Alphanumeric ? Pictures::keyboardAbc() : Pictures::keyboardKana()) {
    setObjectName(mode == InputMode::Alphanumeric ? QStringLiteral("KeyboardRoma")
                                                  : QStringLiteral("KeyboardKana"));
    // sizeHint() reads picture_, which the initialiser list has already loaded.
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
            // Must run before asked is added up below, as the old count is the weight: 200 ms over
            // 10 and 400 ms over 30 give 350 ms. A mean of 0 means not timed and does not pull the
            // other down.
            if (s.meanMs > 0)
                t.meanMs = t.meanMs > 0
                               ? (t.meanMs * t.asked + s.meanMs * s.asked) / std::max(1, t.asked + s.asked)
                               : s.meanMs;
            t.asked += s.asked;
            t.missed += s.missed;
            // The joined text, such as "た・タ", is shown in the tooltip and split again in
            // mousePressEvent, so both must keep the same separator.
            t.key += QStringLiteral("・") + s.key;
        }
    }
    QList<double> times;
    for (const Area& a : areas_)
        if (a.stat.meanMs > 0) times << a.stat.meanMs;
    std::sort(times.begin(), times.end());
    // The middle of the sorted times; with an even count it is the upper of the two, index 2 of 4.
    // Untimed keys are left out, and 0 means that no key was timed.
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
    if (stat.meanMs <= 0 || typicalMs_ <= 0) return QColor(224, 224, 224);
    return slownessColour(stat.meanMs / typicalMs_);
}

// Outside every area the result is a default KeyStat, whose empty key the callers test for.
KeyStat KeyboardHeat::statAt(QPoint pos) const {
    for (const Area& a : areas_)
        if (a.rect.contains(pos)) return a.stat;
    return {};
}

QString KeyboardHeat::toolTipAt(QPoint pos) const {
    const KeyStat s = statAt(pos);
    if (s.key.isEmpty()) return {};
    QString text = QStringLiteral("「%1」 出題 %2回・まちがい %3回（おした数の%4%）")
                       .arg(s.key)
                       .arg(s.asked)
                       .arg(s.missed)
                       .arg(qRound(s.missRate() * 100));
    if (s.meanMs > 0) text += QStringLiteral("・平均 %1秒").arg(s.meanMs / 1000.0, 0, 'f', 2);
    return text;
}

QString KeyboardHeat::figureOf(const KeyStat& stat) const {
    if (measure_ == Measure::Misses) return QString::number(qRound(stat.missRate() * 100));
    if (stat.meanMs <= 0) return {};
    return QString::number(stat.meanMs / 1000.0, 'f', 2);
}

const KeyboardHeat::Area* KeyboardHeat::areaOf(const QString& keySeen) const {
    const QList<QRect> rects = keyRectsFor(mode_, keySeen);
    for (const Area& a : areas_)
        if (!rects.isEmpty() && a.rect == rects.first()) return &a;
    return nullptr;
}

QColor KeyboardHeat::colourOf(const QString& keySeen) const {
    const Area* a = areaOf(keySeen);
    return a ? colourOf(a->stat) : QColor();
}

QString KeyboardHeat::figureOf(const QString& keySeen) const {
    const Area* a = areaOf(keySeen);
    return a ? figureOf(a->stat) : QString();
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
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setPen(Qt::NoPen);
    for (const Area& a : areas_) {
        p.setBrush(colourOf(a.stat));
        p.drawRoundedRect(QRectF(a.rect).adjusted(1, 1, -1, -1), 2, 2);
    }
    // The figure in the cap's upper left, on a plate of its own, so a colour is never the
    // only sign; where a cap has too few pixels for it beside its legend (a 1x screen),
    // the hover tells.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (areas_.isEmpty() || areas_.first().rect.height() * dpr * scale_ < FigureCapPixels) return;
    QFont small = font();
    small.setPixelSize(8);
    small.setBold(true);
    p.setFont(small);
    const QFontMetricsF metrics(small);
    for (const Area& a : areas_) {
        const QString figure = figureOf(a.stat);
        // A pale cap without a figure is a key without misses: no need to say 0 on each.
        if (figure.isEmpty() || (measure_ == Measure::Misses && qRound(a.stat.missRate() * 100) == 0))
            continue;
        const QRectF plate(QPointF(a.rect.left() + 2, a.rect.top() + 2),
                           QSizeF(metrics.horizontalAdvance(figure) + 3, metrics.height()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 225));
        p.drawRoundedRect(plate, 2, 2);
        p.setPen(QColor(32, 32, 32));
        p.drawText(plate, Qt::AlignCenter, figure);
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
