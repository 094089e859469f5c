/*
 * Paints the sentence being typed on a green field: text, reading and romaji guide, or a centred
 * message when the display carries no sentence. show() copies what it needs from a DrillDisplay,
 * lays out the two parts, fits the guide and asks for a repaint, and resizeEvent() repeats the
 * layout for the new width. paintEvent() only draws from these members, so whatever changes them
 * must redo layOut() and fitGuide() first.
 */
#include "ui/sentence/sentence_view.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "ui/shell/fonts.h"

namespace {
// As the practice window's question line has them.
const QColor Green(0, 128, 0);
const QColor White(255, 255, 255);
const QColor Aqua(0, 255, 255);        // the character to type next
const QColor Fuchsia(255, 0, 255);     // typed
const QColor GuideTyped(255, 255, 0);  // the keys typed in the romaji guide

constexpr int Margin = 10;
constexpr int Gap = 8;
// Of the guide, the keys typed kept in sight before the rest.
constexpr int GuideTypedShown = 10;
const QString Ellipsis = QStringLiteral("…");
}  // namespace

SentenceView::SentenceView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SentenceView"));
    // Qt does not clear the background with this attribute, so paintEvent() has to fill the whole
    // rect before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
    text_.font = Fonts::gothic(24);
    text_.maxLines = TextLines;
    reading_.font = Fonts::gothic(16);
    reading_.maxLines = ReadingLines;
    guideFont_ = Fonts::gothic(16);
}

// Hides QWidget::show() for calls made on a SentenceView; to make the widget visible, name the
// base class or use setVisible().
void SentenceView::show(const DrillDisplay& d) {
    const SentenceDisplay& s = d.sentence;
    text_.text = s.text;
    text_.done = s.textDone;
    reading_.text = s.reading;
    reading_.done = s.readingDone;
    message_.clear();
    if (s.text.isEmpty())
        for (std::size_t n = 1; n <= 16; ++n)
            message_ += d.line[n].text;
    guided_ = d.mode == InputMode::Romaji && !s.text.isEmpty() &&
              !(d.guideTyped.isEmpty() && d.guideRest.isEmpty());
    fullGuideTyped_ = guided_ ? d.guideTyped : QString();
    fullGuideRest_ = guided_ ? d.guideRest : QString();
    layOut(text_);
    layOut(reading_);
    fitGuide();
    // For a screen reader, what the eye reads here.
    setAccessibleName(!message_.isEmpty() ? message_
                                          : QStringLiteral("問題：%1　読み：%2　いま：%3")
                                                .arg(s.text, s.reading, s.reading.mid(s.readingDone, 1)));
    update();
}

void SentenceView::resizeEvent(QResizeEvent* event) {
    layOut(text_);
    layOut(reading_);
    fitGuide();
    QWidget::resizeEvent(event);
}

void SentenceView::layOut(Part& part) const {
    const QFontMetrics metrics(part.font);
    part.lineHeight = metrics.height() + 2;
    // Laid out once a sentence (and size); each key only moves the marks.
    if (part.text != part.laidText || width() != part.laidWidth) {
        part.laidText = part.text;
        part.laidWidth = width();
        part.ranges.clear();
        part.block.lines.clear();
        QTextLayout layout(part.text, part.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width() - 2 * Margin);
            part.ranges.append({line.textStart(), line.textLength()});
            part.block.lines << part.text.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    part.block.first = part.block.shown = part.block.current = 0;
    if (part.ranges.isEmpty()) return;
    const int count = int(part.ranges.size());
    int current = count - 1;
    for (int i = 0; i < count; ++i)
        if (part.done < part.ranges[i].first + part.ranges[i].second) {
            current = i;
            break;
        }
    part.block.current = current;
    // The line in progress in sight, with the one before it while there is room.
    part.block.shown = std::min(count, part.maxLines);
    // Of five lines with three shown, current 3 gives first 2; current 4 would give 3 but is held
    // at 2. shown is at most count, so the upper bound cannot fall below 0.
    part.block.first = std::clamp(current - 1, 0, count - part.block.shown);
}

void SentenceView::fitGuide() {
    guideTyped_ = fullGuideTyped_;
    guideRest_ = fullGuideRest_;
    if (!guided_) return;
    if (guideTyped_.size() > GuideTypedShown) guideTyped_ = Ellipsis + guideTyped_.right(GuideTypedShown);
    const QFontMetrics metrics(guideFont_);
    // With 500 pixels of room and characters 8 wide on average, 500 / 8 * 2 + 2 measures 126 keys,
    // about twice what fits, so that elidedText() normally still has something to cut and adds its
    // ellipsis.
    const int room = width() - 2 * Margin - metrics.horizontalAdvance(guideTyped_);
    // A paragraph's spelling is hundreds of keys: only the start of it is measured.
    guideRest_ = metrics.elidedText(guideRest_.left(room / std::max(1, metrics.averageCharWidth()) * 2 + 2),
                                    Qt::ElideRight, room);
}

// The caller sets the painter's font to part.font first; the widths measured here hold only then.
void SentenceView::drawPart(QPainter& p, const Part& part, int top) const {
    if (part.text.isEmpty()) return;
    const QFontMetrics metrics(part.font);
    const bool alone = part.ranges.size() == 1;
    for (int i = 0; i < part.block.shown; ++i) {
        const int line = part.block.first + i;
        const auto [start, length] = part.ranges[line];
        const QString chars = part.text.mid(start, length);
        int x = alone ? (width() - metrics.horizontalAdvance(chars)) / 2 : Margin;
        const int y = top + i * part.lineHeight + metrics.ascent();
        // Typed, the next one, the rest: as the question line marks its slots.
        const int doneHere = std::clamp(part.done - start, 0, int(length));
        // For a line from 20 of length 20 with 23 typed: three characters done, the fourth next,
        // sixteen left. Lines above clamp to all done, lines below to none.
        const QString done = chars.left(doneHere);
        // Only the line in progress has a character to type next.
        const bool inProgress = part.done >= start && part.done < start + length;
        const QString next = inProgress ? chars.mid(doneHere, 1) : QString();
        const QString rest = chars.mid(doneHere + next.size());
        for (const auto& [piece, colour] : {std::pair{done, &Fuchsia}, {next, &Aqua}, {rest, &White}}) {
            p.setPen(*colour);
            p.drawText(x, y, piece);
            x += metrics.horizontalAdvance(piece);
        }
    }
}

void SentenceView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Green);
    if (!message_.isEmpty()) {
        p.setFont(Fonts::gothic(24));
        p.setPen(White);
        p.drawText(rect(), Qt::AlignCenter, message_);
        return;
    }
    int top = Margin;
    p.setFont(text_.font);
    drawPart(p, text_, top);
    // Advances by all TextLines even when fewer are shown, so the reading and the guide keep their
    // places from sentence to sentence.
    top += TextLines * text_.lineHeight + Gap;
    p.setFont(reading_.font);
    drawPart(p, reading_, top);
    top += ReadingLines * reading_.lineHeight + Gap;
    if (!guided_) return;
    p.setFont(guideFont_);
    const QFontMetrics metrics(guideFont_);
    const int whole = metrics.horizontalAdvance(guideTyped_ + guideRest_);
    // Centred while it fits, but not left of the margin.
    int x = std::max(Margin, (width() - whole) / 2);
    const int y = top + metrics.ascent();
    p.setPen(GuideTyped);
    p.drawText(x, y, guideTyped_);
    x += metrics.horizontalAdvance(guideTyped_);
    p.setPen(White);
    p.drawText(x, y, guideRest_);
}
