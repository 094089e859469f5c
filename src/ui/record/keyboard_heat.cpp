#include "ui/record/keyboard_heat.h"

#include <QHelpEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QToolTip>

#include "core/drill/question_file.h"
#include "core/keyboard/jis_keyboard.h"
#include "ui/pictures/pictures.h"

QList<QRect> keyRectsFor(TInputMode mode, const QString& keySeen) {
    if (keySeen.size() != 1) return {};
    QChar key = keySeen.at(0);
    if (mode == TInputMode::Kana) {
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
    if (mode == TInputMode::Roma && key == QLatin1Char('\\')) rects << Pictures::keyRect(QStringLiteral("¥"));
    return rects;
}

QColor missRateColour(double rate) {
    const double t = std::clamp(rate / 0.5, 0.0, 1.0);
    return QColor::fromHsvF(float((1.0 - t) / 3.0), 0.85f, 1.0f, 0.6f);
}

TKeyboardHeat::TKeyboardHeat(TInputMode mode, QWidget* parent)
    : QWidget(parent),
      mode_(mode),
      picture_(mode == TInputMode::Roma ? Pictures::keyboardAbc() : Pictures::keyboardKana()) {
    setObjectName(mode == TInputMode::Roma ? QStringLiteral("KeyboardRoma") : QStringLiteral("KeyboardKana"));
    setFixedSize(sizeHint());
    setMouseTracking(true);
}

void TKeyboardHeat::setStats(const QList<KeyStat>& stats) {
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
            same->stat.asked += s.asked;
            same->stat.missed += s.missed;
            same->stat.key += QStringLiteral("・") + s.key;
        }
    }
    update();
}

KeyStat TKeyboardHeat::statAt(QPoint pos) const {
    for (const Area& a : areas_)
        if (a.rect.contains(pos)) return a.stat;
    return {};
}

QString TKeyboardHeat::toolTipAt(QPoint pos) const {
    const KeyStat s = statAt(pos);
    if (s.key.isEmpty()) return {};
    return QStringLiteral("「%1」 出題 %2回・まちがい %3回（%4%）")
        .arg(s.key)
        .arg(s.asked)
        .arg(s.missed)
        .arg(qRound(s.missRate() * 100));
}

QColor TKeyboardHeat::colourOf(const QString& keySeen) const {
    const QList<QRect> rects = keyRectsFor(mode_, keySeen);
    for (const Area& a : areas_)
        if (!rects.isEmpty() && a.rect == rects.first()) return missRateColour(a.stat.missRate());
    return {};
}

void TKeyboardHeat::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Painted for the screen it is on, as the practice keyboard is.
    const qreal dpr = p.paintEngine()->paintDevice()->devicePixelRatioF();
    if (!qFuzzyCompare(picture_.devicePixelRatio(), dpr))
        picture_ = mode_ == TInputMode::Roma ? Pictures::keyboardAbc(dpr) : Pictures::keyboardKana(dpr);
    p.drawPixmap(0, 0, picture_);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Area& a : areas_) {
        p.setPen(Qt::NoPen);
        p.setBrush(missRateColour(a.stat.missRate()));
        p.drawRoundedRect(QRectF(a.rect).adjusted(1, 1, -1, -1), 2, 2);
    }
}

bool TKeyboardHeat::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}
