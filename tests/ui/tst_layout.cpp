// The two windows' layout, control by control, as the design lays them out:
// parent, place and size, caption, font, colours, visibility and stacking.
// The expected values are written out here on purpose rather than shared with
// the code that builds the windows, so a slip in either shows up.
#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "ui/info/links.h"
#include "ui/info/info_dialog.h"
#include "ui/info/size_tab.h"
#include "ui/practice/practice_window.h"
#include "test_support.h"

namespace {

// checkControl compares family names as plain strings, so these have to match QFont::family()
// character for character, full-width letters and spaces included.
const QString Gothic = QStringLiteral("ＭＳ ゴシック");
const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString PMincho = QStringLiteral("ＭＳ Ｐ明朝");
// What a place without a best time shows, both on the practice window's rank labels and in the
// dialog's ranking boxes.
const QString NoTime = QStringLiteral("--分 --秒");

// A fixed colour, or a system colour named by its role (looked up when compared,
// so the row follows whatever scheme the platform has).
struct Colour {
    // NoRole together with an invalid rgb is the state of a default-made Colour and means that the
    // row says nothing about the colour.
    QPalette::ColorRole role = QPalette::NoRole;
    QColor rgb;
    // Black counts as given: rgb(0, 0, 0) is a valid QColor, while a default-made one is invalid.
    // BatuLabel's row relies on this.
    bool given() const { return role != QPalette::NoRole || rgb.isValid(); }
    // The role wins over rgb. Each call asks the application's palette anew, so nothing is
    // remembered from before the application existed.
    QColor value() const { return role == QPalette::NoRole ? rgb : QGuiApplication::palette().color(role); }
};
Colour rgb(int r, int g, int b) { return {QPalette::NoRole, QColor(r, g, b)}; }
Colour system(QPalette::ColorRole role) { return {role, {}}; }

const Colour Green = rgb(0, 128, 0);
const Colour White = rgb(255, 255, 255);
// These constants are built before QTEST_MAIN creates the application, when the platform's palette
// can't be read yet. They therefore hold only the role, and value() turns it into a colour during
// a test.
const Colour ButtonFace = system(QPalette::Button);
const Colour ButtonText = system(QPalette::ButtonText);
const Colour WindowColour = system(QPalette::Base);  // the background of text fields
const Colour HighlightText = system(QPalette::HighlightedText);

// One row of a layout table. What a row leaves out the design doesn't fix, except
// the font: a control given no font keeps its parent's.
struct Control {
    // Both are object names. control() searches for the first, and the second is compared with the
    // object name of the widget's direct parent.
    QString name, parent;
    QRect geometry;  // a zero width or height: not given
    // No value and an empty string differ: GroupBox4's caption("") demands an empty title, while a
    // row without caption() leaves the text unchecked.
    std::optional<QString> text;
    QString face;              // empty: the parent's
    int px = 0;                // 0: the parent's
    std::optional<bool> bold;  // not given: the parent's
    Colour background, foreground;
    // False for centred or sunken means unchecked, not that the opposite is demanded. The visible
    // flag is compared for every row, so a control that starts hidden needs hidden() in its row.
    bool centred = false, sunken = false, visible = true;

