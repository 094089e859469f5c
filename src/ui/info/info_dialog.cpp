/*
 * Builds and fills the tabbed dialog with the instructions, best times, program details and
 * settings. The constructor creates the controls, setContent puts the caller's data into them, and
 * showEvent then writes the instructions and hides levels without times by reading the rank labels
 * back. So setContent has to come before showing. Requests for the course or the sentences are
 * kept as flags and close the dialog, while a request for the record is only signalled. The
 * pictures are painted again whenever the screen's pixel ratio differs from theirs.
 */
#include "ui/info/info_dialog.h"

#include "core/plans/level_table.h"
#include "core/progress/level_progress.h"
#include "core/drill/time_text.h"
#include "core/romaji/romaji_table.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QShowEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "ui/shell/fonts.h"
#include "ui/info/animation.h"
#include "core/settings/platform.h"
#include "ui/info/links.h"
#include "ui/info/size_tab.h"
#include "ui/info/sound_tab.h"
#include "ui/pictures/pictures.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/modal_hook.h"

namespace {
// The kana a preferred spelling is for.
QString spellingKana(const QString& spelling) {
    // A spelling missing from this table gives an empty string, and its tick box would then have
    // nothing before the arrow. A new preferable spelling therefore needs an entry here too.
    static const QHash<QString, QString> kana{
        {QStringLiteral("shi"), QStringLiteral("し")}, {QStringLiteral("chi"), QStringLiteral("ち")},
        {QStringLiteral("tsu"), QStringLiteral("つ")}, {QStringLiteral("fu"), QStringLiteral("ふ")},
        {QStringLiteral("ji"), QStringLiteral("じ")},  {QStringLiteral("nn"), QStringLiteral("ん")}};
    return kana.value(spelling);
}

// A read-only text says it takes no input method (a plain one still does): else the
// input method draws its preedit over the text and takes Enter, which closes the dialog.
class ReadOnlyText : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Only the question whether input is enabled is answered here; the others go to the base
    // class, so selecting and copying text work as usual.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        return query == Qt::ImEnabled ? QVariant(false) : QPlainTextEdit::inputMethodQuery(query);
    }
};
// Six tabs fit the dialog's width with a little less room beside each name.
class NarrowTabs : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        // Each tab loses 2 x 5 = 10 pixels, so six tabs together need 60 fewer.
        if (type == CT_TabBarTab) s.rwidth() -= 2 * Less;
        return s;
    }
    // The name keeps its whole width; only the margins beside it are smaller.
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subElementRect(element, option, widget);
        // The text's rectangle grows by 5 on each side, giving back the 10 pixels taken from the
        // tab. Without this the name would be cut short.
        if (element == SE_TabBarTabText) r.adjust(-Less, 0, Less, 0);
        return r;
    }

private:
    // Used by both methods, which must agree: the width taken from the tab has to equal the width
    // given back to the name.
    static constexpr int Less = 5;
};

const QColor White(255, 255, 255);

// Sets the Window colour alone and keeps the rest of the palette. Auto-fill is needed because a
// plain label does not paint its own background.
void setBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Names and positions a widget and returns it with its own type, so creation, placing and storing
// fit in one statement. The position is relative to the parent, which the widget must already
// have.
template <typename T>
T* place(T* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}

QFrame* line(QWidget* parent, const char* name, int left, int top, int width) {
    auto* f = place(new QFrame(parent), name, left, top, width, 2);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// The green tick of an OK button.
QIcon okGlyph() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0, 128, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.5, 12.5);
    tick.lineTo(13.5, 3.5);
    p.drawPath(tick);
    return QIcon(pm);
}

