// The information dialog as the learner meets it: opened with 情報, looked at, closed.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "core/keyboard/input_modes.h"
#include "ui/info/animation.h"
#include "ui/info/links.h"
#include "ui/info/info_dialog.h"
#include "ui/practice/practice_window.h"
#include "ui/shell/pico_application.h"
#include "test_files.h"
#include "test_support.h"

namespace {
// The text a rank label carries for a place without a time, spelled out here so that a change of
// wording in the dialog shows up as a failure; romajiTab() asks InfoDialog::emptyRankText()
// instead.
const QString NoTime = QStringLiteral("--分 --秒");

// Names of the group boxes a person can see on the ranking tab.
QStringList visibleBoxes(const InfoDialog& d) {
    // isVisible() is true only when the box and all its parents are shown, so this list is empty
    // unless the dialog is open with the ranking tab in front. Callers switch to that tab first.
    // The names come in the order of rankBoxes(), and the tests compare that order too.
    QStringList names;
    for (const auto& box : d.rankBoxes())
        if (box.box->isVisible()) names << box.box->objectName();
    return names;
}

QStringList memoLines(const InfoDialog& d) {
    // One entry per text block, and a blank line is a block of its own. The result can therefore
    // be compared line for line with InfoDialog::memoLines(), and text inserted twice would show
    // as extra entries.
    QStringList lines;
    for (QTextBlock b = d.Instructions->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// Writes pictures for a person to look at when PICORAM_SNAPSHOT_DIR names a folder.
void snapshot(const QPixmap& picture, const QString& name) {
    // With the variable unset the name is empty and nothing is written, so a test such as
    // romajiTab() may call this in an ordinary run. A failed save is recorded as a test failure,
    // but QVERIFY2 returns only from this helper and the caller goes on.
    const QString dir = qEnvironmentVariable("PICORAM_SNAPSHOT_DIR");
    if (!dir.isEmpty()) QVERIFY(picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}
}  // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one and
// each data row. Most tests write a settings file if they need one, make a practice window, and
// pass openInfo() a function that plays the learner while the dialog is up. What was saved, which
// boxes were raised and where the focus went are checked after the dialog has closed. The hook,
// the link opener and the link addresses are static state of the program's classes, so they must
// be put back after use.
class TestInfoDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir_;
    // Collects the message boxes raised while it lives, with their kind and text, so that a test
    // can also check that there were none.
    std::unique_ptr<RecordingBoxes> boxes_;
    // Pages and mail addresses handed to the desktop, in order of clicking. An address is added
    // even when browserOpens_ makes the opener answer that it failed.
    QList<QUrl> opened_;
    bool browserOpens_ = true;  // what the desktop answers when a page is handed to it

    // Clicks 情報 on a fresh practice window; `person` looks at the open dialog and
    // may switch tabs or close it. Returns the dialog, which should be on its way out.
    QPointer<InfoDialog> openInfo(PracticeWindow& form, const std::function<void(InfoDialog&)>& person) {
        // A QPointer turns null when the dialog is destroyed. Callers can tell from it both that
        // the dialog was shown and, later, that it is gone.
        QPointer<InfoDialog> seen;
        // The hook stands in for the modal wait: the window shows the dialog, this runs, and
        // openInfo() goes on when it returns, even if `person` left the dialog open. A failing
        // check inside returns from the lambda only, so the calling test continues and the failure
        // is still recorded.
        InfoDialog::modalHookForTesting() = [&](InfoDialog& d) {
            seen = &d;
            QVERIFY(d.isVisible());
            person(d);
        };
        form.openInfo();
        // The hook refers to `seen` and `person` on this stack frame, so it must not outlive the
        // call. Should openInfo() throw, this line is skipped and cleanup() clears the hook.
        InfoDialog::modalHookForTesting() = nullptr;
        // qFail() records the failure but does not leave the function, so a null pointer is
        // returned. A caller that wants to use the dialog has to check it first, as
        // eachOpeningIsFresh() does.
        if (!seen) QTest::qFail("the dialog was never shown", __FILE__, __LINE__);
        return seen;
    }

private slots:
    // Runs before each data row as well, so no row sees the settings file or the recorded boxes of
    // the row before.
    void init() {
        dir_ = std::make_unique<TempProgramDir>();
        boxes_ = std::make_unique<RecordingBoxes>();
        opened_.clear();
        browserOpens_ = true;
        // Takes the place of the desktop's browser. The answer is read from browserOpens_ at the
        // time of the click, so a test can change it after init() has run.
        Links::setOpenerForTesting([this](const QUrl& url) {
            opened_ << url;
            return browserOpens_;
        });
    }
    void cleanup() {
        // A test that fails halfway returns before its own reset. Without this line the next
        // opening would call a lambda whose captured locals no longer exist.
        InfoDialog::modalHookForTesting() = nullptr;
        Links::setOpenerForTesting(nullptr);
        boxes_.reset();
        dir_.reset();
    }

    void firstOpeningWithNoSettings() {
        auto form = showForm();
        const auto d = openInfo(*form, [](InfoDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("説明と情報"));
            QCOMPARE(d.size(), QSize(315, 323));
            // Equal minimum and maximum sizes mean that the learner cannot resize the dialog.
            QCOMPARE(d.minimumSize(), d.maximumSize());
            QCOMPARE(d.pos(), QPoint(274, 102));
            QCOMPARE(d.Pages->currentWidget(), d.AboutTab);
            QCOMPARE(d.Pages->tabText(d.Pages->currentIndex()), QStringLiteral("ソフトの情報"));
            QCOMPARE(d.CPanel->text(), QStringLiteral("ド素人"));
            QVERIFY(!d.Trophy->isVisible());
            QVERIFY(!d.AllClearLabel->isVisible());
            QVERIFY(!d.Trophy->isRunning());
            QVERIFY(d.CloseButton->isDefault());

            // The boxes count as visible only once their tab is in front. With no times at all the
            // two ド素人 boxes are still there, and their six labels show the empty time.
            d.Pages->setCurrentWidget(d.RankingTab);
            QCOMPARE(visibleBoxes(d), (QStringList{"GroupBox3", "GroupBox4"}));
            for (QLabel* l : {d.Sirouto_Label_E1, d.Sirouto_Label_E2, d.Sirouto_Label_E3, d.Sirouto_Label_K1,
                              d.Sirouto_Label_K2, d.Sirouto_Label_K3})
                QCOMPARE(l->text(), NoTime);
            // The page in front at closing is the one saved. Without going back to this tab the
            // file would say ActivePage=2 and the check after the closing would fail.
            d.Pages->setCurrentWidget(d.AboutTab);
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        // Closed but not yet destroyed: the deletion waits for a deferred-delete event, which
        // eachOpeningIsFresh() delivers by hand.
        QVERIFY(d);
        QVERIFY(dir_->settings().contains("ActivePage=3"));
        QVERIFY(boxes_->boxes.isEmpty());
    }

    // What the learner left open is what the next opening shows; the file keeps it.
    void pageRememberedAcrossOpenings() {
        // ActivePage counts the pages from 1: 説明 is 1, the ranking 2, ソフトの情報 3 and ローマ字 4. The
        // three openings on one window close in three ways, by button, by Enter and by close(),
        // and each must save the page.
        auto form = showForm();
        openInfo(*form, [](InfoDialog& d) {
            d.Pages->setCurrentWidget(d.RankingTab);
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        });
        QVERIFY(dir_->settings().contains("[SetDlg]"));
        QVERIFY(dir_->settings().contains("ActivePage=2"));

        openInfo(*form, [](InfoDialog& d) {
            // Looks at the page the previous opening left before changing it, so reading the
            // setting and writing it are both tested.
            QCOMPARE(d.Pages->currentWidget(), d.RankingTab);
            d.Pages->setCurrentWidget(d.InstructionsTab);
            QTest::keyClick(&d, Qt::Key_Return);  // Enter closes through the default button
            QVERIFY(!d.isVisible());
        });
        QVERIFY(dir_->settings().contains("ActivePage=1"));

        openInfo(*form, [](InfoDialog& d) {
            QCOMPARE(d.Pages->currentWidget(), d.InstructionsTab);
            d.Pages->setCurrentWidget(d.AboutTab);
            d.close();  // the close box
        });
        QVERIFY(dir_->settings().contains("ActivePage=3"));
    }

    // Esc closes the dialog as it closes the record window, from wherever the focus is
    // (the learner may have clicked into the instructions); the page and the spellings
    // ticked are kept as at any other closing.
    void escapeCloses() {
        auto form = showForm();
        openInfo(*form, [](InfoDialog& d) {
            d.Pages->setCurrentWidget(d.InstructionsTab);
            // The mouse events of a text edit go to its viewport, while the focus lands on the
            // edit itself. The next check makes sure that it did, or else Esc would not be tested
            // from inside the text.
            QTest::mouseClick(d.Instructions->viewport(), Qt::LeftButton);
            QCOMPARE(d.focusWidget(), d.Instructions);
            QTest::keyClick(d.Instructions, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(dir_->settings().contains("ActivePage=1"));

        openInfo(*form, [](InfoDialog& d) {
            d.Pages->setCurrentWidget(d.RomajiTab);
            // No spelling is ticked in a fresh settings folder, so one click ticks this one.
            // Finding Prefer=shi in the file afterwards shows that Esc keeps the change and does
            // not cancel it.
            QTest::mouseClick(d.SpellingChecks[0], Qt::LeftButton);  // し → shi
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(dir_->settings().contains("ActivePage=4"));
        QVERIFY(dir_->settings().contains("Prefer=shi"));
        QCOMPARE(form->focusWidget(), ui(*form).MainPanel);
    }

    // The ローマ字 tab: the mode's best times per level, and the spellings the guide
    // shows first, ticked and unticked by the learner.
    void romajiTab() {
        // Built without a window or a settings file: the content is handed over directly, so only
        // the dialog's own display and its answers are tested here.
        InfoDialog d;
        InfoContent content;
        content.page = 4;
        // The best times of one level in seconds, first place first, with 0 for an empty place. 40
        // gives 00分 40秒, 75 is 60 + 15 and gives 01分 15秒, and 0 gives the empty text.
        content.romajiBest[0] = {40, 75, 0};
        // Index 3 is the fourth level. 151 is 2 × 60 + 31, shown as 02分 31秒.
        content.romajiBest[3] = {151, 0, 0};
        content.preferredSpellings = {QStringLiteral("shi"), QStringLiteral("nn")};
        d.setContent(content);
        d.show();
        QCOMPARE(d.Pages->currentWidget(), d.RomajiTab);
        QCOMPARE(d.shownPage(), 4);
        QCOMPARE(d.RomajiBoxes[0]->title(), QStringLiteral("ド素人　ローマ字入力"));
        QCOMPARE(d.RomajiRankLabels[0][0]->text(), QStringLiteral("00分 40秒"));
        QCOMPARE(d.RomajiRankLabels[0][1]->text(), QStringLiteral("01分 15秒"));
        QCOMPARE(d.RomajiRankLabels[0][2]->text(), InfoDialog::emptyRankText());
        QCOMPARE(d.RomajiRankLabels[3][0]->text(), QStringLiteral("02分 31秒"));
        QCOMPARE(d.SpellingChecks[0]->text(), QStringLiteral("し → shi"));
        QVERIFY(d.SpellingChecks[0]->isChecked());
        QVERIFY(!d.SpellingChecks[3]->isChecked());
        // The content ticked shi and nn. These two clicks add fu and take shi away, while nn is
        // left alone and must survive. The answer lists fu before nn although fu was ticked later,
        // so it does not follow the order of ticking.
        QTest::mouseClick(d.SpellingChecks[3], Qt::LeftButton);  // ふ → fu
        QTest::mouseClick(d.SpellingChecks[0], Qt::LeftButton);  // し → shi off
        QCOMPARE(d.preferredSpellings(), (QStringList{"fu", "nn"}));
        snapshot(d.grab(), QStringLiteral("setdlg_4_romaji"));
    }

    // Values that name no page: below the first, beyond the last, negative, and no number at all.
    // In each case the dialog opens on ソフトの情報, as it does with no setting.
    void invalidActivePage_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("zero") << QByteArray("0");
        QTest::newRow("seven") << QByteArray("7");
        QTest::newRow("negative") << QByteArray("-1");
        QTest::newRow("not a number") << QByteArray("zwei");
    }
    void invalidActivePage() {
        QFETCH(QByteArray, value);
        dir_->writeSettings("[SetDlg]\r\nActivePage=" + value + "\r\n");
        auto form = showForm();
        openInfo(*form, [](InfoDialog& d) {
            QCOMPARE(d.Pages->currentWidget(), d.AboutTab);
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        });
        // Closing replaces the bad value with the page really shown. No row's value begins with 3,
        // so the second check cannot be tripped by the new line itself.
        QVERIFY(dir_->settings().contains("ActivePage=3"));
        QVERIFY(!dir_->settings().contains("ActivePage=" + value));
    }

    // The caption names the level the learner stands at, which is the one after the highest level
    // cleared. A level counts as cleared when the first places of both its modes, alphanumeric and
    // kana, are fast enough. Once 名人 is cleared, the caption is empty and the cup takes its place.
    void levelPanel_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("trophy");
        const QList<QPair<QString, int>> sirouto{{"OneAbc_1", 59}, {"OneKana_1", 1}};
        const QList<QPair<QString, int>> syodan{{"OneAbcRandom_1", 79}, {"OneKanaRandom_1", 30}};
        const QList<QPair<QString, int>> sihan{{"WordAbc30_1", 79}, {"WordKana30_1", 60}};
        const QList<QPair<QString, int>> meijin{{"WordAbc60_1", 149}, {"WordKana60_1", 100}};
        QTest::newRow("nothing cleared") << QByteArray() << QStringLiteral("ド素人") << false;
        // Once ド素人 is cleared the learner is 初段, as the announcement said.
        QTest::newRow("Sirouto cleared") << rankingSection(sirouto) << QStringLiteral("初 段") << false;
        QTest::newRow("Sirouto in one mode only")
            << rankingSection({{"OneAbc_1", 59}}) << QStringLiteral("ド素人") << false;
        // A fast time in one mode does not clear 初段, so the learner stays there even with ド素人
        // cleared in full.
        QTest::newRow("Syodan in one mode only")
            << rankingSection(sirouto + QList<QPair<QString, int>>{{"OneAbcRandom_1", 79}})
            << QStringLiteral("初 段") << false;
        QTest::newRow("Syodan cleared")
            << rankingSection(sirouto + syodan) << QStringLiteral("師 範") << false;
        // The lower level need not be cleared: the 初段 times by themselves already lead to 師範.
        QTest::newRow("Syodan cleared alone") << rankingSection(syodan) << QStringLiteral("師 範") << false;
        QTest::newRow("Sihan cleared")
            << rankingSection(sirouto + syodan + sihan) << QStringLiteral("名 人") << false;
        // The limit itself is not enough. 150 seconds in WordAbc60 leaves the learner at 名人, while
        // 149 with the same kana time, in the next row, clears it.
        QTest::newRow("Meijin at its target")
            << rankingSection(sirouto + syodan + sihan +
                              QList<QPair<QString, int>>{{"WordAbc60_1", 150}, {"WordKana60_1", 100}})
            << QStringLiteral("名 人") << false;
        QTest::newRow("Meijin cleared")
            << rankingSection(sirouto + syodan + sihan + meijin) << QString() << true;
    }
    void levelPanel() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, caption);
        QFETCH(bool, trophy);
        dir_->writeSettings(ini);
        auto form = showForm();
        openInfo(*form, [&](InfoDialog& d) {
            QCOMPARE(d.Pages->currentWidget(), d.AboutTab);
            QCOMPARE(d.CPanel->text(), caption);
            // The cup's visibility, its label and its movement must all follow the same flag, so
            // that a hidden cup is not left turning.
            QCOMPARE(d.Trophy->isVisible(), trophy);
            QCOMPARE(d.AllClearLabel->isVisible(), trophy);
            QCOMPARE(d.Trophy->isRunning(), trophy);
            if (trophy) QCOMPARE(d.AllClearLabel->text(), QStringLiteral("すべてクリア"));
        });
        // Looking at the level changes nothing but the remembered tab.
        QVERIFY(dir_->settings().startsWith(ini));
    }

    // The boxes of a level come in pairs, one per mode, and a first place in either mode opens
    // both. The ド素人 pair is there in every row. Each row also reads one label, to tie the boxes to
    // the times in them.
    void groupBoxes_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<QString>("labelText");
        const QStringList sirouto{"GroupBox3", "GroupBox4"};
        // The time is in the alphanumeric mode only, yet the kana box appears beside it with an
        // empty first place.
        QTest::newRow("Syodan alphanumeric only")
            << rankingSection({{"OneAbcRandom_1", 100}}) << sirouto + QStringList{"GroupBox5", "GroupBox6"}
            << "Syodan_Label_K1" << NoTime;
        // 200 seconds is 3 × 60 + 20, hence 03分 20秒.
        QTest::newRow("Meijin kana only")
            << rankingSection({{"WordKana60_1", 200}}) << sirouto + QStringList{"GroupBox9", "GroupBox10"}
            << "Meijin_Label_K1" << QStringLiteral("03分 20秒");
        QTest::newRow("Sihan both, others hidden")
            << rankingSection({{"WordAbc30_1", 75}, {"WordKana30_1", 90}})
            << sirouto + QStringList{"GroupBox7", "GroupBox8"} << "Sihan_Label_E1"
            << QStringLiteral("01分 15秒");
        // Only the "_1" places decide; a stray later place does not open the box.
        QTest::newRow("second place without a first") << rankingSection({{"WordAbc30_2", 75}}) << sirouto
                                                      << "Sihan_Label_E2" << QStringLiteral("01分 15秒");
        QTest::newRow("Sirouto boxes stay with all times empty")
            << QByteArray() << sirouto << "Sirouto_Label_E1" << NoTime;
    }
    void groupBoxes() {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, visible);
        QFETCH(QString, labelName);
        QFETCH(QString, labelText);
        // Opens the dialog on the ranking tab straight away, since visibleBoxes() would find
        // nothing on another page. The section is appended after the row's own, which may be
        // empty.
        dir_->writeSettings(ini + "[SetDlg]\r\nActivePage=2\r\n");
        auto form = showForm();
        openInfo(*form, [&](InfoDialog& d) {
            QCOMPARE(d.Pages->currentWidget(), d.RankingTab);
            QCOMPARE(visibleBoxes(d), visible);
            // Found by object name, whether visible or not. In the row with a second place only,
            // the label holds 01分 15秒 although its box is hidden.
            auto* label = d.findChild<QLabel*>(labelName);
            QVERIFY(label);
            QCOMPARE(label->text(), labelText);
        });
    }

    // Two places filled and one not: 65 seconds becomes 01分 05秒 with the seconds padded to two
    // digits, and the third place and the other mode stay empty. The labels are read without going
    // to their tab.
    void drillWithTwoTimes() {
        dir_->writeSettings(rankingSection({{"OneKana_1", 42}, {"OneKana_2", 65}}));
        auto form = showForm();
        openInfo(*form, [](InfoDialog& d) {
            QCOMPARE(d.Sirouto_Label_K1->text(), QStringLiteral("00分 42秒"));
            QCOMPARE(d.Sirouto_Label_K2->text(), QStringLiteral("01分 05秒"));
            QCOMPARE(d.Sirouto_Label_K3->text(), NoTime);
            QCOMPARE(d.Sirouto_Label_E1->text(), NoTime);
        });
    }

    // Every label shows its own key: 24 different times, each where it belongs.
    void everyLabelReadsItsKey() {
        // The order must match that of `stems` below, because the same index b links a settings
        // key to its label.
        const char* drills[8] = {"OneAbc",    "OneKana",    "OneAbcRandom", "OneKanaRandom",
                                 "WordAbc30", "WordKana30", "WordAbc60",    "WordKana60"};
        QByteArray ini = "[Ranking]\r\n";
        // The time encodes its place: minutes are 10 + b and seconds are r. OneAbc_1 gets 601,
        // shown as 10分 01秒, and WordKana60_3 gets 600 + 420 + 3 = 1023, shown as 17分 03秒. No two
        // of the 24 are equal, so a label reading the wrong key cannot pass.
        for (int b = 0; b < 8; ++b)
            for (int r = 1; r <= 3; ++r)
                ini += QByteArray(drills[b]) + '_' + QByteArray::number(r) + '=' +
                       QByteArray::number(600 + b * 60 + r) + "\r\n";  // 1x分 0r秒
        dir_->writeSettings(ini);
        auto form = showForm();
        openInfo(*form, [](InfoDialog& d) {
            const QStringList stems{"Sirouto_Label_E", "Sirouto_Label_K", "Syodan_Label_E", "Syodan_Label_K",
                                    "Sihan_Label_E",   "Sihan_Label_K",   "Meijin_Label_E", "Meijin_Label_K"};
            for (int b = 0; b < 8; ++b)
                for (int r = 1; r <= 3; ++r) {
                    auto* label = d.findChild<QLabel*>(stems[b] + QString::number(r));
                    QVERIFY(label);
                    QCOMPARE(label->text(), QStringLiteral("%1分 0%2秒").arg(10 + b).arg(r));
                }
            d.Pages->setCurrentWidget(d.RankingTab);
            // Each level has a first place here, so all four pairs of boxes are shown.
            QCOMPARE(visibleBoxes(d).size(), 8);
        });
    }

    // A dialog is made for each opening and gone after it; the text never doubles.
    void eachOpeningIsFresh() {
        auto form = showForm();
        for (int i = 0; i < 2; ++i) {
            const auto d = openInfo(*form, [](InfoDialog& d) {
                QCOMPARE(memoLines(d), InfoDialog::memoLines());
                // A blank line of the memo is a block too, so the two counts agree exactly.
                QCOMPARE(d.Instructions->document()->blockCount(), InfoDialog::memoLines().size());
                QVERIFY(d.Instructions->isReadOnly());
            });
            QVERIFY(d);
            // The window is the dialog's parent, so a dialog that was not deleted after closing
            // would stay among the window's children until the window itself went. The last check
            // of this test counts them.
            QCOMPARE(d->parent(), form.get());
            // A deferred deletion normally waits for the event loop, and none is running in the
            // test at this point. Delivering the event by hand makes the dialog go now, and `d`
            // turns null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!d);
            QCOMPARE(form->focusWidget(), ui(*form).MainPanel);
        }
        QCOMPARE(form->findChildren<InfoDialog*>().size(), 0);
    }

    // The whole text is compared first as it stands for a copy that is not installed: the question
    // folder is the program's own, and since no help page is there, a general phrase stands where
    // its path would be.
    void memoText() {
        const QStringList expected{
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
            dir_->programDir(),
            QStringLiteral("文章練習のファイル（bunsho1.txt など）も、同じフォルダに置きます。"),
            QStringLiteral("書き方は、次のページをご覧下さい。"),
            QStringLiteral("インストールフォルダのHTML"),
            QString(),
            QStringLiteral("★その他★"),
            QStringLiteral("カナやローマ字の練習でも、パソコンの入力モードを変える必要はありません。"),
        };
        QCOMPARE(InfoDialog::memoLines(), expected);

        // An installed copy: the user's data folder, and the page it ships.
        QVERIFY(QDir().mkpath(dir_->programDir() + "/../share/picoram"));
        // The memo shows the path with the .. resolved, so the expected path has to be cleaned the
        // same way for the strings to match.
        const QString page = QDir::cleanPath(dir_->programDir() + "/../share/picoram/question_files.html");
        dir_->writeProgramFile("../share/picoram/question_files.html", "<html>");
        // memoLines() looks at the disk anew each time it is called, so this second call sees the
        // folder and the page just made.
        const QStringList lines = InfoDialog::memoLines();
        // Found by the line before it, wherever sections above it grow.
        const qsizetype folder =
            lines.indexOf(QStringLiteral("自分で作った問題ファイルは、次のフォルダに置きます。")) + 1;
        // indexOf() gives -1 for a missing line, which the + 1 turns into 0, so anything above 0
        // means that the line was found.
        QVERIFY(folder > 0);
        QCOMPARE(lines.value(folder), dir_->dataHome() + "/picoram");
        // value() returns an empty string past the end and does not crash. If the line before were
        // missing, the index would be 0 and the heading would be compared, which fails as it
        // should.
        QCOMPARE(lines.value(lines.indexOf(QStringLiteral("書き方は、次のページをご覧下さい。")) + 1), page);
    }

    // What the instructions must tell, read as the learner reads them: the first step
    // names every mode the window offers; each F key the window answers is named with
    // what it does; the hint that comes by itself is told with its delay.
    void memoTellsTheModesKeysAndHint() {
        const QStringList lines = InfoDialog::memoLines();
        const QString firstStep = lines.value(1);
        QVERIFY2(firstStep.startsWith(QStringLiteral("１．")), qPrintable(firstStep));
        // Goes through the program's own list of modes, so a mode added there must also be named
        // in the instructions.
        for (const InputModeInfo& mode : inputModes())
            QVERIFY2(firstStep.contains(mode.name), qPrintable(mode.name));
        // The lines are joined by line breaks, so a phrase looked for below has to stand within
        // one line of the memo.
        const QString text = lines.join(u'\n');
        for (const char* told :
             {"F1　この説明", "F2　きろく", "F3　にがて", "F4　はじめてコース", "Ctrl と ＋　画面を大きく",
              "Ctrl と －　画面を小さく", "５秒", "スペースキーを押せば、いつでも"})
            QVERIFY2(text.contains(QString::fromUtf8(told)), told);
        QVERIFY(!text.contains(QStringLiteral("英数かカナか")));
    }

    // F1 asks for help: the instructions open from their top, whatever page the learner
    // left open, and the page shown at closing is kept as ever. 情報 keeps opening the
    // page left open last.
    void f1OpensTheInstructions() {
        // Starts from a page other than 説明, so that opening on 説明 can only be the doing of F1.
        dir_->writeSettings("[SetDlg]\r\nActivePage=2\r\n");
        auto form = showForm();
        QStringList seen;
        // Installs a hook that notes the title of the page shown on opening and then lets `then`
        // act. `then` is copied because the hook is called after look() has returned; `seen` is
        // held by reference and outlives the hook.
        const auto look = [&](const std::function<void(InfoDialog&)>& then) {
            InfoDialog::modalHookForTesting() = [&seen, then](InfoDialog& d) {
                seen << d.Pages->tabText(d.Pages->currentIndex());
                then(d);
            };
        };
        look([](InfoDialog& d) {
            QCOMPARE(d.Instructions->textCursor().position(), 0);
            QCOMPARE(d.Instructions->verticalScrollBar()->value(), 0);
            QVERIFY(d.Instructions->isVisible());
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        typeKey(*form, Qt::Key_F1, QString());
        QCOMPARE(seen, QStringList{"説明"});
        // The saved page is now 説明 and no longer the ranking: opening by F1 changes what 情報 shows
        // next.
        QVERIFY(dir_->settings().contains("ActivePage=1"));

        // From here until the next look(), a dialog is left on ローマ字 whatever page it opened on.
        // That is why the second click on 情報 below shows that page.
        look([](InfoDialog& d) {
            d.Pages->setCurrentWidget(d.RomajiTab);
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        });
        QTest::mouseClick(ui(*form).HelpBtn, Qt::LeftButton);  // the page left open: 説明
        QTest::mouseClick(ui(*form).HelpBtn, Qt::LeftButton);  // now ローマ字
        // This hook changes no page, so the page F1 chooses is also the one saved at closing.
        look([](InfoDialog& d) { QTest::mouseClick(d.CloseButton, Qt::LeftButton); });
        typeKey(*form, Qt::Key_F1, QString());
        QTest::mouseClick(ui(*form).HelpBtn, Qt::LeftButton);
        InfoDialog::modalHookForTesting() = nullptr;
        // In order: F1 over the saved ranking page; 情報 on the page F1 left; 情報 on the ローマ字 page
        // left by the click before; F1 over ローマ字; 情報 on 説明 once more.
        QCOMPARE(seen, (QStringList{"説明", "説明", "ローマ字", "説明", "説明"}));
        QVERIFY(dir_->settings().contains("ActivePage=1"));
        QCOMPARE(form->focusWidget(), ui(*form).MainPanel);
    }

    // Something going wrong while the dialog is open still takes it away, gives the
    // focus back, and reaches the window's error reporting.
    void failureStillCleansUp() {
        // openInfo() is called directly, so the exception comes out to the test. The deletion of
        // the dialog and the return of the focus have to happen while it passes through.
        auto form = showForm();
        QPointer<InfoDialog> seen;
        InfoDialog::modalHookForTesting() = [&](InfoDialog& d) {
            seen = &d;
            throw std::runtime_error("broken");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, form->openInfo());
        // Reached because the macro above catches the exception. The hook refers to `seen`, so it
        // must go before this function ends.
        InfoDialog::modalHookForTesting() = nullptr;
        QVERIFY(seen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!seen);
        QCOMPARE(form->focusWidget(), ui(*form).MainPanel);
    }

    // The real button, with a settings file that cannot be written: the learner sees
    // the write error, the dialog still goes and the focus comes home.
    void unwritableSettingsReported() {
        // A folder in the file's place makes writing fail whatever rights the user running the
        // tests has, which changing permissions would not ensure.
        QVERIFY(QDir().mkpath(dir_->settingsPath()));  // a folder where the file should be
        auto form = showForm();
        QPointer<InfoDialog> seen;
        InfoDialog::modalHookForTesting() = [&](InfoDialog& d) {
            seen = &d;
            // The settings cannot be read either, and the dialog opens on its default page.
            QCOMPARE(d.Pages->currentWidget(), d.AboutTab);
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        };
        // A real click takes the route on which a failure ends as a message box. A direct call to
        // openInfo() would not show that, since it lets an exception out to its caller.
        QTest::mouseClick(ui(*form).HelpBtn, Qt::LeftButton);
        InfoDialog::modalHookForTesting() = nullptr;
        QVERIFY(seen);
        // One box only: a single failed closing must not be reported twice.
        QCOMPARE(boxes_->boxes.size(), 1);
        QCOMPARE(boxes_->boxes.first().kind, RecordingBoxes::Error);
        QVERIFY2(boxes_->boxes.first().text.contains(QStringLiteral("に書き込めません")),
                 qPrintable(boxes_->boxes.first().text));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!seen);
        QCOMPARE(form->focusWidget(), ui(*form).MainPanel);
    }

    // F1 opens the dialog while the window waits for Space, as help opens in desktop
    // programs; during a drill it is no key of the drill and opens nothing.
    void f1OpensTheDialogWhenIdle() {
        auto form = showForm();
        int shown = 0;
        InfoDialog::modalHookForTesting() = [&](InfoDialog& d) {
            ++shown;
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        };
        typeKey(*form, Qt::Key_F1, QString());
        QCOMPARE(shown, 1);
        QCOMPARE(form->focusWidget(), ui(*form).MainPanel);
        // F1 with Shift held is not the help key and opens nothing.
        typeKey(*form, Qt::Key_F1, QString(), Qt::ShiftModifier);
        QCOMPARE(shown, 1);
        typeKey(*form, Qt::Key_Space, QStringLiteral(" "));
        // Makes sure that the drill has really begun. Otherwise the F1 that follows would open the
        // dialog, and the test would fail for the wrong reason.
        QVERIFY(!form->session().waitingForStart());
        typeKey(*form, Qt::Key_F1, QString());
        InfoDialog::modalHookForTesting() = nullptr;
        QCOMPARE(shown, 1);
        // The F1 pressed during the drill was not counted as a wrong key either.
        QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    }

    // Qt's own dialogs speak Japanese too: the file dialog of the CSV export.
    void qtsOwnTextsInJapanese() {
        QVERIFY2(installQtJapanese(), "Qt's translations are missing (qt6-translations-l10n)");
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("アドレス:"));
        QFileDialog dialog(nullptr, QString(), QString(), QString());
        // A native dialog has no Qt buttons to look through. With Qt's own widgets the captions
        // can be read as child widgets.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        QStringList captions;
        for (const QPushButton* b : buttons)
            captions << b->text();
        // The caption may or may not carry the marker for its shortcut letter, and both are
        // accepted.
        QVERIFY2(captions.contains(QStringLiteral("保存(&S)")) || captions.contains(QStringLiteral("保存")),
                 qPrintable(captions.join(u',')));
    }

    // The program's own path: a modal dialog with its own loop, closed by the learner.
    void realModalShowing() {
        auto form = showForm();
        QPointer<InfoDialog> seen;
        // No hook is set here, so openInfo() blocks in the dialog's own loop. The timer has to be
        // started before it, and fires once that loop runs; the click on the close button then
        // ends the loop and lets openInfo() return.
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<InfoDialog*>(QApplication::activeModalWidget());
            if (!seen) return;
            seen->Pages->setCurrentWidget(seen->RankingTab);
            QTest::mouseClick(seen->CloseButton, Qt::LeftButton);
        });
        form->openInfo();
        QVERIFY(seen);  // it was the modal window while it was open
        // The dialog can still be read after closing, because its deletion is deferred.
        QCOMPARE(seen->Instructions->document()->blockCount(), InfoDialog::memoLines().size());
        QVERIFY(dir_->settings().contains("ActivePage=2"));
    }