    // The setters change the row in place and return it, so a whole row can be one expression. The
    // reference points into the temporary made by at(), which lives until the list has copied it.
    Control& caption(const QString& t) {
        text = t;
        return *this;
    }
    // Sets the weight as well: a row with font(PGothic, 17) demands a regular face even under a
    // bold parent. Only rows that never call font() inherit the weight.
    Control& font(const QString& f, int size, bool b = false) {
        face = f;
        px = size;
        bold = b;
        return *this;
    }
    // Changes the font's pixel size, not the control's height, and leaves face and weight to the
    // parent. The ranking labels use it: 10 pixels high as widgets, with an 11 pixel font.
    Control& height(int size) {
        px = size;
        return *this;
    }
    // A background asks for two things in checkControl: the palette colour, and that the widget
    // really fills itself with it.
    Control& bg(Colour c) {
        background = c;
        return *this;
    }
    Control& fg(Colour c) {
        foreground = c;
        return *this;
    }
    Control& centre() {
        centred = true;
        return *this;
    }
    Control& lowered() {
        sunken = true;
        return *this;
    }
    Control& hidden() {
        visible = false;
        return *this;
    }
};

// The place is compared even when the size is left out. Bevel1 in the dialog gives a width of 284
// and no height, so its x, y and width are checked; Label23 gives only its corner.
Control at(const QString& name, const QString& parent, int x, int y, int w = 0, int h = 0) {
    Control c;
    c.name = name;
    c.parent = parent;
    c.geometry = QRect(x, y, w, h);
    return c;
}

void addRows(const QList<Control>& rows) {
    // The column name has to equal the variable in the slots' QFETCH(Control, control). The
    // control's name becomes the row's tag, so a failure says at once which control is wrong.
    QTest::addColumn<Control>("control");
    for (const Control& c : rows)
        QTest::newRow(qPrintable(c.name)) << c;
}

// The control of that name on this window, not on a window it owns.
QWidget* control(QWidget* window, const QString& name) {
    // findChildren goes down through the whole tree, including dialogs parented to the window.
    // Names such as GroupBox2 and CourseBtn exist on both windows, so the test on window() keeps
    // one from being taken for the other.
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (w->window() == window) return w;
    // Callers have to check for null before using the result; both helpers below do so first and
    // report the missing name.
    return nullptr;
}

QString captionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    // A text no row expects. Were this empty, a row with caption("") would pass on a widget that
    // has no caption at all.
    return QStringLiteral("<no caption>");
}

// Holds one row against the live widget. QVERIFY and QCOMPARE return from this function only, at
// the first mismatch, so later differences of the same control show up only once the first is
// gone. The caller goes on after a failure, which is why the call stands last in its slot.
void checkControl(QWidget* window, const Control& c) {
    QWidget* w = control(window, c.name);
    QVERIFY2(w, qPrintable(c.name));
    // The parent is used below for its name and its font, so a control without one has to stop
    // here.
    QVERIFY(w->parentWidget());
    // Comes before the place because pos() is relative to the parent: the same numbers under
    // another parent would be a different spot.
    QCOMPARE(w->parentWidget()->objectName(), c.parent);

    QCOMPARE(w->pos(), c.geometry.topLeft());
    if (c.geometry.width() > 0) QCOMPARE(w->width(), c.geometry.width());
    if (c.geometry.height() > 0) QCOMPARE(w->height(), c.geometry.height());

    if (c.text) QCOMPARE(captionOf(w), *c.text);

    // What the row leaves out is compared with the parent's live font, not with a constant. A
    // control that sets a font of its own is thus caught even when its row gives none.
    const QFont parentFont = w->parentWidget()->font();
    QCOMPARE(w->font().family(), c.face.isEmpty() ? parentFont.family() : c.face);
    QCOMPARE(w->font().pixelSize(), c.px ? c.px : parentFont.pixelSize());
    QCOMPARE(w->font().bold(), c.bold.value_or(parentFont.bold()));

    if (c.background.given()) {
        // Only the Window role is looked at, whatever role the expected colour comes from:
        // TimeLabel's background is expected to have the system's button text colour.
        QCOMPARE(w->palette().color(QPalette::Window), c.background.value());
        // A child widget doesn't paint its Window colour unless this is set. The palette could
        // hold the right value while the parent showed through.
        QVERIFY2(w->autoFillBackground(), "the background is never painted");
    }
    if (c.foreground.given()) QCOMPARE(w->palette().color(QPalette::WindowText), c.foreground.value());
    if (c.centred) {
        // Only labels can pass here. A centred row for another kind of widget fails instead of
        // being skipped.
        auto* l = qobject_cast<QLabel*>(w);
        QVERIFY(l);
        QCOMPARE(l->alignment(), Qt::AlignCenter);
    }
    if (c.sunken) {
        // QLabel derives from QFrame, so this covers sunken labels such as MissLabel as well as
        // the panels.
        auto* f = qobject_cast<QFrame*>(w);
        QVERIFY(f);
        QCOMPARE(f->frameShadow(), QFrame::Sunken);
    }
    // isHidden, not isVisible: controls on tabs not shown still count as shown.
    QCOMPARE(!w->isHidden(), c.visible);
}