// One box of the ranking grid: where it goes, its caption and what its labels' names are built
// from.
struct BoxPlace {
    const char* name;
    int left, top;
    const char16_t* caption;
    const char* stem;  // label names are stem + E/K + 1..3
    bool kana;
};
// The order, level by level with alphanumeric before kana, is shared by index with boxMembers and
// labelMembers in buildControls, and with rankBoxes and InfoContent::best. Changing it in one
// place only would put times under the wrong caption.
constexpr BoxPlace Boxes[8] = {
    {"GroupBox3", 9, 1, u"ド素人　英数入力", "Sirouto", false},
    {"GroupBox4", 157, 1, u"ド素人　カナ入力", "Sirouto", true},
    {"GroupBox5", 9, 65, u"初段　英数入力", "Syodan", false},
    {"GroupBox6", 157, 65, u"初段　カナ入力", "Syodan", true},
    {"GroupBox7", 10, 130, u"師範　英数入力", "Sihan", false},
    {"GroupBox8", 157, 130, u"師範　カナ入力", "Sihan", true},
    {"GroupBox9", 10, 195, u"名人　英数入力", "Meijin", false},
    {"GroupBox10", 157, 195, u"名人　カナ入力", "Meijin", true},
};
// Tops of the three time labels inside a box, used by the ranking and the romaji boxes alike. The
// numbers beside them start one pixel higher and are two pixels taller.
constexpr int RankTops[3] = {15, 31, 46};
}  // namespace

InfoDialog::InfoDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("SetForm"));
    buildControls();
}

InfoDialog::~InfoDialog() = default;

// Also serves as a marker: setContent writes it where there is no time, and fillBeforeShowing
// compares label texts with it to find levels never played.
QString InfoDialog::emptyRankText() { return TimeText::EmptyPlace; }

// The literals are joined by the compiler, so PICORAM_VERSION has to be defined as a quoted
// string.
QString InfoDialog::versionText() { return QStringLiteral("Ver" PICORAM_VERSION); }

// The instructions, one entry per line, with an empty string for a blank line. They are put
// together on each call because they contain the user's folder and the help page's path. If that
// path is empty, general wording takes its place.
QStringList InfoDialog::memoLines() {
    const QString helpPage = Platform::helpPagePath();
    return {
        QStringLiteral("★練習のやり方★"),
        QStringLiteral("１．入力を英数、カナ、ローマ字から選びます。"),
        QStringLiteral("２．スペースキーを押すとスタートです。"),
        QStringLiteral("３．各選択ボタンを押すとやり直し出来ます。"),
        QStringLiteral("４．切り替えボタンを押すと、クリアしたレベルの次のレベルまで選べます。"),
        QString(),
        QStringLiteral("★キー（スタートの前に押します）★"),
        QStringLiteral("F1　この説明を開きます。"),
        QStringLiteral("F2　きろくを開きます。"),
        QStringLiteral("F3　にがてなキーを練習します（にがて練習）。"),
        QStringLiteral("F4　はじめてコースを開きます（キーボードがはじめての方に）。"),
        QStringLiteral("F5　文章を練習します（カナかローマ字で入力のとき）。"),
        QStringLiteral("Ctrl と ＋　画面を大きくします。"),
        QStringLiteral("Ctrl と －　画面を小さくします。"),
        QString(),
        QStringLiteral("★練習中のコツ★"),
        QStringLiteral("キーを押さないまま５秒たつと、打つキーに丸が付き、使う指が出ます。"),
        QStringLiteral("スペースキーを押せば、いつでも出ます。"),
        QStringLiteral("タイピングは指示通りの指を使って下さい。"),
        QString(),
        QStringLiteral("★ランキングについて★"),
        QStringLiteral("押し間違いが５回までなら、タイムがランキングに入ります。"),
        QString(),
        QStringLiteral("★練習のあとで★"),
        QStringLiteral("タイムとまちがい数のほかに、打鍵/秒（１秒に正しく打ったキーの数）と、"),
        QStringLiteral("正確率（押したキーのうち、正しく打ったキーの割合）が出ます。"),
        QString(),
        QStringLiteral("★ローマ字で入力★"),
        QStringLiteral("カナの単語をローマ字で打ちます。単語の下に、打つつづりが出ます。"),
        QStringLiteral("shi も si も、tsu も tu も正解です。「ん」は nn か n' で打ちます。"),
        QStringLiteral("ガイドに先に出すつづりは「ローマ字」のタブで選べます。"),
        QString(),
        QStringLiteral("★問題ファイルの作り方★"),
        QStringLiteral("自分で作った問題ファイルは、次のフォルダに置きます。"),
        Platform::displayPath(Platform::userFilesDir()),
        QStringLiteral("文章練習のファイル（bunsho1.txt など）も、同じフォルダに置きます。"),
        QStringLiteral("書き方は、次のページをご覧下さい。"),
        helpPage.isEmpty() ? QStringLiteral("インストールフォルダのHTML") : Platform::displayPath(helpPage),
        QString(),
        QStringLiteral("★その他★"),
        QStringLiteral("カナやローマ字の練習でも、パソコンの入力モードを変える必要はありません。"),
    };
}

