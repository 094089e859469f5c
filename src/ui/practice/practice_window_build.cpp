/*
 * Builds the fixed face of the practice window: each control is created at a pixel position inside
 * its parent, given its object name, font and colours, and left in its idle state. The small
 * helpers do the shared work, and buildControls calls them in stacking order, so moving a block
 * can change what covers what. Parents own the controls; the members only point to them. Clicks
 * leave through runHandler to the window's public methods, while mouse events on the drag surfaces
 * go to the window's event filter. Whatever depends on the drill starts hidden or with a
 * placeholder, for the drawing code to fill in.
 */
#include "ui/practice/practice_window.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "ui/pictures/pictures.h"
#include "ui/shell/fonts.h"
#include "ui/shell/pico_application.h"
#include "ui/widgets/kept_caption.h"
#include "ui/widgets/kept_pictures_style.h"
#include "ui/widgets/lamp.h"
#include "ui/widgets/picture_label.h"
#include "core/drill/time_text.h"
#include "ui/practice/practice_window_colours.h"

// The controls of the practice window, in their stacking order.

namespace {

using namespace PracticeColours;

// The position counts from the parent's corner, not the window's. The name is copied into a
// QString, so a temporary buffer is enough for the caller.
QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// A caption that changes seldom and never while keys are typed: drawn from kept pictures.
QLabel* makeCaption(QWidget* parent, const char* name, QRect geometry, const QString& text = {}) {
    auto* l = new KeptCaption(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// The paint callable is moved into the label and receives the device pixel ratio, so a picture can
// be made for the screen's scale. Top-left alignment pins the picture to the label's corner; spare
// room falls to the right and below.
QLabel* makeImage(QWidget* parent, const QString& name, QRect geometry, PictureLabel::Paint paint) {
    auto* l = new PictureLabel(parent, std::move(paint));
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Mouse events that a child ignores climb to its parent, and the window itself is a drag surface.
// The group is where that climb has to stop, or a press beside a button would reach the window.
QGroupBox* makeGroup(QWidget* parent, const char* name, QRect geometry) {
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geometry);
    // Presses on the group and what it holds never move the window.
    g->setAttribute(Qt::WA_NoMousePropagation);
    keepGroupFrame(g);
    return g;
}

// For buttons that act on a click and hold no state. The checkable mode buttons come from
// makeSpeed in buildControls instead.
QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry, const QString& text,
                        const QIcon& icon = {}) {
    auto* b = new QPushButton(icon, text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFocusPolicy(Qt::NoFocus);  // Space must never click a button
    b->setAutoDefault(false);
    keepButtonLabel(b);
    return b;
}

// A line along the top edge, like a lowered bevel.
class BevelLine : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // A dark row with a light one directly below reads as a sunken edge. drawLine includes both
    // end points, hence width() - 1: at a width of 95 the line runs from 0 to 94. QFrame's own
    // painting is not called, so a frame style would have no effect here.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, width() - 1, 0);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, 1, width() - 1, 1);
    }
};

}  // namespace