    // Until the project has real addresses the banner opens the shipped help page and
    // the mail label is hidden; addresses set at build time are opened as they are.
    void linksOpenTheAddresses() {
        auto form = showForm();
        // Without this file there would be no page for the banner to open from the program folder.
        dir_->writeProgramFile("question_files.html", "<html>");
        openInfo(*form, [](InfoDialog& d) {
            QCOMPARE(d.HomeUrlImage->toolTip(),
                     QStringLiteral("クリックすると、問題ファイルの作り方のページをブラウザで開きます"));
            QCOMPARE(d.HomeUrlImage->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(!d.MailLabel->isVisible());
            // The dialog is not closed by the learner here: openInfo() goes on by itself once the
            // hook returns.
            QTest::mouseClick(d.HomeUrlImage, Qt::LeftButton);
        });
        QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(dir_->programDir() + "/question_files.html")});

        opened_.clear();
        // Set before the next opening, because the tool tips and the mail label are checked on the
        // new dialog.
        Links::setAddressesForTesting("https://picoram.example.org/", "help@picoram.example.org");
        openInfo(*form, [](InfoDialog& d) {
            QCOMPARE(d.HomeUrlImage->toolTip(),
                     QStringLiteral("クリックすると、サポートページをブラウザで開きます"));
            QCOMPARE(d.MailLabel->toolTip(), QStringLiteral("メール"));
            QVERIFY(d.MailLabel->isVisible());
            QCOMPARE(d.MailLabel->text(), QStringLiteral("help@picoram.example.org"));
            QCOMPARE(d.MailLabel->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(d.MailLabel->font().underline());
            QCOMPARE(d.MailLabel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QTest::mouseClick(d.HomeUrlImage, Qt::LeftButton);
            QTest::mouseClick(d.MailLabel, Qt::LeftButton);
            QVERIFY(d.isVisible());
        });
        // Neither init() nor cleanup() touches the addresses, so they are put back here. The line
        // is reached even when a check in the lambda above fails, since that leaves the lambda
        // only.
        Links::setAddressesForTesting(QString(), QString());
        // The mail address is opened as a mailto: link, and the two entries stand in the order of
        // the clicks.
        QCOMPARE(opened_, (QList<QUrl>{QUrl("https://picoram.example.org/"),
                                       QUrl("mailto:help@picoram.example.org")}));
        QVERIFY(boxes_->boxes.isEmpty());  // the desktop took them
    }

    // Where no browser can be started, a click on the banner says so and names the
    // page, for the learner to open another way; the dialog stays open.
    void bannerWithoutBrowserSaysSo() {
        auto form = showForm();
        dir_->writeProgramFile("question_files.html", "<html>");
        browserOpens_ = false;
        // Run twice, with the page on disk and then with a web address, so that the message is
        // seen to name whichever page the banner leads to.
        const auto click = [&] {
            openInfo(*form, [](InfoDialog& d) {
                QTest::mouseClick(d.HomeUrlImage, Qt::LeftButton);
                QVERIFY(d.isVisible());
            });
        };
        click();
        Links::setAddressesForTesting("https://picoram.example.org/", QString());
        click();
        Links::setAddressesForTesting(QString(), QString());
        const QString told =
            QStringLiteral("ブラウザを開けませんでした。\nブラウザで次のページを開いてください。\n");
        QCOMPARE(boxes_->texts(), (QStringList{told + dir_->programDir() + "/question_files.html",
                                               told + "https://picoram.example.org/"}));
        // A missing browser is told as information and not as an error, unlike the failed writing
        // of the settings.
        QCOMPARE(boxes_->boxes.first().kind, RecordingBoxes::Information);
        QCOMPARE(opened_.size(), 2);  // each was handed to the desktop first
    }

    // Twelve frames, one a tick, in order and round again; each centred on white.
    void animationStepsAndWraps() {
        // The parent paints the white that must show around the picture and through its
        // transparent parts.
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, Qt::white);
        parent.setPalette(pal);
        parent.resize(60, 60);
        Animation anima(&parent);
        anima.setGeometry(10, 10, 40, 40);
        QList<QPixmap> frames;
        for (int i = 0; i < 12; ++i) {
            QPixmap f(31, 48);
            f.fill(Qt::transparent);
            QPainter p(&f);
            // The red value is 20 times the frame number, from 0 to 220, so one pixel is enough to
            // tell which frame is drawn.
            p.fillRect(10, 10, 11, 28, QColor(20 * i, 100, 0));
            frames << f;
        }
        anima.setImages(frames);
        QCOMPARE(anima.frameIndex(), 0);
        QVERIFY(!anima.isRunning());
        anima.setAnimate(true);
        // Running needs both: animation switched on and the widget visible. Showing the parent
        // supplies the second.
        QVERIFY(!anima.isRunning());  // nobody can see it yet
        parent.show();
        QVERIFY(anima.isRunning());

        for (int tick = 1; tick <= 13; ++tick) {
            // Stepped by hand, so that the test does not wait for the ticks. Tick 12 comes round
            // to frame 0 and tick 13 to frame 1.
            anima.step();
            QCOMPARE(anima.frameIndex(), tick % 12);
            const QImage seen = anima.grab().toImage();
            // The frame is 9 narrower and 8 taller than the widget, so centring puts its left edge
            // about 4 in and its top about 4 above. The coloured bar then spans roughly x 14 to 24
            // and y 6 to 33, which takes in this point but neither corner.
            QCOMPARE(seen.pixelColor(20, 20), QColor(20 * (tick % 12), 100, 0));
            QCOMPARE(seen.pixelColor(0, 0), QColor(Qt::white));
            QCOMPARE(seen.pixelColor(39, 39), QColor(Qt::white));
            // 31 x 48 in 40 x 40: the frame's own transparent margin shows the background
            QCOMPARE(seen.pixelColor(2, 20), QColor(Qt::white));
        }

        // Hiding stops the movement but leaves the switch on, so showing the widget is enough to
        // start it again.
        anima.hide();
        QVERIFY(!anima.isRunning());
        anima.show();
        QVERIFY(anima.isRunning());
        anima.setAnimate(false);
        QVERIFY(!anima.isRunning());
        // The loop stopped at tick 13, that is on frame 1, so finding frame 0 here proves the
        // return to the start.
        anima.setAnimate(true);
        QCOMPARE(anima.frameIndex(), 0);  // switched on again: from the first picture
    }

