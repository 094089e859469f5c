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
QList<QRect> keyRectsFor(TInputMode mode, const QString& keySeen);

// Colour of a miss rate: green for none, through yellow, to red from 50% on.
QColor missRateColour(double rate);

// The keyboard picture of one mode with every asked key coloured by its miss rate;
// hovering a key tells its counts.
class TKeyboardHeat : public QWidget {
    Q_OBJECT
public:
    TKeyboardHeat(TInputMode mode, QWidget* parent = nullptr);
    void setStats(const QList<KeyStat>& stats);
    // The stats of the key under a point of the picture (key empty when none).
    KeyStat statAt(QPoint pos) const;
    QString toolTipAt(QPoint pos) const;
    QColor colourOf(const QString& keySeen) const;  // invalid when not asked

    QSize sizeHint() const override { return picture_.deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Area {
        QRect rect;
        KeyStat stat;
    };
    TInputMode mode_;
    QPixmap picture_;
    QList<Area> areas_;
};