// Must run before buildExtras, which reads width() and places its strip under this face. Nothing
// here needs the session; the handlers connected below reach it only when a button is clicked.
void PracticeWindow::buildControls() {
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button remain. The size is fixed, and minimising or maximising is not offered.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The height is repeated as FaceHeight in the extras strip, which later sets the window to 384
    // + 30 = 414. Change both together, or the strip overlaps the face or leaves a gap.
    setFixedSize(575, 384);
    setWindowTitle(QStringLiteral("タイピングの練習"));
    setWindowIcon(Pictures::programIcon());
    // Children without a font of their own inherit this one.
    setFont(Fonts::gothic(12));
    setColors(this, palette().color(QPalette::Button));
    // Keys must arrive as plain key events whatever the input method is doing.
    setAttribute(Qt::WA_InputMethodEnabled, false);

    // Windowless controls first, in stacking order; later ones lie on top.
    MainImage2 = makeImage(this, QStringLiteral("MainImage2"), {123, 100, 437, 168}, &Pictures::keyboardKana);
    // Lies exactly over MainImage2 and is one pixel wider, so it would cover the kana keyboard if
    // both were shown.
    MainImage = makeImage(this, QStringLiteral("MainImage"), {123, 100, 438, 168}, &Pictures::keyboardAbc);
    // The show handler decides which keyboard the learner sees.
    MainImage->hide();
    MainImage2->hide();
    HandHidariImage =
        makeImage(this, QStringLiteral("HandHidariImage"), {133, 269, 89, 81}, &Pictures::handLeft);
    HandMigiImage =
        makeImage(this, QStringLiteral("HandMigiImage"), {460, 269, 97, 81}, &Pictures::handRight);
    // One row for each finger, with its place in window coordinates rather than relative to the
    // hand picture. Fingers count from 1, the thumb, to 5, the little finger.
    struct FingerPlace {
        bool left;
        int finger;
        QRect r;
    };
    const FingerPlace fingers[] = {
        {true, 5, {133, 275, 16, 30}},  {true, 4, {150, 271, 16, 34}},  {true, 3, {167, 271, 16, 34}},
        {true, 2, {184, 271, 16, 34}},  {true, 1, {202, 287, 14, 23}},  {false, 1, {465, 287, 14, 23}},
        {false, 5, {532, 275, 16, 30}}, {false, 2, {481, 271, 16, 34}}, {false, 3, {498, 271, 16, 34}},
        {false, 4, {515, 271, 16, 34}},
    };
    // The finger number, not the row's position, picks the array slot: {false, 5, ...} becomes
    // MigiYubi_5 and is stored in MigiYubi[5]. Slot 0 of both arrays stays null.
    for (const auto& f : fingers) {
        const QString name = QStringLiteral("%1Yubi_%2").arg(f.left ? "Hidari" : "Migi").arg(f.finger);
        // The number is captured by value because the label can paint after this loop and its
        // local table are gone.
        QLabel* l =
            makeImage(this, name, f.r, [n = f.finger](qreal dpr) { return Pictures::finger(n, dpr); });
        l->hide();
        (f.left ? HidariYubi : MigiYubi)[f.finger] = l;
    }
    MaruImage = makeImage(this, QStringLiteral("MaruImage"), {527, 126, 32, 32}, &Pictures::ring);
    MaruImage2 = makeImage(this, QStringLiteral("MaruImage2"), {141, 207, 32, 32}, &Pictures::ring);
    // The rings lie over the keyboard picture but are children of the window, so a press on one
    // would climb straight to the window without this attribute.
    for (QLabel* ring : {MaruImage, MaruImage2}) {
        ring->setAttribute(Qt::WA_NoMousePropagation);
        ring->hide();
    }

    TimeLabel = makeLabel(this, "TimeLabel", {244, 296, 193, 33}, TimeText::ClockZero);
    TimeLabel->setAlignment(Qt::AlignCenter);
    TimeLabel->setFont(Fonts::pGothic(33, true));
    // The palette's button text colour serves as the background here, with green digits on it.
    setColors(TimeLabel, palette().color(QPalette::ButtonText), QColor(0, 255, 0));
    TimeLabel->setAttribute(Qt::WA_NoMousePropagation);
    // Under the time, between the hands: where the learner looks for how the drill went.
    MeasuresLabel = makeLabel(this, "MeasuresLabel", {226, 334, 230, 48});
    // Fits between the hands: the left picture ends at 133 + 89 = 222, this label runs from 226 to
    // 456, and the right picture starts at 460. Widening it would run into them.
    MeasuresLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    MeasuresLabel->setFont(Fonts::pGothic(15, true));
    MeasuresLabel->setAttribute(Qt::WA_NoMousePropagation);
    MeasuresLabel->hide();

    // Windowed controls above them, again in stacking order.
    SiroutoKanaBox = makeGroup(this, "GroupBox4", {1, 224, 104, 71});
    MokuhyouLabel =
        makeCaption(SiroutoKanaBox, "MokuhyouLabel", {4, 8, 96, 12}, QStringLiteral("クリア　３０秒"));
    MokuhyouLabel->setAlignment(Qt::AlignCenter);
    for (int i = 1; i <= 3; ++i) {
        // Rows of 12 pixels, 15 apart: tops at 23, 38 and 53, so the last ends at 65 inside the
        // box's 71.
        const int top = 23 + 15 * (i - 1);
        RL[i] = makeCaption(SiroutoKanaBox, QStringLiteral("RL%1").arg(i).toLatin1().constData(),
                            {7, top, 12, 12}, QStringLiteral("%1:").arg(i));
        RankLabel[i] =
            makeCaption(SiroutoKanaBox, QStringLiteral("RankLabel%1").arg(i).toLatin1().constData(),
                        {21, top, 74, 12}, TimeText::EmptyPlace);
        RankLabel[i]->setAlignment(Qt::AlignCenter);
        // Only a background is passed, so the text keeps its inherited colour. The first place has
        // a fixed white, the others the palette's highlighted-text colour used as a fill.
        setColors(RankLabel[i], i == 1 ? White : palette().color(QPalette::HighlightedText));
    }

    MainPanel = new QFrame(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setGeometry(107, 0, 467, 89);
    MainPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MainPanel->setFont(Fonts::pGothic(31));
    setColors(MainPanel, Green, palette().color(QPalette::Base));
    // The buttons all refuse the focus, so the panel is the control here that can hold it. Input
    // methods ask the widget with the focus, which is why the panel switches them off for itself
    // as well as the window.
    MainPanel->setFocusPolicy(Qt::StrongFocus);
    MainPanel->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Sixteen slots of 29 pixels side by side: slot 1 starts at 1, slot 16 at 1 + 29 * 15 = 436
    // and ends at 465, within the panel's 467. Names are padded to two digits, as WL_01.
    for (int n = 1; n <= 16; ++n) {
        WL[n] = makeLabel(MainPanel,
                          QStringLiteral("WL_%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                          {1 + 29 * (n - 1), 32, 29, 31});
        WL[n]->setAlignment(Qt::AlignCenter);
        setColors(WL[n], Green, White);
    }
    // What the result sequence has to add to the question line, in small type below it.
    NoteLabel = makeLabel(MainPanel, "NoteLabel", PracticePlaces::NoteUnderTheLine);
    NoteLabel->setAlignment(Qt::AlignCenter);
    NoteLabel->setFont(Fonts::pGothic(14));
    setColors(NoteLabel, Green, White);
    NoteLabel->hide();
    // Romaji mode: the spelling being typed, in the same place (a note then goes above
    // the line).
    RomajiGuide = makeLabel(MainPanel, "RomajiGuide", {2, 66, 463, 20});
    RomajiGuide->setAlignment(Qt::AlignCenter);
    RomajiGuide->setFont(Fonts::pGothic(17));
    // One label can then show typed and coming letters in different colours. Its text is read as
    // HTML, so characters such as < and & have to be escaped before they are set.
    RomajiGuide->setTextFormat(Qt::RichText);
    setColors(RomajiGuide, Green, White);
    RomajiGuide->hide();
    // Created last in the panel and filled with green, so it hides the letters below it. From 187
    // to 268 it covers slots 8 and 9 and parts of 7 and 10.
    MatigaeLabel = makeLabel(MainPanel, "MatigaeLabel", PracticePlaces::MissMark, QStringLiteral("×"));
    MatigaeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MatigaeLabel->setFont(Fonts::pGothic(80, true));
    setColors(MatigaeLabel, Green, QColor(255, 0, 0));
    MatigaeLabel->setAttribute(Qt::WA_NoMousePropagation);
    MatigaeLabel->hide();

    // The boxes of the left column meet by these numbers: this one ends at -1 + 175 = 174, where
    // GroupBox3 starts; that one ends at 223, and GroupBox4 starts at 224.
    LevelBox = makeGroup(this, "GroupBox2", {1, -1, 104, 175});
    auto* bevel = new BevelLine(LevelBox);
    // BevelLine is known in this file alone, so the member holds it as a plain QFrame.
    LevelRule = bevel;
    LevelRule->setObjectName(QStringLiteral("Bevel1"));
    LevelRule->setGeometry(4, 98, 95, 5);
    for (int i = 1; i <= 4; ++i) {
        // Entry 0 of both tables is a filler, so that i matches the number in the object names.
        static const int tops[] = {0, 10, 32, 53, 75};
        static const char16_t* names[] = {nullptr, u"ド素人", u"初 段", u"師 範", u"名 人"};
        LevelPanel[i] = new QFrame(LevelBox);
        LevelPanel[i]->setObjectName(QStringLiteral("LevelPanel%1").arg(i));
        LevelPanel[i]->setGeometry(5, tops[i], 65, 19);
        LevelPanel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setColors(LevelPanel[i], White);
        const QRect r = i == 1 ? QRect(8, 2, 52, 17) : i == 4 ? QRect(1, 3, 63, 17) : QRect(1, 2, 63, 17);
        // The only captions in this face: kept as pictures, a later start loads it not at all.
        LevelLabel[i] = new KeptCaption(QString::fromUtf16(names[i]), LevelPanel[i]);
        LevelLabel[i]->setObjectName(QStringLiteral("LevelLabel%1").arg(i));
        LevelLabel[i]->setGeometry(r);
        LevelLabel[i]->setAlignment(Qt::AlignCenter);
        LevelLabel[i]->setFont(Fonts::pMincho(15, true));
    }
    KirikaeBtn = makeButton(LevelBox, "KirikaeBtn", {75, 16, 23, 77}, QString(), Pictures::kirikaeIcon());
    KirikaeBtn->setToolTip(
        QStringLiteral("レベルを切りかえます。\nクリアしたレベルの次のレベルまで選べます。\n"
                       "練習の結果を表示している間は押せません。"));
    // The lamps stand to the left of the mode buttons, in the same order: 英数, カナ, ローマ字. They are
    // given a position only, no size.
    LED1 = new Lamp(LevelBox);
    LED1->setObjectName(QStringLiteral("LED1"));
    LED1->move(3, 105);
    LED2 = new Lamp(LevelBox);
    LED2->setObjectName(QStringLiteral("LED2"));
    LED2->move(3, 130);
    LED3 = new Lamp(LevelBox);
    LED3->setObjectName(QStringLiteral("LED3"));
    LED3->move(3, 153);
    LED1->setToolTip(QStringLiteral("点灯：このレベルを英数で入力してクリアしました（目標タイムより速く）"));
    LED2->setToolTip(QStringLiteral("点灯：このレベルをカナで入力してクリアしました（目標タイムより速く）"));
    LED3->setToolTip(
        QStringLiteral("点灯：このレベルをローマ字で入力してクリアしました（目標タイムより速く）"));
    // Auto-exclusive buttons with the same parent form one group, so checking one of the three
    // unchecks the others. A click on the checked one leaves it checked but still emits clicked,
    // so its handler runs again.
    auto makeSpeed = [&](const char* name, QRect r, const QString& text) {
        auto* b = new QToolButton(LevelBox);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        b->setText(text);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(Fonts::gothic(12));
        keepButtonLabel(b);
        return b;
    };
    // The names mislead: RomaBtn is the 英数 button, and ローマ字 belongs to RomajiBtn. The connections
    // below follow the captions.
    RomaBtn = makeSpeed("RomaBtn", {16, 103, 71, 20}, QStringLiteral("英数で入力"));
    KanaBtn = makeSpeed("KanaBtn", {16, 126, 71, 20}, QStringLiteral("カナで入力"));
    RomaBtnP = makeButton(LevelBox, "RomaBtnP", {88, 103, 13, 20}, QStringLiteral(".."));
    KanaBtnP = makeButton(LevelBox, "KanaBtnP", {88, 126, 13, 20}, QStringLiteral(".."));
    RomajiBtn = makeSpeed("RomajiBtn", {16, 149, 71, 20}, QStringLiteral("ローマ字で入力"));
    // Seven characters in the width of five: the proportional face, a size smaller.
    RomajiBtn->setFont(Fonts::pGothic(10));
    RomajiBtnP = makeButton(LevelBox, "RomajiBtnP", {88, 149, 13, 20}, QStringLiteral(".."));

    CloseBtn =
        makeButton(this, "CloseBtn", {8, 354, 87, 22}, QStringLiteral("終わり"), Pictures::closeIcon());

    SiroutoAbcBox = makeGroup(this, "GroupBox3", {1, 174, 104, 49});
    // Needs SiroutoAbcBox to exist already. The counts are plain labels because they can change
    // during typing; the units beside them are kept captions.
    auto counter = [&](const char* name, QRect r) {
        QLabel* l = makeLabel(SiroutoAbcBox, name, r, QStringLiteral("0"));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(Fonts::pGothic(15));
        setColors(l, White);
        return l;
    };
    MondaiKazuLabel = counter("MondaiKazuLabel", {14, 9, 38, 16});
    KazuLabel = makeCaption(SiroutoAbcBox, "KazuLabel", {56, 10, 32, 15}, QStringLiteral("/100"));
    KazuLabel->setFont(Fonts::gothic(15));
    MissLabel = counter("MissLabel", {14, 28, 38, 16});
    BatuLabel = makeCaption(SiroutoAbcBox, "BatuLabel", {57, 29, 32, 15}, QStringLiteral("/ミス"));
    BatuLabel->setFont(Fonts::pGothic(15));
    // An invalid background colour tells setColors to leave the fill alone, so only the text turns
    // black.
    setColors(BatuLabel, QColor(), QColor(0, 0, 0));

    HelpBtn = makeButton(this, "HelpBtn", {8, 328, 87, 22}, QStringLiteral("情報"), Pictures::helpIcon());
    RestartBtn = makeButton(this, "RestartBtn", {8, 302, 87, 22}, QStringLiteral("やりなおし"),
                            Pictures::restartIcon());

    // The element type is spelled out because tool buttons and push buttons share only a base
    // class, which the compiler would not deduce from a mixed list.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{RomaBtn, KanaBtn, RomajiBtn, RomaBtnP, KanaBtnP, RomajiBtnP,
                                                 KirikaeBtn, RestartBtn, HelpBtn, CloseBtn})
        b->setIconSize(QSize(16, 16));

    // The member pointer is copied into the slot, since this parameter is gone once the connection
    // is made. With the window as context, the connection ends when the window does.
    auto connectClick = [this](QAbstractButton* b, void (PracticeWindow::*handler)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, handler] { runHandler([&] { (this->*handler)(); }); });
    };
    // Both buttons of a mode, the wide one and its "..", lead to the same chooseMode call.
    const auto connectMode = [this](QAbstractButton* b, InputMode mode) {
        connect(b, &QAbstractButton::clicked, this, [this, mode] { runHandler([&] { chooseMode(mode); }); });
    };
    connectMode(RomaBtn, InputMode::Alphanumeric);
    connectMode(RomaBtnP, InputMode::Alphanumeric);
    connectMode(KanaBtn, InputMode::Kana);
    connectMode(KanaBtnP, InputMode::Kana);
    connectMode(RomajiBtn, InputMode::Romaji);
    connectMode(RomajiBtnP, InputMode::Romaji);
    connectClick(KirikaeBtn, &PracticeWindow::nextLevel);
    connectClick(RestartBtn, &PracticeWindow::restart);
    connectClick(HelpBtn, &PracticeWindow::openInfo);
    // A beginner expects "終わり" to end the program; it closes through the normal path.
    connect(CloseBtn, &QAbstractButton::clicked, this, &QWidget::close);

    // Presses on these move the window; on anything else they don't.
    QList<QWidget*> draggable{MainPanel, MainImage, MainImage2, HandHidariImage, HandMigiImage};
    // Starts at 1 because WL[0] is null, and the loop below calls a method on each entry. The
    // finger arrays follow the same rule.
    for (int n = 1; n <= 16; ++n)
        draggable << WL[n];
    for (int f = 1; f <= 5; ++f)
        draggable << HidariYubi[f] << MigiYubi[f];
    // A filter sees only events sent to the object it is installed on. The letter slots cover the
    // middle of MainPanel, so a filter on the panel alone would miss presses there. A control
    // added later needs its own entry to become a drag surface.
    for (QWidget* w : draggable)
        w->installEventFilter(this);
    // The window's own background too; presses passed up from its other controls don't count.
    installEventFilter(this);
}