// Creates every control at fixed pixel positions, without layouts. The order matters: the ranking
// boxes come before the romaji tab, which copies their style sheet, and the buttons come after the
// tabs they lie over.
void InfoDialog::buildControls() {
    setWindowTitle(QStringLiteral("説明と情報"));
    setWindowIcon(Pictures::programIcon());
    setFont(Fonts::pGothic(12));
    setFixedSize(315, 323);
    move(274, 102);

    Pages = place(new QTabWidget(this), "PageControl1", 0, 0, 315, 323);
    InstructionsTab = new QWidget;
    InstructionsTab->setObjectName(QStringLiteral("TabSheet1"));
    RankingTab = new QWidget;
    RankingTab->setObjectName(QStringLiteral("TabSheet2"));
    AboutTab = new QWidget;
    AboutTab->setObjectName(QStringLiteral("TabSheet3"));
    Pages->addTab(InstructionsTab, QStringLiteral("説明"));
    Pages->addTab(RankingTab, QStringLiteral("ランキング"));
    Pages->addTab(AboutTab, QStringLiteral("ソフトの情報"));
    // Last, so the three tabs keep their places and stored page numbers.
    RomajiTab = new QWidget;
    RomajiTab->setObjectName(QStringLiteral("TabSheet4"));
    Pages->addTab(RomajiTab, QStringLiteral("ローマ字"));
    Pages->addTab(SoundPage = new SoundTab, QStringLiteral("音"));
    ViewTab = SizeTab::addTo(Pages);
    auto* narrow = new NarrowTabs;
    // setStyle does not take ownership, so the tab bar is made the style's parent and deletes it
    // along with itself.
    narrow->setParent(Pages->tabBar());
    Pages->tabBar()->setStyle(narrow);
    // Only the page shown until setContent chooses one.
    Pages->setCurrentWidget(AboutTab);
    // One face colour on every sheet, so LevelCaption can blank out the line behind it.
    for (QWidget* sheet :
         {InstructionsTab, RankingTab, AboutTab, RomajiTab, static_cast<QWidget*>(SoundPage)})
        sheet->setAutoFillBackground(true);

    // ---- instructions
    Instructions = place(new ReadOnlyText(InstructionsTab), "Memo1", 8, 8, 289, 250);
    Instructions->setReadOnly(true);
    Instructions->setAttribute(Qt::WA_InputMethodEnabled, false);
    Instructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Instructions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // ---- ranking
    QGroupBox** boxMembers[8] = {&SiroutoAbcBox, &SiroutoKanaBox, &SyodanAbcBox, &SyodanKanaBox,
                                 &SihanAbcBox,   &SihanKanaBox,   &MeijinAbcBox, &MeijinKanaBox};
    // Addresses of the named members, so that one loop can create the labels and still fill each
    // member. Rows follow Boxes and columns are the places 1 to 3.
    QLabel** labelMembers[8][3] = {
        {&Sirouto_Label_E1, &Sirouto_Label_E2, &Sirouto_Label_E3},
        {&Sirouto_Label_K1, &Sirouto_Label_K2, &Sirouto_Label_K3},
        {&Syodan_Label_E1, &Syodan_Label_E2, &Syodan_Label_E3},
        {&Syodan_Label_K1, &Syodan_Label_K2, &Syodan_Label_K3},
        {&Sihan_Label_E1, &Sihan_Label_E2, &Sihan_Label_E3},
        {&Sihan_Label_K1, &Sihan_Label_K2, &Sihan_Label_K3},
        {&Meijin_Label_E1, &Meijin_Label_E2, &Meijin_Label_E3},
        {&Meijin_Label_K1, &Meijin_Label_K2, &Meijin_Label_K3},
    };
    // Background of the second and third places; the first is white.
    const QColor secondColour = palette().color(QPalette::HighlightedText);
    for (int b = 0; b < 8; ++b) {
        const BoxPlace& where = Boxes[b];
        auto* box = place(new QGroupBox(QString::fromUtf16(where.caption), RankingTab), where.name,
                          where.left, where.top, 140, 63);
        *boxMembers[b] = box;
        // The frame runs through the middle of the caption, leaving the three rows their room.
        box->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px;"
            " padding: 0px 1px; top: -1px; }"));
        for (int r = 0; r < 3; ++r) {
            // Builds the label's object name: for Boxes[1] and r = 2 it is Sirouto_Label_K3, the
            // same as the member it is stored in.
            const QByteArray name =
                QByteArray(where.stem) + "_Label_" + (where.kana ? "K" : "E") + QByteArray::number(r + 1);
            auto* caption =
                place(new QLabel(QStringLiteral("%1:").arg(r + 1), box),
                      (QByteArray(where.name) + "_Caption" + QByteArray::number(r + 1)).constData(), 10,
                      RankTops[r] - 1, 14, 12);
            caption->setFont(Fonts::pGothic(11));
            auto* label = place(new QLabel(emptyRankText(), box), name.constData(), 25, RankTops[r], 60, 10);
            label->setAlignment(Qt::AlignCenter);
            label->setFont(Fonts::pGothic(11));
            setBackground(label, r == 0 ? White : secondColour);
            *labelMembers[b][r] = label;
        }
    }

    // ---- ローマ字: the ranking grid has no room for a third mode, so its best times
    // have a tab of their own, in boxes like the ranking's
    const char* romajiStems[4] = {"Sirouto", "Syodan", "Sihan", "Meijin"};
    const char16_t* romajiCaptions[4] = {u"ド素人　ローマ字入力", u"初段　ローマ字入力",
                                         u"師範　ローマ字入力", u"名人　ローマ字入力"};
    for (int b = 0; b < 4; ++b) {
        const QByteArray boxName = QByteArray("RomajiBox") + QByteArray::number(b + 1);
        // Two boxes to a row: b = 2 has an even index and is not below 2, so it goes to left 9,
        // top 65.
        auto* box = place(new QGroupBox(QString::fromUtf16(romajiCaptions[b]), RomajiTab),
                          boxName.constData(), b % 2 == 0 ? 9 : 157, b < 2 ? 1 : 65, 140, 63);
        // Taken from a ranking box so both tabs look the same; that box must already exist.
        box->setStyleSheet(SiroutoAbcBox->styleSheet());
        RomajiBoxes[std::size_t(b)] = box;
        for (int r = 0; r < 3; ++r) {
            auto* caption = place(new QLabel(QStringLiteral("%1:").arg(r + 1), box),
                                  (boxName + "_Caption" + QByteArray::number(r + 1)).constData(), 10,
                                  RankTops[r] - 1, 14, 12);
            caption->setFont(Fonts::pGothic(11));
            // Ends in R and the place, beside the E and K of the ranking's labels, so the names of
            // the three modes do not clash.
            const QByteArray name = QByteArray(romajiStems[b]) + "_Label_R" + QByteArray::number(r + 1);
            auto* label = place(new QLabel(emptyRankText(), box), name.constData(), 25, RankTops[r], 60, 10);
            label->setAlignment(Qt::AlignCenter);
            label->setFont(Fonts::pGothic(11));
            setBackground(label, r == 0 ? White : secondColour);
            RomajiRankLabels[std::size_t(b)][std::size_t(r)] = label;
        }
    }
    SpellingBox = place(new QGroupBox(QStringLiteral("ガイドに先に出すつづり"), RomajiTab), "SpellingBox", 9,
                        132, 288, 72);
    SpellingBox->setStyleSheet(SiroutoAbcBox->styleSheet());
    // Box i belongs to entry i of spellingChoices; setContent and preferredSpellings rely on the
    // same pairing.
    for (std::size_t i = 0; i < SpellingChecks.size(); ++i) {
        const QString spelling = spellingChoices()[i];
        const QByteArray name = "Spelling_" + spelling.toLatin1();
        // Three to a row: i = 4 falls in column 1 of row 1, at left 12 + 92 = 104 and top 20 + 24
        // = 44.
        auto* check =
            place(new QCheckBox(spellingKana(spelling) + QStringLiteral(" → ") + spelling, SpellingBox),
                  name.constData(), 12 + int(i % 3) * 92, 20 + int(i / 3) * 24, 88, 20);
        check->setFocusPolicy(Qt::NoFocus);  // Enter and Space stay the dialog's
        SpellingChecks[i] = check;
    }
    auto* spellingNote =
        place(new QLabel(QStringLiteral("どのつづりで打っても正解です。チェックしないかなは、"
                                        "いちばん短いつづりをガイドに出します。"),
                         RomajiTab),
              "SpellingNote", 14, 210, 283, 36);
    spellingNote->setWordWrap(true);
    spellingNote->setFont(Fonts::pGothic(11));

    // ---- about the program
    AboutBox = place(new QGroupBox(AboutTab), "GroupBox1", 4, 4, 297, 56);
    ProgramIcon = place(new QLabel(AboutBox), "Image1", 11, 13, 32, 32);
    ProgramIcon->setPixmap(Pictures::programIconPixmap());
    AboutLabel = place(new QLabel(AboutBox), "Label78", 65, 12, 159, 36);
    AboutLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AboutLabel->setText(QStringLiteral("ピコラム\n" PICORAM_RELEASE_DATE "  ") + versionText() +
                        QStringLiteral("\n作者：ピコラム開発チーム"));

    LevelBox = place(new QGroupBox(AboutTab), "GroupBox2", 5, 61, 296, 199);
    LevelRule = line(LevelBox, "Bevel1", 5, 80, 284);
    LevelCaptionRule = line(LevelBox, "Bevel2", 24, 103, 137);
    LevelCaption = place(new QLabel(QStringLiteral("ただいまのレベル"), LevelBox), "Label23", 47, 98, 0, 0);
    // The label was placed with no width or height, so it would not be visible without this.
    LevelCaption->adjustSize();  // sized to its text, so the line shows on either side
    LevelCaption->setAutoFillBackground(true);
    // Has to lie above LevelCaptionRule for its filled background to cover the middle of the line.
    LevelCaption->raise();

    // Parent of the trophy and the all-clear label, which take the place of its text once every
    // level is cleared.
    CPanel = place(new QLabel(LevelBox), "CPanel", 16, 116, 153, 61);
    CPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    CPanel->setLineWidth(1);
    CPanel->setAlignment(Qt::AlignCenter);
    CPanel->setFont(Fonts::pMincho(47, true));
    setBackground(CPanel, White);

    TrophyFrames = Pictures::trophyFrames();
    Trophy = place(new Animation(CPanel), "Anima1", 57, 3, 40, 40);
    Trophy->setImages(TrophyFrames);
    AllClearLabel =
        place(new QLabel(QStringLiteral("すべてクリア"), CPanel), "AllClearLabel", 35, 45, 89, 16);
    AllClearLabel->setFont(Fonts::pMincho(16, true));
    AllClearLabel->setAlignment(Qt::AlignCenter);

    HomeUrlImage = place(new ClickLabel(LevelBox), "HomeUrlImage", 194, 118, 85, 31);
    HomeUrlImage->setPixmap(Pictures::banner());
    // The hand cursor and the hint appear only when there is a page to open, and the hint says
    // which: the support page if it has an address, else the page on making drill files. With
    // neither, the picture looks like plain decoration.
    if (!Links::supportPageAddress().isEmpty()) {
        HomeUrlImage->setCursor(Qt::PointingHandCursor);
        HomeUrlImage->setToolTip(QStringLiteral("クリックすると、サポートページをブラウザで開きます"));
    } else if (!Links::supportUrl().isEmpty()) {
        HomeUrlImage->setCursor(Qt::PointingHandCursor);
        HomeUrlImage->setToolTip(
            QStringLiteral("クリックすると、問題ファイルの作り方のページをブラウザで開きます"));
    }
    connect(HomeUrlImage, &ClickLabel::clicked, this, &InfoDialog::openSupportPage);

    MailLabel = place(new ClickLabel(Links::mailAddress(), LevelBox), "MailLabel", 189, 153, 96, 12);
    QFont mailFont = Fonts::pGothic(12);
    mailFont.setUnderline(true);
    MailLabel->setFont(mailFont);
    QPalette mailPalette = MailLabel->palette();
    mailPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    MailLabel->setPalette(mailPalette);
    MailLabel->setCursor(Qt::PointingHandCursor);
    MailLabel->setToolTip(QStringLiteral("メール"));
    connect(MailLabel, &ClickLabel::clicked, this, &InfoDialog::writeMail);
    // Without an address the label would be an empty spot that still shows the hand cursor.
    MailLabel->setVisible(!Links::mailAddress().isEmpty());

    // Sits on the form over the tabs, so every tab shows it.
    CloseButton =
        place(new QPushButton(okGlyph(), QStringLiteral("閉じる(&C)"), this), "BitBtn1", 224, 287, 75, 27);
    CloseButton->setDefault(true);
    CloseButton->raise();
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    // Made last, so it comes after every other control in the tab order; the free strip
    // left of the close button is empty on all three tabs.
    KirokuBtn = place(new QPushButton(QStringLiteral("きろく(&R)"), this), "KirokuBtn", 16, 287, 75, 27);
    KirokuBtn->setAutoDefault(false);  // Enter still closes the dialog
    KirokuBtn->raise();
    connect(KirokuBtn, &QPushButton::clicked, this, &InfoDialog::askForRecord);
    // The course's lessons run in the practice window, which the dialog covers: it closes.
    CourseBtn = place(new QPushButton(QStringLiteral("コース(&L)"), this), "CourseBtn", 95, 287, 62, 27);
    CourseBtn->setAutoDefault(false);
    CourseBtn->raise();
    connect(CourseBtn, &QPushButton::clicked, this, &InfoDialog::askForCourse);
    // 文章練習 has a window of its own, opened over the practice window: the dialog closes.
    SentencesBtn = place(new QPushButton(QStringLiteral("文章(&S)"), this), "SentencesBtn", 159, 287, 62, 27);
    SentencesBtn->setAutoDefault(false);
    SentencesBtn->raise();
    connect(SentencesBtn, &QPushButton::clicked, this, &InfoDialog::askForSentences);
}