// The names must lie in this order among their siblings, the first lowest.
void checkStacking(QWidget* window, const QStringList& bottomToTop) {
    // The first name passes with whatever index it has, since indexes start at 0. The comparison
    // is strict, so a name listed twice fails.
    int below = -1;
    QString belowName;
    for (const QString& name : bottomToTop) {
        QWidget* w = control(window, name);
        QVERIFY2(w, qPrintable(name));
        // Qt keeps child widgets in stacking order in children(), and raise() and lower() move
        // them within it. The list also holds other child objects, so indexes may have gaps and
        // only their order counts. Names in one call have to share a parent, as indexes from
        // different parents can't be compared.
        const int index = w->parentWidget()->children().indexOf(w);
        QVERIFY2(index > below, qPrintable(name + QStringLiteral(" lies below ") + belowName));
        below = index;
        belowName = name;
    }
}

}  // namespace

// Needed to carry a Control through addColumn and QFETCH. The macro has to stand at global scope,
// after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Control)

class TestLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<RecordingBoxes> boxes_;
    // One window serves nearly all slots and rows, so a slot that changed its state would alter
    // what the later ones see.
    std::unique_ptr<PracticeWindow> form_;  // first start: no settings, so Sirouto in Roma mode

    // Opens 情報 and hands the open dialog to `look`.
    void withInfo(const std::function<void(InfoDialog&)>& look) {
        // Set by the hook, so the check at the end can tell that `look` ran. Without it a dialog
        // that failed to open would skip every comparison and the slot would pass.
        bool seen = false;
        InfoDialog::modalHookForTesting() = [&](InfoDialog& d) {
            seen = true;
            // A comparison that fails in `look` returns from `look` alone. Control still comes
            // back through openInfo(), so the hook is cleared then too.
            look(d);
        };
        form_->openInfo();
        // The hook holds references to `seen` and `look`, which end with this function. Left in
        // place, it would use dead locals the next time the dialog opens.
        InfoDialog::modalHookForTesting() = nullptr;
        QVERIFY2(seen, "the dialog was never shown");
    }

