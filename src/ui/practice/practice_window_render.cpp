// Drawing the session's display. Everything is set every time: the controls skip
// a value they already hold, and nothing a test or a stray call put there survives.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "core/drill/time_text.h"
#include "ui/practice/practice_window.h"
#include "ui/practice/practice_window_colours.h"
#include "ui/widgets/lamp.h"

using namespace PracticeColours;

namespace {
const QColor& slotColor(SlotMark mark) {
    switch (mark) {
        case SlotMark::Current: return Aqua;
        case SlotMark::Done: return Fuchsia;
        case SlotMark::Plain: break;
    }
    return White;
}

// The keys typed in a colour of their own, the rest as the kana to come; the whole
// under the kana of the line, as far as the panel lets it.
void drawGuide(QLabel* guide, const std::array<QLabel*, 17>& cells, const DrillDisplay& d) {
    guide->setText(QStringLiteral("<span style=\"color:%1\">%2</span>%3")
                       .arg(GuideTyped.name(), d.guideTyped.toHtmlEscaped(), d.guideRest.toHtmlEscaped()));
    std::size_t first = 0;
    std::size_t last = 0;
    for (std::size_t n = 1; n <= 16; ++n) {
        if (d.line[n].text.isEmpty()) continue;
        if (first == 0) first = n;
        last = n;
    }
    // In doubled pixels, so that half a slot's width is whole.
    int shift = 0;
    if (first > 0) {
        const QRect box = guide->geometry();
        const int kana = cells[first]->geometry().left() + cells[last]->geometry().right() + 1;
        const int room = box.width() - guide->fontMetrics().horizontalAdvance(d.guideTyped + d.guideRest);
        shift = std::clamp(kana - (2 * box.left() + box.width()), -std::max(room, 0), std::max(room, 0));
    }
    guide->setContentsMargins(std::max(shift, 0), 0, std::max(-shift, 0), 0);
}
}  // namespace

void PracticeWindow::render() {
    const DrillDisplay& d = session_->display();

    for (std::size_t n = 1; n <= 16; ++n) {
        WL[n]->setText(d.line[n].text);
        const QColor& colour = slotColor(d.line[n].mark);
        if (WL[n]->palette().color(QPalette::WindowText) != colour) setColors(WL[n], Green, colour);
    }
    const bool guided = d.mode == InputMode::Romaji && !(d.guideTyped.isEmpty() && d.guideRest.isEmpty());
    if (guided) drawGuide(RomajiGuide, WL, d);
    RomajiGuide->setVisible(guided);
    // The guide keeps its place under the line; the note and the miss mark make room.
    MatigaeLabel->setGeometry(guided ? PracticePlaces::MissMarkOverAGuide : PracticePlaces::MissMark);
    MatigaeLabel->setVisible(d.missMark);
    const bool noteAbove = guided && !d.note.isEmpty();
    NoteLabel->setGeometry(noteAbove ? PracticePlaces::NoteAboveTheLine : PracticePlaces::NoteUnderTheLine);
    NoteLabel->setAlignment(noteAbove ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    NoteLabel->setText(d.note);
    NoteLabel->setVisible(!d.note.isEmpty());
    MondaiKazuLabel->setText(QString::number(d.answered));
    KazuLabel->setText(d.countText);
    MissLabel->setText(QString::number(d.misses));
    TimeLabel->setText(d.time);
    MeasuresLabel->setText(d.measures ? (d.measuresBefore ? QStringLiteral("前回　") : QString()) +
                                            measuresText(*d.measures)
                                      : QString());
    MeasuresLabel->setVisible(d.measures.has_value());
    for (QWidget* b : commandButtons())
        b->setEnabled(d.commandsEnabled);
    HelpBtn->setEnabled(d.commandsEnabled && d.helpEnabled);

    if (!drawnMode_ || *drawnMode_ != d.mode) {
        drawnMode_ = d.mode;
        drawMode(d.mode);
    }
    RomaBtn->setChecked(d.mode == InputMode::Alphanumeric);
    KanaBtn->setChecked(d.mode == InputMode::Kana);
    RomajiBtn->setChecked(d.mode == InputMode::Romaji);
    // Romaji is typed on the alphanumeric legends.
    const bool letters = d.mode != InputMode::Kana;
    MainImage->setVisible(letters);
    MainImage2->setVisible(!letters);

    // The hint: the ring on the key, the ring on Shift, the fingers to use; the
    // thumbs are never lit.
    if (d.ring) MaruImage->move(MainImage->pos() + QPoint(d.spot.left, d.spot.top));
    MaruImage->setVisible(d.ring);
    if (d.shiftRing) MaruImage2->move(MainImage->pos() + QPoint(d.shiftSpot.left, d.shiftSpot.top));
    MaruImage2->setVisible(d.shiftRing);
    const auto lit = [](const HintSpot& spot, Hand hand, int finger) {
        return spot.hand == hand && spot.finger != Finger::Thumb && static_cast<int>(spot.finger) == finger;
    };
    for (int f = 1; f <= 5; ++f) {
        HidariYubi[std::size_t(f)]->setVisible(lit(d.spot, Hand::Left, f) || lit(d.shiftSpot, Hand::Left, f));
        MigiYubi[std::size_t(f)]->setVisible(lit(d.spot, Hand::Right, f) || lit(d.shiftSpot, Hand::Right, f));
    }

    // The level column changes only with the level display: drawn when it does.
    if (!drawnLevel_ || !(*drawnLevel_ == d.level)) {
        drawnLevel_ = d.level;
        renderLevel(d.level);
    }
    renderSpeech();
}

void PracticeWindow::drawMode(InputMode mode) {
    QFont font = RomaBtn->font();
    font.setBold(mode == InputMode::Alphanumeric);
    RomaBtn->setFont(font);
    font.setBold(mode == InputMode::Kana);
    KanaBtn->setFont(font);
    QFont own = RomajiBtn->font();
    own.setBold(mode == InputMode::Romaji);
    RomajiBtn->setFont(own);
}

void PracticeWindow::renderLevel(const LevelDisplay& level) {
    for (int i = 1; i <= LevelCount; ++i) {
        setColors(LevelPanel[std::size_t(i)], i == level.level + 1 ? PanelYellow : White);
        LevelLabel[std::size_t(i)]->setEnabled(level.open[std::size_t(i - 1)]);
    }
    LED1->setLit(level.modeCleared[0]);
    LED2->setLit(level.modeCleared[1]);
    LED3->setLit(level.modeCleared[2]);
    if (!level.targetText.isEmpty()) MokuhyouLabel->setText(level.targetText);
    if (level.level >= 0 || !level.title.isEmpty()) setWindowTitle(level.title);
    for (std::size_t i = 0; i < 3; ++i)
        RankLabel[i + 1]->setText(level.rankTexts[i].isEmpty() ? TimeText::EmptyPlace : level.rankTexts[i]);
}