// Worked out once, at the first call, and then kept, so indexes stay the same for the life of the
// program. Should the table offer fewer than six spellings, value() fills the remaining entries
// with empty strings instead of reading past the end.
const std::array<QString, 6>& InfoDialog::spellingChoices() {
    static const std::array<QString, 6> choices = [] {
        std::array<QString, 6> c;
        const QStringList& offered = RomajiTable::preferableSpellings();
        for (std::size_t i = 0; i < c.size(); ++i)
            c[i] = offered.value(qsizetype(i));
        return c;
    }();
    return choices;
}

// Returns the ticked spellings in the order of spellingChoices, not in the order they were ticked.
QStringList InfoDialog::preferredSpellings() const {
    QStringList ticked;
    for (std::size_t i = 0; i < SpellingChecks.size(); ++i)
        if (SpellingChecks[i]->isChecked()) ticked << spellingChoices()[i];
    return ticked;
}

// Gathers the eight ranking boxes with their level, their mode and their labels, in the order of
// Boxes. The pointers are copied from the members, so it is of use only after buildControls.
std::array<InfoDialog::RankBox, 8> InfoDialog::rankBoxes() const {
    return {{
        {SiroutoAbcBox, 0, false, {Sirouto_Label_E1, Sirouto_Label_E2, Sirouto_Label_E3}},
        {SiroutoKanaBox, 0, true, {Sirouto_Label_K1, Sirouto_Label_K2, Sirouto_Label_K3}},
        {SyodanAbcBox, 1, false, {Syodan_Label_E1, Syodan_Label_E2, Syodan_Label_E3}},
        {SyodanKanaBox, 1, true, {Syodan_Label_K1, Syodan_Label_K2, Syodan_Label_K3}},
        {SihanAbcBox, 2, false, {Sihan_Label_E1, Sihan_Label_E2, Sihan_Label_E3}},
        {SihanKanaBox, 2, true, {Sihan_Label_K1, Sihan_Label_K2, Sihan_Label_K3}},
        {MeijinAbcBox, 3, false, {Meijin_Label_E1, Meijin_Label_E2, Meijin_Label_E3}},
        {MeijinKanaBox, 3, true, {Meijin_Label_K1, Meijin_Label_K2, Meijin_Label_K3}},
    }};
}

