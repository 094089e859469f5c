/*
 * Draws and explains the hands' resting place on the keyboard. The order of homeKeys, left little
 * finger to right little finger, holds the page together: it picks each key's colour, and the
 * legends made from it fill the numbered places in the texts. Both pictures are painted by
 * functions that take a pixel ratio, so PictureLabel can ask for them at the ratio it needs. The
 * dialog's result tells the caller whether the learner went on or went back.
 */
#include "ui/course/home_position_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/keyboard/jis_keyboard.h"
#include "ui/pictures/pictures.h"
#include "ui/shell/fonts.h"
#include "ui/widgets/picture_label.h"

namespace {
// One colour per finger, little to index, the same on the keys and on the fingertips.
const QColor FingerColours[4] = {QColor(70, 130, 230), QColor(40, 170, 90), QColor(240, 150, 30),
                                 QColor(225, 50, 60)};

// Gives a transparent pixmap of `size` in logical units: 216 x 72 at ratio 2 has 432 x 144 pixels,
// yet painters still draw in 216 x 72. The fill is needed because a new QPixmap's contents are
// undefined.
QPixmap canvas(QSize size, qreal dpr) {
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

// The keyboard with the home keys coloured by finger and the bumps of F and J drawn.
QPixmap keyboardWithHomeKeys(bool kana, qreal dpr) {
    const QPixmap keyboard = kana ? Pictures::keyboardKana(dpr) : Pictures::keyboardAbc(dpr);
    // The keyboard's logical size is used because canvas multiplies by the ratio itself; its pixel
    // size would be scaled twice.
    QPixmap pm = canvas(keyboard.deviceIndependentSize().toSize(), dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, 0, keyboard);
    const QStringList& keys = HomePositionPage::homeKeys();
    for (int i = 0; i < keys.size(); ++i) {
        const QRectF r = QRectF(Pictures::keyRect(keys[i])).adjusted(1.5, 1.5, -1.5, -1.5);
        // The right hand mirrors the left: J is i = 4 and takes colour 3, like F, while ; is i = 7
        // and takes colour 0, like A.
        QColor c = FingerColours[i < 4 ? i : 7 - i];
        p.setPen(QPen(c.darker(130), 2));
        // Made translucent only after the pen has taken its colour, so the outline stays solid
        // while the legend shows through the fill.
        c.setAlpha(110);
        p.setBrush(c);
        p.drawRoundedRect(r, 3, 3);
    }
    // The bump: a short raised bar low on the cap, where a fingertip finds it; right of
    // the kana, which sits low on the left of its cap.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    for (const char* bumped : {"F", "J"}) {
        const QRectF r = Pictures::keyRect(QString::fromLatin1(bumped));
        p.drawRoundedRect(kana ? QRectF(r.right() - 10, r.bottom() - 6, 6, 3)
                               : QRectF(r.center().x() - 5, r.bottom() - 7, 10, 3),
                          1.5, 1.5);
    }
    return pm;
}

// Both hands, a coloured dot on each of the eight fingertips that rest on the home keys.
QPixmap handsOnHomeKeys(qreal dpr) {
    const QPixmap left = Pictures::handLeft(dpr);
    const QPixmap right = Pictures::handRight(dpr);
    const int gap = 40;
    QPixmap pm = canvas(QSize(88 * 2 + gap, 72), dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, 0, left);
    p.drawPixmap(88 + gap, 0, right);
    for (int hand = 0; hand < 2; ++hand) {
        for (int finger = 2; finger <= 5; ++finger) {
            // The right hand's rectangles are moved by the same 88 + 40 = 128 as its picture, so
            // the dots stay on the fingertips.
            const QRectF r = Pictures::fingerRect(hand == 0, finger).translated(hand == 0 ? 0 : 88 + gap, 0);
            p.setPen(QPen(Qt::white, 1));
            // Fingers run from 2, the index, to 5, the little finger, against the order of the
            // colours: 2 takes colour 3 and 5 takes colour 0.
            p.setBrush(FingerColours[5 - finger]);
            p.drawEllipse(QPointF(r.center().x(), r.top() + 7), 5, 5);
        }
    }
    return pm;
}
}  // namespace

// The order is relied on by the mirrored colours and by the numbered places in the page's texts,
// where entries 3 and 4 must be the keys with bumps.
const QStringList& HomePositionPage::homeKeys() {
    static const QStringList keys{QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("D"),
                                  QStringLiteral("F"), QStringLiteral("J"), QStringLiteral("K"),
                                  QStringLiteral("L"), QStringLiteral(";")};
    return keys;
}

