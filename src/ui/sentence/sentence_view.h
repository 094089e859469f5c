#pragma once
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include "core/drill/drill_display.h"

// The sentence as a learner sees it: its text large, its reading under it with the part
// typed marked as the question line marks its kana, and in romaji the spelling being
// typed under that. Each wraps to the width; where it is longer than its lines, the
// lines shown follow the one in progress. With no sentence asked, the runner's line
// (the start prompt, the results) is shown in the middle.
class SentenceView : public QWidget {
public:
    explicit SentenceView(QWidget* parent = nullptr);

    void show(const DrillDisplay& display);

    // One block as it is laid out: its lines' texts, the first of them shown and how
    // many are, and the line of the character to type next.
    struct Block {
        QStringList lines;
        int first = 0;
        int shown = 0;
        int current = 0;
    };
    Block textBlock() const { return text_.block; }
    Block readingBlock() const { return reading_.block; }
    // The guide as drawn: the keys typed shown (the last of them) and the rest that fits.
    QString guideTypedShown() const { return guideTyped_; }
    QString guideRestShown() const { return guideRest_; }
    // The runner's line, when no sentence is asked.
    QString message() const { return message_; }

    static constexpr int TextLines = 3;
    static constexpr int ReadingLines = 3;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Part {
        QString text;
        int done = 0;
        QFont font;
        int maxLines = 1;
        Block block;
        QList<std::pair<int, int>> ranges;  // each line's start and length
        int lineHeight = 0;
        QString laidText;  // what `ranges` were laid out for, and at which width
        int laidWidth = -1;
    };
    void layOut(Part& part) const;
    void drawPart(QPainter& p, const Part& part, int top) const;
    void fitGuide();

    Part text_;
    Part reading_;
    QFont guideFont_;
    QString fullGuideTyped_;
    QString fullGuideRest_;
    QString guideTyped_;
    QString guideRest_;
    QString message_;
    bool guided_ = false;
};