// Puts the caller's data into the controls. It may be called again: each value is overwritten, and
// the trophy is hidden before the rank is looked at.
void InfoDialog::setContent(const InfoContent& content) {
    QWidget* const pages[3] = {InstructionsTab, RankingTab, AboutTab};
    QWidget* const pages4[6] = {pages[0], pages[1], pages[2], RomajiTab, SoundPage, ViewTab};
    // Pages count from 1: 1 is the instructions and 4 is ローマ字. A number outside 1 to 6, such as 0
    // or 7, opens the program details. shownPage gives back the same numbering.
    Pages->setCurrentWidget(content.page >= 1 && content.page <= 6 ? pages4[content.page - 1] : AboutTab);
    SoundPage->setChoices(content.sounds);
    for (std::size_t b = 0; b < RomajiRankLabels.size(); ++b)
        for (std::size_t r = 0; r < 3; ++r) {
            // Zero seconds stands for no time yet and becomes the empty text, which
            // fillBeforeShowing looks for in the ranking boxes.
            const int seconds = content.romajiBest[b][r];
            RomajiRankLabels[b][r]->setText(seconds == 0 ? emptyRankText() : FormatRankTime(seconds));
        }
    for (std::size_t i = 0; i < SpellingChecks.size(); ++i)
        SpellingChecks[i]->setChecked(content.preferredSpellings.contains(spellingChoices()[i]));

    // content.best is read with the index of rankBoxes, so the caller has to fill it in that same
    // order.
    const auto boxes = rankBoxes();
    for (std::size_t b = 0; b < boxes.size(); ++b)
        for (std::size_t r = 0; r < 3; ++r) {
            const int seconds = content.best[b][r];
            boxes[b].labels[r]->setText(seconds == 0 ? emptyRankText() : FormatRankTime(seconds));
        }

    // Hidden first, so they do not stay over the panel when a later call brings a lower rank.
    Trophy->hide();
    AllClearLabel->hide();
    switch (content.rank) {
        // Rank 0 is both nothing cleared and ド素人 cleared; the learner is 初段 after it.
        case 0:
            // The panel names the level the learner is working at, one above the last one cleared:
            // rank 1 shows 師範 and rank 2 shows 名人.
            CPanel->setText(content.firstLevelCleared ? QStringLiteral("初 段") : QStringLiteral("ド素人"));
            break;
        case 1: CPanel->setText(QStringLiteral("師 範")); break;
        case 2: CPanel->setText(QStringLiteral("名 人")); break;
        case 3:
            // The text is emptied because the trophy and the label lie on top of this panel.
            CPanel->setText(QString());
            Trophy->show();
            AllClearLabel->show();
            // Switched on after the trophy is shown; Animation runs only while its switch is on
            // and it is visible.
            Trophy->setAnimate(true);
            break;
        default: break;
    }
}