private slots:
    void initTestCase() {
        // The window is made last, once the directory, the box recorder and the addresses are in
        // place. No settings are written in between, so it opens as on a first start.
        dir_ = std::make_unique<TempProgramDir>();
        boxes_ = std::make_unique<RecordingBoxes>();
        // The dialog as a packager's build has it: a support page and a mail address.
        Links::setAddressesForTesting(QStringLiteral("https://picoram.example.org/"),
                                      QStringLiteral("help@picoram.example.org"));
        form_ = showForm();
    }
    void cleanupTestCase() {
        Links::setAddressesForTesting(QString(), QString());
        // Taken down in the reverse order of initTestCase: the window goes first, while the
        // directory and the recorder still exist.
        form_.reset();
        boxes_.reset();
        dir_.reset();
    }

    void practiceWindow() {
        PracticeWindow& f = *form_;
        // One row taller than with two modes: the romaji mode's button; and the strip of
        // buttons below, 30 pixels.
        QCOMPARE(f.size(), QSize(575, 414));
        // With both limits equal the window can't be resized, so the fixed places in the rows
        // hold. ExtrasStrip at 384 and 30 high ends exactly at the window's height of 414.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(!(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The whole window, frame and all, as on a desktop with title bars.
        const QPointF offCentre =
            QRectF(f.frameGeometry()).center() - QRectF(f.screen()->geometry()).center();
        // A window's place is in whole pixels, so an exact centre isn't always possible. A frame
        // 575 wide on a screen 1024 wide would need x = 224.5; at 224 its centre is half a pixel
        // off.
        QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1, "not centred on the screen");
        QCOMPARE(f.palette().color(QPalette::Window), ButtonFace.value());
        // Rows without a font are compared with their parent's, so the top of that chain has to be
        // fixed here. Otherwise a wrong font on the window would be inherited by its controls and
        // pass.
        QCOMPARE(f.font().family(), Gothic);
        QCOMPARE(f.font().pixelSize(), 12);
        QVERIFY(!f.font().bold());

        // The casts give the list a single element type. A range-for over a braced list doesn't
        // compile when the elements' types differ.
        for (QAbstractButton* b :
             {static_cast<QAbstractButton*>(ui(f).CloseBtn), static_cast<QAbstractButton*>(ui(f).HelpBtn),
              static_cast<QAbstractButton*>(ui(f).RestartBtn),
              static_cast<QAbstractButton*>(ui(f).KirikaeBtn)})
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName() + QStringLiteral(" has no picture")));

        const struct {
            const char* name;
            int interval;
        } timers[] = {{"SeikaiTimer", 500}, {"EndTimer", 1000}, {"TypeTimer", 1000}};
        for (const auto& t : timers) {
            // Looked up by object name, so renaming a timer object breaks this even if the member
            // keeps its name. Intervals are in milliseconds, and no timer may run while the window
            // only waits for a drill to start.
            auto* timer = f.findChild<QTimer*>(QString::fromLatin1(t.name));
            QVERIFY2(timer, t.name);
            QCOMPARE(timer->interval(), t.interval);
            QVERIFY2(!timer->isActive(), t.name);
        }
    }

    // The captions the show handler replaces, as the window is made.
    void practiceWindowBeforeShow() {
        // A window of its own, never shown: the shared one has been through its show handler and
        // no longer has these captions.
        PracticeWindow f;
        QCOMPARE(f.windowTitle(), QStringLiteral("タイピングの練習"));
        QCOMPARE(ui(f).KazuLabel->text(), QStringLiteral("/100"));
        QCOMPARE(ui(f).MokuhyouLabel->text(), QStringLiteral("クリア\u3000３０秒"));
        // The slots are numbered from 1 to 16, in the array as in the object names WL_01 to WL_16.
        for (int n = 1; n <= 16; ++n)
            QVERIFY(ui(f).WL[n]->text().isEmpty());
    }

    void practiceControls_data() {
        QList<Control> rows{
            at("MainImage2", "TypeForm", 123, 100, 437, 168).hidden(),
            at("MainImage", "TypeForm", 123, 100, 438, 168),
            at("HandHidariImage", "TypeForm", 133, 269, 89, 81),
            at("HandMigiImage", "TypeForm", 460, 269, 97, 81),
            at("HidariYubi_5", "TypeForm", 133, 275, 16, 30).hidden(),
            at("HidariYubi_4", "TypeForm", 150, 271, 16, 34).hidden(),
            at("HidariYubi_3", "TypeForm", 167, 271, 16, 34).hidden(),
            at("HidariYubi_2", "TypeForm", 184, 271, 16, 34).hidden(),
            at("HidariYubi_1", "TypeForm", 202, 287, 14, 23).hidden(),
            at("MigiYubi_1", "TypeForm", 465, 287, 14, 23).hidden(),
            at("MigiYubi_5", "TypeForm", 532, 275, 16, 30).hidden(),
            at("MigiYubi_2", "TypeForm", 481, 271, 16, 34).hidden(),
            at("MigiYubi_3", "TypeForm", 498, 271, 16, 34).hidden(),
            at("MigiYubi_4", "TypeForm", 515, 271, 16, 34).hidden(),
            at("MaruImage", "TypeForm", 527, 126, 32, 32).hidden(),
            at("MaruImage2", "TypeForm", 141, 207, 32, 32).hidden(),
            at("TimeLabel", "TypeForm", 244, 296, 193, 33)
                .centre()
                .caption("00分00秒")
                .bg(ButtonText)
                .font(PGothic, 33, true)
                .fg(rgb(0, 255, 0)),
            at("GroupBox4", "TypeForm", 1, 224, 104, 71).caption(""),
            at("MainPanel", "TypeForm", 107, 0, 467, 89)
                .lowered()
                .bg(Green)
                .font(PGothic, 31)
                .fg(WindowColour),
            at("GroupBox2", "TypeForm", 1, -1, 104, 175).caption(""),
            at("CloseBtn", "TypeForm", 8, 354, 87, 22).caption("終わり"),
            at("GroupBox3", "TypeForm", 1, 174, 104, 49).caption(""),
            at("HelpBtn", "TypeForm", 8, 328, 87, 22).caption("情報"),
            // Below everything above, which keeps its place.
            at("ExtrasStrip", "TypeForm", 0, 384, 575, 30),
            at("CourseBtn", "ExtrasStrip", 8, 5, 150, 22).caption("はじめてコース (F4)").font(Gothic, 12),
            at("SentencesBtn", "ExtrasStrip", 437, 5, 130, 22).caption("文章練習 (F5)").font(Gothic, 12),
            at("RestartBtn", "TypeForm", 8, 302, 87, 22).caption("やりなおし"),

            // After the first show the slots are cleared: white on green.
            at("MatigaeLabel", "MainPanel", 187, 7, 82, 65)
                .caption("×")
                .font(PGothic, 80, true)
                .fg(rgb(255, 0, 0))
                .bg(Green)
                .hidden(),
            at("RomajiGuide", "MainPanel", 2, 66, 463, 20)
                .centre()
                .font(PGothic, 17)
                .bg(Green)
                .fg(White)
                .hidden(),

            at("Bevel1", "GroupBox2", 4, 98, 95, 5),
            at("LED1", "GroupBox2", 3, 105, 12, 13),
            at("LED2", "GroupBox2", 3, 130, 12, 13),
            at("LED3", "GroupBox2", 3, 153, 12, 13),
            // Roma mode: RomaBtn's caption bold, KanaBtn's regular.
            at("RomaBtn", "GroupBox2", 16, 103, 71, 20).caption("英数で入力").font(Gothic, 12, true),
            at("KanaBtn", "GroupBox2", 16, 126, 71, 20).caption("カナで入力").font(Gothic, 12),
            at("RomaBtnP", "GroupBox2", 88, 103, 13, 20).caption(".."),
            at("KanaBtnP", "GroupBox2", 88, 126, 13, 20).caption(".."),
            at("RomajiBtn", "GroupBox2", 16, 149, 71, 20).caption("ローマ字で入力").font(PGothic, 10),
            at("RomajiBtnP", "GroupBox2", 88, 149, 13, 20).caption(".."),
            // Sirouto is the current level, so its panel is the yellow one.
            at("LevelPanel1", "GroupBox2", 5, 10, 65, 19).lowered().bg(rgb(255, 255, 0)),
            at("LevelPanel2", "GroupBox2", 5, 32, 65, 19).lowered().bg(White),
            at("LevelPanel3", "GroupBox2", 5, 53, 65, 19).lowered().bg(White),
            at("LevelPanel4", "GroupBox2", 5, 75, 65, 19).lowered().bg(White),
            at("LevelLabel1", "LevelPanel1", 8, 2, 52, 17).caption("ド素人").centre().font(PMincho, 15, true),
            at("LevelLabel2", "LevelPanel2", 1, 2, 63, 17).caption("初 段").centre().font(PMincho, 15, true),
            at("LevelLabel3", "LevelPanel3", 1, 2, 63, 17).caption("師 範").centre().font(PMincho, 15, true),
            at("LevelLabel4", "LevelPanel4", 1, 3, 63, 17).caption("名 人").centre().font(PMincho, 15, true),
            at("KirikaeBtn", "GroupBox2", 75, 16, 23, 77).caption(""),

            at("MondaiKazuLabel", "GroupBox3", 14, 9, 38, 16)
                .lowered()
                .centre()
                .bg(White)
                .font(PGothic, 15)
                .caption("0"),
            at("KazuLabel", "GroupBox3", 56, 10, 32, 15).font(Gothic, 15),
            at("MissLabel", "GroupBox3", 14, 28, 38, 16)
                .lowered()
                .centre()
                .bg(White)
                .font(PGothic, 15)
                .caption("0"),
            at("BatuLabel", "GroupBox3", 57, 29, 32, 15).caption("/ミス").font(PGothic, 15).fg(rgb(0, 0, 0)),

            at("MokuhyouLabel", "GroupBox4", 4, 8, 96, 12).centre(),
            at("RL1", "GroupBox4", 7, 23, 12, 12).caption("1:"),
            at("RL2", "GroupBox4", 7, 38, 12, 12).caption("2:"),
            at("RL3", "GroupBox4", 7, 53, 12, 12).caption("3:"),
            at("RankLabel1", "GroupBox4", 21, 23, 74, 12).centre().caption(NoTime).bg(White),
            at("RankLabel2", "GroupBox4", 21, 38, 74, 12).centre().caption(NoTime).bg(HighlightText),
            at("RankLabel3", "GroupBox4", 21, 53, 74, 12).centre().caption(NoTime).bg(HighlightText),
        };
        // The slots follow each other every 29 pixels without a gap. Slot 1 starts at 1 and slot
        // 16 at 1 + 29 * 15 = 436, which ends at 465, inside the 467 wide MainPanel. The number is
        // padded to two digits, so 1 gives WL_01.
        for (int n = 1; n <= 16; ++n)
            rows << at(QStringLiteral("WL_%1").arg(n, 2, 10, QLatin1Char('0')), "MainPanel", 1 + 29 * (n - 1),
                       32, 29, 31)
                        .centre()
                        .bg(Green)
                        .font(PGothic, 31)
                        .fg(White);
        addRows(rows);
    }
    void practiceControls() {
        // The variable hides the control() helper within this slot; checkControl still reaches the
        // function.
        QFETCH(Control, control);
        checkControl(form_.get(), control);
    }

    // The window's own controls bottom to top; the mistake mark over the slots.
    // (Inside the group boxes nothing overlaps, so no order shows there.)
    void practiceStacking() {
        checkStacking(form_.get(),
                      {"MainImage2",   "MainImage",    "HandHidariImage", "HandMigiImage", "HidariYubi_5",
                       "HidariYubi_4", "HidariYubi_3", "HidariYubi_2",    "HidariYubi_1",  "MigiYubi_1",
                       "MigiYubi_5",   "MigiYubi_2",   "MigiYubi_3",      "MigiYubi_4",    "MaruImage",
                       "MaruImage2",   "TimeLabel",    "GroupBox4",       "MainPanel",     "GroupBox2",
                       "CloseBtn",     "GroupBox3",    "HelpBtn",         "RestartBtn"});
        QStringList line;
        for (int n = 1; n <= 16; ++n)
            line << QStringLiteral("WL_%1").arg(n, 2, 10, QLatin1Char('0'));
        // MatigaeLabel covers x 187 to 268 of MainPanel. Slot 7 starts at 175 and slot 10 at 262,
        // so the mark crosses slots 7 to 10 and would be partly covered if it lay below them.
        checkStacking(form_.get(), line << QStringLiteral("MatigaeLabel"));
    }

    void infoDialog() {
        withInfo([](InfoDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("説明と情報"));
            QCOMPARE(d.size(), QSize(315, 323));
            QCOMPARE(d.minimumSize(), d.maximumSize());
            QCOMPARE(d.pos(), QPoint(274, 102));
            // As on the practice window, this pins the font that rows without one are measured
            // against.
            QCOMPARE(d.font().family(), PGothic);
            QCOMPARE(d.font().pixelSize(), 12);
            QVERIFY(!d.font().bold());

            // The ローマ字, 音 and 表示 tabs come last, so the others keep their stored
            // numbers; every tab's name is seen whole, none behind a scroll button.
            const QStringList tabs{"説明", "ランキング", "ソフトの情報", "ローマ字", "音", "表示"};
            // Checked before the loop, because widget(i) returns null for a tab that doesn't exist
            // and the loop uses the result at once.
            QCOMPARE(d.Pages->count(), 6);
            QCOMPARE(d.Pages->indexOf(d.ViewTab), 5);
            for (int i = 0; i < 6; ++i) {
                // Indexes 0 to 3 give TabSheet1 to TabSheet4. The page held in ViewTab, at index
                // 5, has the object name SizeTab.
                QCOMPARE(d.Pages->widget(i)->objectName(), i < 4    ? QStringLiteral("TabSheet%1").arg(i + 1)
                                                           : i == 4 ? QStringLiteral("SoundTab")
                                                                    : QStringLiteral("SizeTab"));
                QCOMPARE(d.Pages->tabText(i), tabs[i]);
                const QRect tab = d.Pages->tabBar()->tabRect(i);
                // On failure the message gives the tab's x, its width and the bar's width, enough
                // to see how far the tab sticks out.
                QVERIFY2(tab.right() < d.width(), qPrintable(QStringLiteral("%1 %2 %3")
                                                                 .arg(tab.x())
                                                                 .arg(tab.width())
                                                                 .arg(d.Pages->tabBar()->width())));
                // The tab has to hold its caption with 4 pixels to spare, measured in the tab
                // bar's own font, so a font change can fail this without any change to the tabs.
                QVERIFY2(tab.width() >= d.Pages->tabBar()->fontMetrics().horizontalAdvance(tabs[i]) + 4,
                         qPrintable(tabs[i]));
            }
            QVERIFY(d.Instructions->isReadOnly());
            QVERIFY(!d.Instructions->testAttribute(Qt::WA_InputMethodEnabled));
            // Asks the widget the way the platform's input method does. The attribute alone
            // doesn't settle it, as the answer comes from the widget's own event handling.
            QInputMethodQueryEvent query(Qt::ImEnabled);
            QApplication::sendEvent(d.Instructions, &query);
            QVERIFY(!query.value(Qt::ImEnabled).toBool());
            QCOMPARE(d.Instructions->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(d.AboutLabel->text().split(QLatin1Char('\n')).mid(0, 2),
                     (QStringList{"ピコラム", PICORAM_RELEASE_DATE "  Ver" PICORAM_VERSION}));
            // Two line breaks mean exactly three lines. The first two were compared above; the
            // third may say anything.
            QCOMPARE(d.AboutLabel->text().count(QLatin1Char('\n')), 2);

            QCOMPARE(d.HomeUrlImage->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(d.HomeUrlImage->toolTip(),
                     QStringLiteral("クリックすると、サポートページをブラウザで開きます"));
            QCOMPARE(d.MailLabel->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(d.MailLabel->toolTip(), QStringLiteral("メール"));
            QVERIFY(d.MailLabel->font().underline());
            // The default button is the one Enter presses in a dialog.
            QVERIFY(d.CloseButton->isDefault());

            // The count comes first, since an empty list would pass the loop without a single
            // comparison.
            QCOMPARE(d.TrophyFrames.size(), 12);
            for (const QPixmap& frame : d.TrophyFrames)
                QCOMPARE(frame.size(), QSize(31, 48));

            // The line runs behind its caption; the close button lies over the tabs.
            checkStacking(&d, {"Bevel2", "Label23"});
            // PageControl1 fills the whole 315 by 323 dialog, so a button at 224, 287 below it in
            // the order would be covered.
            checkStacking(&d, {"PageControl1", "BitBtn1"});
        });
    }

    void infoControls_data() {
        // SetForm is the dialog's object name. Names like GroupBox2 and Bevel1 mean other controls
        // than in the practice window's table, which is why each table is checked against its own
        // window.
        QList<Control> rows{
            at("PageControl1", "SetForm", 0, 0, 315, 323),
            at("Memo1", "TabSheet1", 8, 8, 289, 250),
            at("GroupBox1", "TabSheet3", 4, 4, 297, 56),
            at("Image1", "GroupBox1", 11, 13, 32, 32),
            at("Label78", "GroupBox1", 65, 12, 159, 36),
            at("GroupBox2", "TabSheet3", 5, 61, 296, 199),
            at("Bevel1", "GroupBox2", 5, 80, 284),
            at("Label23", "GroupBox2", 47, 98).caption("ただいまのレベル"),
            at("Bevel2", "GroupBox2", 24, 103, 137),
            // First start: no level cleared, so no trophy.
            at("CPanel", "GroupBox2", 16, 116, 153, 61)
                .lowered()
                .bg(White)
                .font(PMincho, 47, true)
                .caption("ド素人"),
            at("Anima1", "CPanel", 57, 3, 40, 40).hidden(),
            at("AllClearLabel", "CPanel", 35, 45, 89, 16)
                .caption("すべてクリア")
                .font(PMincho, 16, true)
                .hidden(),
            at("HomeUrlImage", "GroupBox2", 194, 118, 85, 31),
            at("MailLabel", "GroupBox2", 189, 153, 96, 12).fg(rgb(0, 0, 255)),
            // Only the window itself has room for it below the tabs' contents.
            at("BitBtn1", "SetForm", 224, 287, 75, 27).caption("閉じる(&C)"),
            at("CourseBtn", "SetForm", 95, 287, 62, 27).caption("コース(&L)"),
            at("SentencesBtn", "SetForm", 159, 287, 62, 27).caption("文章(&S)"),
        };
        const struct {
            const char* box;
            int x, y;
            const char16_t* caption;
            const char* stem;
        } boxes[] = {
            {"GroupBox3", 9, 1, u"ド素人\u3000英数入力", "Sirouto_Label_E"},
            {"GroupBox4", 157, 1, u"ド素人\u3000カナ入力", "Sirouto_Label_K"},
            {"GroupBox5", 9, 65, u"初段\u3000英数入力", "Syodan_Label_E"},
            {"GroupBox6", 157, 65, u"初段\u3000カナ入力", "Syodan_Label_K"},
            {"GroupBox7", 10, 130, u"師範\u3000英数入力", "Sihan_Label_E"},
            {"GroupBox8", 157, 130, u"師範\u3000カナ入力", "Sihan_Label_K"},
            {"GroupBox9", 10, 195, u"名人\u3000英数入力", "Meijin_Label_E"},
            {"GroupBox10", 157, 195, u"名人\u3000カナ入力", "Meijin_Label_K"},
        };
        // Listed rather than computed, as the steps are uneven: 16 pixels, then 15.
        const int tops[] = {15, 31, 46};
        for (const auto& b : boxes) {
            Control box = at(b.box, "TabSheet2", b.x, b.y, 140, 63).caption(QString::fromUtf16(b.caption));
            // With no best times only the Sirouto boxes are shown.
            if (!QByteArray(b.stem).startsWith("Sirouto")) box.hidden();
            // The labels inside a hidden box are still expected to be shown, because the check
            // reads a widget's own hidden flag and not its parent's.
            rows << box;
            // Place 1 is at index 0, so the name gets r + 1: Sirouto_Label_E1 to Sirouto_Label_E3.
            // With the box itself this makes 4 rows for each of the 8 boxes, 32 in all.
            for (int r = 0; r < 3; ++r)
                rows << at(b.stem + QString::number(r + 1), b.box, 25, tops[r], 60, 10)
                            .centre()
                            .height(11)
                            .caption(NoTime)
                            .bg(r == 0 ? White : HighlightText);
        }
        addRows(rows);
    }
    void infoControls() {
        QFETCH(Control, control);
        // Each row opens the dialog anew, so no row depends on what an earlier one left behind.
        withInfo([&](InfoDialog& d) { checkControl(&d, control); });
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
