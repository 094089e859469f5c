#pragma once
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "core/keyboard/input_mode.h"
#include "core/record/record_store.h"

// Where a key the learner was asked lies on the keyboard picture of its mode. The one
// place that knows the picture's key names, so it can later read them from the
// keyboard table instead.
QList<QRect> keyRectsFor(InputMode mode, const QString& keySeen);

// Colour of a miss rate: pale yellow for none, through orange, to dark red from 50% on,
// lighter to darker all the way.
QColor missRateColour(double rate);
// Colour of a key's mean time against the typical one: pale up to it, dark red from twice.
QColor slownessColour(double ratio);

// The keyboard picture of one mode with every asked key coloured by its miss rate or
// its speed; hovering a key tells its counts and time, a click asks to practise it.
class KeyboardHeat : public QWidget {
    Q_OBJECT
public:
    enum class Measure { Misses, Speed };

    KeyboardHeat(InputMode mode, QWidget* parent = nullptr);
    InputMode mode() const { return mode_; }
    void setStats(const QList<KeyStat>& stats);
    void setMeasure(Measure measure);
    Measure measure() const { return measure_; }
    // The stats of the key under a point of the picture (key empty when none).
    KeyStat statAt(QPoint pos) const;
    QString toolTipAt(QPoint pos) const;
    QColor colourOf(const QString& keySeen) const;  // invalid when not asked
    // What the key's cap says in figures: the percentage of its presses wrong ("12"), or
    // its mean time in seconds ("0.62"); empty when not asked.
    QString figureOf(const QString& keySeen) const;

    // Drawn smaller where a window is short of room, keys and all; 1: the picture's size.
    void setScale(qreal scale);
    qreal scale() const { return scale_; }
    QSize pictureSize() const { return picture_.deviceIndependentSize().toSize(); }
    QSize sizeHint() const override { return (QSizeF(pictureSize()) * scale_).toSize(); }

signals:
    void keyClicked(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Area {
        QRect rect;
        KeyStat stat;
    };
    QColor colourOf(const KeyStat& stat) const;
    QString figureOf(const KeyStat& stat) const;
    const Area* areaOf(const QString& keySeen) const;
    QPoint onPicture(QPointF pos) const { return (pos / scale_).toPoint(); }

    InputMode mode_;
    Measure measure_ = Measure::Misses;
    double typicalMs_ = 0.0;  // the median of the keys' mean times
    qreal scale_ = 1.0;
    QPixmap picture_;
    QList<Area> areas_;
};