int InfoDialog::shownPage() const {
    const int shown = Pages->currentIndex();
    // Turns the tab's index into the page number setContent takes, so index 3 becomes 4. This
    // holds only while the tabs are added in the order of pages4. With no current tab the index is
    // -1, and 3, the program details, is returned.
    return shown >= 0 && shown <= 5 ? shown + 1 : 3;
}

void InfoDialog::turnToInstructions() { Pages->setCurrentWidget(InstructionsTab); }

void InfoDialog::fillBeforeShowing() {
    // Each opening is a new dialog, but a second showing must not double the text.
    Instructions->clear();
    for (const QString& line : memoLines())
        Instructions->appendPlainText(line);
    // Appending may leave the view at the end of the text; this brings the first line back into
    // sight.
    Instructions->moveCursor(QTextCursor::Start);

    // A level none of whose drills has a time yet stays out of sight.
    const auto hideWithoutTimes = [](QLabel* e1, QLabel* k1, QGroupBox* e, QGroupBox* k) {
        // Reads only the first place of each mode, so it counts on the best times being filled
        // from the top. A time in either mode keeps both boxes in view: a level played only in
        // kana still shows its empty alphanumeric box.
        if (e1->text() == emptyRankText() && k1->text() == emptyRankText()) {
            e->hide();
            k->hide();
        }
    };
    // The ド素人 boxes are not checked, so the ranking tab is not blank for a learner without times.
    hideWithoutTimes(Syodan_Label_E1, Syodan_Label_K1, SyodanAbcBox, SyodanKanaBox);
    hideWithoutTimes(Sihan_Label_E1, Sihan_Label_K1, SihanAbcBox, SihanKanaBox);
    hideWithoutTimes(Meijin_Label_E1, Meijin_Label_K1, MeijinAbcBox, MeijinKanaBox);
}