QStringList HomePositionPage::homeLegends(InputMode mode) {
    QStringList legends;
    for (const QString& key : homeKeys()) {
        const JisKey* cap = jisKeyNamed(key);
        // A key that is not found or has no kana keeps its own name, so there is one legend for
        // each home key and the constructor can index all eight.
        legends << (mode == InputMode::Kana && cap && cap->kana ? QString::fromUtf16(cap->kana) : key);
    }
    return legends;
}

HomePositionPage::HomePositionPage(QWidget* owner, bool beforeLesson, InputMode mode) : CourseDialog(owner) {
    setObjectName(QStringLiteral("HomePositionPage"));
    setWindowTitle(QStringLiteral("ホームポジション"));

    auto* title = new QLabel(QStringLiteral("はじめに　指の置き場所（ホームポジション）"), this);
    title->setFont(Fonts::pGothic(17, true));

    const bool kana = mode == InputMode::Kana;
    const QStringList k = homeLegends(mode);
    // `kana` is captured by value because the label may call the function after the constructor
    // has returned.
    KeyboardPicture = new PictureLabel(this, [kana](qreal dpr) { return keyboardWithHomeKeys(kana, dpr); });
    KeyboardPicture->setObjectName(QStringLiteral("KeyboardPicture"));
    KeyboardPicture->setFixedSize(436, 165);
    KeyboardPicture->setAccessibleName(QStringLiteral("キーボード。左手は %1 %2 %3 %4、右手は %5 %6 %7 %8 "
                                                      "に指を置きます。%4 と %5 にでっぱりがあります。")
                                           .arg(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]));
    HandsPicture = new PictureLabel(this, &handsOnHomeKeys);
    HandsPicture->setObjectName(QStringLiteral("HandsPicture"));
    // Matches the canvas in handsOnHomeKeys, two hands of 88 and a gap of 40; a change to the gap
    // there has to be made here too.
    HandsPicture->setFixedSize(88 * 2 + 40, 72);
    HandsPicture->setAccessibleName(QStringLiteral("両手。親指のほかの四本の指を、キーの上に置きます。"));

    HomeText = new QLabel(this);
    HomeText->setObjectName(QStringLiteral("HomeText"));
    HomeText->setWordWrap(true);
    HomeText->setTextFormat(Qt::RichText);
    HomeText->setFont(Fonts::pGothic(14));
    // One call of arg with eight strings fills %1 to %8 together, so a place may be repeated and
    // inserted text is not searched for further places.
    HomeText->setText(
        QStringLiteral(
            "<p><b>１．</b>左手の人さし指を <b>%4</b> に、右手の人さし指を <b>%5</b> に置きます。"
            "%4 と %5 には小さな<b>でっぱり</b>があるので、見なくても指でさわってわかります。</p>"
            "<p><b>２．</b>ほかの指はとなりのキーに置きます。左手は %3・%2・%1、右手は %6・%7・%8 です。"
            "親指はスペースキーの上です。打ったら、指はいつもここにもどします。</p>")
            .arg(k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]) +
        QStringLiteral(
            "<p><b>３．</"
            "b>いすに深くすわり、せなかをのばします。肩の力をぬいて、手首はキーボードにつけません。</"
            "p>"
            "<p><b>４．</b>いちばん大事なこと：<b><font "
            "color=\"#c00000\">キーを見ないで、画面を見て打ちます。</font></b>"
            "ゆっくりでいいので、正しく打ちましょう。</p>"));
    HomeText->setFixedWidth(436);

    GoBtn = new QPushButton(
        beforeLesson ? QStringLiteral("レッスンをはじめる") : QStringLiteral("わかりました"), this);
    GoBtn->setObjectName(QStringLiteral("GoBtn"));
    GoBtn->setDefault(true);
    connect(GoBtn, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // BackBtn stays null when no lesson follows, so users of the member must check it.
    if (beforeLesson) {
        BackBtn = new QPushButton(QStringLiteral("もどる"), this);
        BackBtn->setObjectName(QStringLiteral("BackBtn"));
        BackBtn->setAutoDefault(false);
        connect(BackBtn, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(BackBtn);
    }
    buttons->addWidget(GoBtn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(title);
    layout->addWidget(KeyboardPicture, 0, Qt::AlignHCenter);
    layout->addWidget(HandsPicture, 0, Qt::AlignHCenter);
    layout->addWidget(HomeText);
    layout->addLayout(buttons);
    // The dialog takes the size its contents ask for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    GoBtn->setFocus();
}