    // Pictures for a person: PICORAM_SNAPSHOT_DIR=/tmp/x ./tst_info_dialog snapshots
    void snapshots() {
        // Skipped unless a folder is named: these pictures are for looking at, and drawing them
        // for nobody would prove nothing.
        if (qEnvironmentVariableIsEmpty("PICORAM_SNAPSHOT_DIR")) QSKIP("PICORAM_SNAPSHOT_DIR not set");
        {
            // The window lives in a block of its own, so it is gone before the next settings are
            // written and the next window starts from those.
            auto form = showForm();
            openInfo(*form, [](InfoDialog& d) {
                d.Pages->setCurrentWidget(d.InstructionsTab);
                snapshot(d.grab(), QStringLiteral("setdlg_1_instructions"));
                d.Pages->setCurrentWidget(d.RankingTab);
                snapshot(d.grab(), QStringLiteral("setdlg_2_ranking_empty"));
                d.Pages->setCurrentWidget(d.AboutTab);
                snapshot(d.grab(), QStringLiteral("setdlg_3_info_first"));
            });
        }
        // A spread of times to look at, from 5 seconds up to 3725, which is 62 minutes and 5
        // seconds, beside places left empty.
        dir_->writeSettings(rankingSection({{"OneAbc_1", 42},
                                            {"OneAbc_2", 65},
                                            {"OneAbc_3", 600},
                                            {"OneKana_1", 59},
                                            {"OneAbcRandom_1", 79},
                                            {"OneKanaRandom_1", 5},
                                            {"WordKana30_1", 3725}}) +
                            "[SetDlg]\r\nActivePage=2\r\n");
        {
            auto form = showForm();
            openInfo(*form,
                     [](InfoDialog& d) { snapshot(d.grab(), QStringLiteral("setdlg_2_ranking_times")); });
        }
        // There is no [SetDlg] section in this text, so the dialog opens on ソフトの情報, the page with
        // the cup.
        dir_->writeSettings(rankingSection({{"OneAbcRandom_1", 70},
                                            {"OneKanaRandom_1", 70},
                                            {"WordAbc30_1", 70},
                                            {"WordKana30_1", 70},
                                            {"WordAbc60_1", 140},
                                            {"WordKana60_1", 140}}));
        {
            auto form = showForm();
            openInfo(*form, [](InfoDialog& d) {
                snapshot(d.grab(), QStringLiteral("setdlg_3_info_allclear"));
                // Six frames of the turning cup side by side.
                const QRect area = d.CPanel->rect();
                // Starts with undefined content, but the six pictures side by side cover it
                // completely.
                QPixmap strip(area.width() * 6, area.height());
                QPainter p(&strip);
                for (int i = 0; i < 6; ++i) {
                    p.drawPixmap(i * area.width(), 0, d.CPanel->grab());
                    // Two steps between pictures, so the strip shows every other one of twelve
                    // successive steps.
                    d.Trophy->step();
                    d.Trophy->step();
                }
                // The painter has to finish with the pixmap before snapshot() reads it.
                p.end();
                snapshot(strip, QStringLiteral("setdlg_trophy_turning"));
            });
        }
    }
};

// Supplies main(): it makes the QApplication that widgets need, runs the slots above and returns
// the number of failures as the exit code.
QTEST_MAIN(TestInfoDialog)
#include "tst_info_dialog.moc"