void InfoDialog::openSupportPage() {
    // Nothing more to do when the page was opened; the message below is for a failed attempt.
    if (Links::openSupportPage()) return;
    // The learner clicked and nothing came: say so, and where the page is.
    const QUrl url = Links::supportUrl();
    // A page on disk is shown as a file path and other pages as a web address, so the learner can
    // type either into a browser.
    MessageBoxes::current().information(
        this, QStringLiteral("ブラウザを開けませんでした。\nブラウザで次のページを開いてください。\n") +
                  (url.isLocalFile() ? url.toLocalFile() : url.toString()));
}
void InfoDialog::writeMail() { Links::openMail(); }

// Leaves the dialog open, unlike the two requests below; whoever receives the signal decides what
// happens.
void InfoDialog::askForRecord() { emit recordAsked(); }

void InfoDialog::askForCourse() {
    // Set before accept, which ends showModal, so the flag is in place when the caller goes on.
    courseAsked_ = true;
    accept();
}

void InfoDialog::askForSentences() {
    // As with the course, the flag has to be set before the dialog closes.
    sentencesAsked_ = true;
    accept();
}

void InfoDialog::showEvent(QShowEvent* event) {
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Filling again then would throw the learner back to the top of the instructions.
    if (!event->spontaneous()) fillBeforeShowing();
    paintPicturesForScreen();
    QDialog::showEvent(event);
}

// A move to a screen with another ratio repaints the dialog.
void InfoDialog::paintEvent(QPaintEvent* event) {
    // Replacing pictures asks for another repaint. That does not go on forever, because
    // paintPicturesForScreen returns at once when the ratio already matches.
    paintPicturesForScreen();
    QDialog::paintEvent(event);
}

// The pictures at the device pixel ratio of the dialog's screen.
void InfoDialog::paintPicturesForScreen() {
    const qreal dpr = devicePixelRatioF();
    // The program icon's ratio stands for all the pictures, which are replaced together. A picture
    // added here must be replaced in the same pass, and programIconPixmap must return a pixmap
    // carrying the ratio asked for, or each repaint would paint them all anew.
    if (ProgramIcon->pixmap().devicePixelRatio() == dpr) return;
    ProgramIcon->setPixmap(Pictures::programIconPixmap(dpr));
    HomeUrlImage->setPixmap(Pictures::banner(dpr));
    TrophyFrames = Pictures::trophyFrames(dpr);
    // Remembers how far the cup has turned. Starting from the first new picture, a frame index of
    // 5 takes five steps, so the turn goes on where it was. This counts on setImages going back to
    // the first picture.
    const int frame = Trophy->frameIndex();
    Trophy->setImages(TrophyFrames);
    for (int i = 0; i < frame; ++i)
        Trophy->step();
}

// One hook shared by all dialogs of this class. It is returned by reference so that a test can set
// it, and it stays set until it is cleared.
std::function<void(InfoDialog&)>& InfoDialog::modalHookForTesting() {
    static std::function<void(InfoDialog&)> hook;
    return hook;
}

// The hook is looked up at each showing, so one set after the dialog was built still takes effect.
int InfoDialog::showModal() { return runModal(*this, modalHookForTesting()); }
