// The romaji mode as a learner meets it: the mode button, kana asked and typed in
// romaji with the guide under them, the hint on the key the guide asks for, the
// drills ranked and the levels they open, and the settings an older program reads.
#include <QAbstractButton>
#include <QCheckBox>
#include <QTabWidget>
#include <QProcess>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>
#include <QtTest>

#include "core/plans/level_table.h"
#include "core/keyboard/hint_table.h"
#include "core/keyboard/key_tables.h"
#include "core/record/record_store.h"
#include "core/record/record_writer.h"
#include "drill_keys.h"
#include "ui/info/info_dialog.h"

using namespace drill;
// QTest's data columns carry their values in a QVariant, so InputMode has to be known to the
// meta-type system before settingsAnOlderProgramReads can use it in addColumn and QFETCH. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(InputMode)

namespace {

using Times = QList<QPair<QString, int>>;

// The guide as drawn: the typed keys in the done colour, then the rest.
QString guideShown(const PracticeWindow& form) {
    // The label holds rich text, so a QTextDocument drops the markup and leaves the bare letters.
    // The colours are lost with it: where the typed part ends must be checked elsewhere, as
    // guideAfterEachKey does through display().guideTyped.
    QTextDocument doc;
    doc.setHtml(ui(form).RomajiGuide->text());
    return doc.toPlainText();
}

// The marks of the slots of a word shown from slot `first`: d done, c current, - plain.
QString marks(const PracticeWindow& form, int first, int length) {
    // Gives one letter for each slot from first to first + length - 1, so marks(form, 6, 5) reads
    // slots 6 to 10. Any colour but the two named here counts as plain.
    QString s;
    for (int slot = first; slot < first + length; ++slot) {
        const QColor c = slotColor(form, slot);
        s += c == QColor(255, 0, 255)   ? QLatin1Char('d')
             : c == QColor(0, 255, 255) ? QLatin1Char('c')
                                        : QLatin1Char('-');
    }
    return s;
}

// The marks of the slots that hold a character, left to right: d done, c current, - plain.
QString lineMarks(const PracticeWindow& form) {
    QString s;
    for (int slot = 1; slot <= 16; ++slot)
        if (!ui(form).WL[slot]->text().isEmpty()) s += marks(form, slot, 1);
    return s;
}

// The question panel as the screen shows it, in the panel's own pixels.
QImage panelImage(const PracticeWindow& form) {
    return ui(form).MainPanel->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where anything but the panel's green is drawn within `band`; empty when nothing is.
QRect ink(const QImage& image, const QRect& band) {
    QRect found;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) + qAbs(qGreen(p) - 128) + qBlue(p) > 90) found |= QRect(x, y, 1, 1);
        }
    return found;
}

// The contrast of two colours as a reader's eye takes it (relative luminance, 1 to 21).
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The drill's clock, run on by `seconds` ticks of its timer.
void clockRuns(PracticeWindow& form, int seconds) {
    for (int s = 0; s < seconds; ++s)
        form.session().clockTick();
}

}  // namespace

class TestRomaji : public QObject {
    Q_OBJECT
private slots:
    void spellingsChosenInTheDialogLeadTheGuide();
    void modeButton_data();
    void modeButton();
    void wordTypedInAnySpelling_data();
    void wordTypedInAnySpelling();
    void missKeepsThePlace();
    void guideAfterEachKey();
    void guideUnderItsKana_data();
    void guideUnderItsKana();
    void missMarkLeavesTheGuide();
    void typedKeysReadOnTheGreen();
    void voicedKanaShownAsTyped_data();
    void voicedKanaShownAsTyped();
    void hintRingsTheGuidesKey_data();
    void hintRingsTheGuidesKey();
    void siroutoRankedWithOneMiss();
    void syodanAsksVoicedAndPairs();
    void levelOpensWithRomajiForKana_data();
    void levelOpensWithRomajiForKana();
    void settingsAnOlderProgramReads_data();
    void settingsAnOlderProgramReads();
    void preferredSpellingsLeadTheGuide();
    void checkCommandTellsWhatRomajiCannotSpell();
};

void TestRomaji::modeButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addRow("RomajiBtn") << "RomajiBtn";
    QTest::addRow("RomajiBtnP") << "RomajiBtnP";
}

void TestRomaji::modeButton() {
    QFETCH(QString, button);
    TempProgramDir dir;
    auto form = openAt(dir, 0, InputMode::Kana);
    QTest::mouseClick(form->findChild<QAbstractButton*>(button), Qt::LeftButton);

    QCOMPARE(form->session().mode(), InputMode::Romaji);
    QVERIFY(ui(*form).RomajiBtn->isChecked() && ui(*form).RomajiBtn->font().bold());
    QVERIFY(!ui(*form).KanaBtn->isChecked() && !ui(*form).KanaBtn->font().bold());
    QVERIFY(!ui(*form).RomaBtn->isChecked() && !ui(*form).RomaBtn->font().bold());
    // The letters are on the alphanumeric legends.
    QVERIFY(ui(*form).MainImage->isVisible());
    QVERIFY(!ui(*form).MainImage2->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("一文字を順番に出題 --- ローマ字入力 ---"));
    QCOMPARE(ui(*form).MokuhyouLabel->text(), QStringLiteral("目標　１１０秒"));
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/46"));
    QVERIFY(!ui(*form).RomajiGuide->isVisible());
    snapshot(*form, QStringLiteral("romaji_idle"));

    QTest::mouseClick(ui(*form).KanaBtn, Qt::LeftButton);
    QVERIFY(!ui(*form).RomajiBtn->isChecked() && !ui(*form).RomajiBtn->font().bold());
    QCOMPARE(ui(*form).MokuhyouLabel->text(), QStringLiteral("目標　６０秒"));
}

// Each row spells the same five kana. In konnnichiha the first two n make ん and the third begins
// ni, so the three in a row are needed; koxnnitiha gets by with two because xn makes ん by itself.
void TestRomaji::wordTypedInAnySpelling_data() {
    QTest::addColumn<QString>("spelling");
    QTest::addRow("nn and chi") << "konnnichiha";
    QTest::addRow("nn and ti") << "konnnitiha";
    QTest::addRow("xn") << "koxnnitiha";
    QTest::addRow("capitals, as with Shift") << "KONNNICHIHA";
}

void TestRomaji::wordTypedInAnySpelling() {
    QFETCH(QString, spelling);
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, QStringLiteral("こんにちは\r\n"));
    auto form = openAt(dir, 2, InputMode::Romaji);
    QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/30"));
    space(*form);
    clockRuns(*form, 110);
    QCOMPARE(lineText(*form), QStringLiteral("こんにちは"));
    QVERIFY(ui(*form).RomajiGuide->isVisible());
    for (int word = 1; word <= 30; ++word) {
        typeKeys(*form, spelling);
        if (word < 30) QCOMPARE(ui(*form).MondaiKazuLabel->text(), QString::number(word));
    }
    QCOMPARE(lineText(*form), QStringLiteral("おしまい"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QVERIFY(!ui(*form).RomajiGuide->isVisible());
    QCOMPARE(ui(*form).TimeLabel->text(), QStringLiteral("01分50秒"));

    tickEndTimer(*form, 8);
    QVERIFY(dir.settings().contains("WordRomaji30_1=110"));
    QVERIFY(ui(*form).LED3->Lit());
    QCOMPARE(lineText(*form), QStringLiteral("ローマ字で入力をクリア"));
}

// konnichiha spells こんいちは: the i after a single n misses, and the guide asks for
// the n that makes ん.
void TestRomaji::missKeepsThePlace() {
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, QStringLiteral("こんにちは\r\n"));
    auto form = openAt(dir, 2, InputMode::Romaji);
    space(*form);
    const int first = 6;  // five kana around slot 8
    typeKeys(*form, u"kon");
    QCOMPARE(marks(*form, first, 5), QStringLiteral("dc---"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    typeKeys(*form, u"i");
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
    QVERIFY(ui(*form).MatigaeLabel->isVisible());
    QCOMPARE(guideShown(*form), QStringLiteral("konnnitiha"));
    QCOMPARE(expectedKey(form->session().display()).key, jisKeyForDrillKey(u'N', InputMode::Alphanumeric));
    QCOMPARE(marks(*form, first, 5), QStringLiteral("dc---"));
    snapshot(*form, QStringLiteral("romaji_miss"));

    // The drill goes on from the same place once the mark is down.
    form->session().missMarkTick();
    form->session().missMarkTick();
    typeKeys(*form, u"nni");
    QCOMPARE(marks(*form, first, 5), QStringLiteral("dddc-"));
    QCOMPARE(guideShown(*form), QStringLiteral("konnnitiha"));
    typeKeys(*form, u"c");
    QCOMPARE(guideShown(*form), QStringLiteral("konnnichiha"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
}

void TestRomaji::guideAfterEachKey() {
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, QStringLiteral("しゃしん\r\n"));
    auto form = openAt(dir, 2, InputMode::Romaji);
    space(*form);
    // The keys typed, then what the guide shows in all and the slots done.
    const struct {
        // The keys sent in this step, on top of those of the steps before.
        const char* keys;
        // All the keys accepted so far in the word.
        const char* typed;
        // The whole guide, typed part and rest together.
        const char* spelling;
    } steps[] = {
        {"", "", "syasinn"},         {"s", "s", "syasinn"},        {"h", "sh", "shasinn"},
        {"a", "sha", "shasinn"},     {"s", "shas", "shasinn"},     {"h", "shash", "shashinn"},
        {"i", "shashi", "shashinn"}, {"n", "shashin", "shashinn"},
    };
    // One form goes through all the steps, so their order matters and a step cannot be moved or
    // dropped alone. The h of the second step turns sya into sha, yet the later し is still shown
    // as si until its own h comes: a choice holds for the kana being typed, not for the rest of
    // the word.
    for (const auto& step : steps) {
        typeKeys(*form, QString::fromLatin1(step.keys));
        QCOMPARE(form->session().display().guideTyped, QString::fromLatin1(step.typed));
        QCOMPARE(guideShown(*form), QString::fromLatin1(step.spelling));
        QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    }
    // shashin is not yet the word, because a single n at the end does not complete ん. Only the
    // second n moves the count from 0 to 1.
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("0"));
    typeKeys(*form, u"n");
    QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("1"));
}

// The spelling stands centred under the kana, whatever their number, at the first key
// as after some.
void TestRomaji::guideUnderItsKana_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("typed");
    QTest::addRow("three kana") << "さんま"
                                << "";
    QTest::addRow("three kana, some typed") << "さんま"
                                            << "sa";
    QTest::addRow("four kana") << "せんせい"
                               << "";
    QTest::addRow("five kana") << "こんにちは"
                               << "konn";
    QTest::addRow("one kana") << "え"
                              << "";
    QTest::addRow("fifteen kana, nearly the panel's width") << "ゅゅゅゅゅゅゅゅゅゅゅゅゅゅゅ"
                                                            << "";
}

void TestRomaji::guideUnderItsKana() {
    QFETCH(QString, word);
    QFETCH(QString, typed);
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, word + QStringLiteral("\r\n"));
    auto form = openAt(dir, 2, InputMode::Romaji);
    space(*form);
    typeKeys(*form, typed);
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QVERIFY(ui(*form).RomajiGuide->isVisible());

    const QImage panel = panelImage(*form);
    const QRect kana = ink(panel, ui(*form).WL[1]->geometry().united(ui(*form).WL[16]->geometry()));
    const QRect guide = ink(panel, ui(*form).RomajiGuide->geometry());
    QVERIFY(!kana.isEmpty() && !guide.isEmpty());
    const QString where = QStringLiteral("kana %1..%2, guide %3..%4")
                              .arg(kana.left())
                              .arg(kana.right())
                              .arg(guide.left())
                              .arg(guide.right());
    // Centred within two pixels (glyphs differ in their side bearings); all of it shown.
    QVERIFY2(qAbs((kana.left() + kana.right()) - (guide.left() + guide.right())) <= 4, qPrintable(where));
    QVERIFY2(ui(*form).RomajiGuide->geometry().contains(guide), qPrintable(where));
}

// The miss mark comes over the line, never over the spelling the learner needs then.
void TestRomaji::missMarkLeavesTheGuide() {
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, QStringLiteral("さんま\r\n"));
    auto form = openAt(dir, 2, InputMode::Romaji);
    space(*form);
    typeKeys(*form, u"san");
    const QRect guideBox = ui(*form).RomajiGuide->geometry();
    const QImage before = panelImage(*form);
    typeKeys(*form, u"q");
    QVERIFY(ui(*form).MatigaeLabel->isVisible());
    const QImage after = panelImage(*form);
    snapshot(*form, QStringLiteral("romaji_miss_guide"));
    QCOMPARE(after.copy(guideBox), before.copy(guideBox));
    // The mark is there, over the kana.
    const QRect line = ui(*form).WL[1]->geometry().united(ui(*form).WL[16]->geometry());
    int red = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            if (after.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
    QVERIFY2(red > 300, qPrintable(QString::number(red)));
}

// The keys typed stand out from the rest and read as well on the green: a contrast of
// at least 4.5 to 1, as for small text.
void TestRomaji::typedKeysReadOnTheGreen() {
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, QStringLiteral("さんま\r\n"));
    auto form = openAt(dir, 2, InputMode::Romaji);
    space(*form);
    typeKeys(*form, u"sa");
    QTextDocument doc;
    doc.setHtml(ui(*form).RomajiGuide->text());
    QMap<QString, QColor> colours;  // each run of the guide and its colour
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            colours[it.fragment().text()] =
                f.hasProperty(QTextFormat::ForegroundBrush)
                    ? f.foreground().color()
                    : ui(*form).RomajiGuide->palette().color(QPalette::WindowText);
        }
    QCOMPARE(colours.keys(), (QStringList{"nma", "sa"}));
    const QColor green = ui(*form).RomajiGuide->palette().color(QPalette::Window);
    QCOMPARE(green, QColor(0, 128, 0));
    QVERIFY2(contrast(colours["sa"], green) >= 4.5, qPrintable(colours["sa"].name()));
    QVERIFY2(contrast(colours["nma"], green) >= 4.5, qPrintable(colours["nma"].name()));
    QVERIFY(colours["sa"] != colours["nma"]);
}

// Romaji types a voiced kana as one unit: the line shows it as one and marks it as
// typed with its unit; katakana stay katakana. The kana drill types its mark with a
// key of its own, and shows it so.
void TestRomaji::voicedKanaShownAsTyped_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QString>("word");  // as the question file has it
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("steps");  // keys, then the marks they leave, in turn
    QTest::addRow("romaji じかん") << InputMode::Romaji << "じかん"
                                   << "じかん"
                                   << QStringList{"", "c--", "j", "c--", "i", "dc-", "ka", "ddc", "n", "ddc"};
    QTest::addRow("romaji ガイドブック")
        << InputMode::Romaji << "ガイドブック"
        << "ガイドブック" << QStringList{"ga", "dc----", "ido", "dddc--", "bu", "ddddc-"};
    QTest::addRow("romaji ぱん and ヴァ") << InputMode::Romaji << "ぱんウ゛ァ"
                                          << "ぱんヴァ" << QStringList{"pannv", "ddc-", "a", "dddd"};
    QTest::addRow("kana じかん") << InputMode::Kana << "じかん"
                                 << "し゛かん" << QStringList{"", "c---"};
}

void TestRomaji::voicedKanaShownAsTyped() {
    QFETCH(InputMode, mode);
    QFETCH(QString, word);
    QFETCH(QString, line);
    QFETCH(QStringList, steps);
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, word + QStringLiteral("\r\n"));
    auto form = openAt(dir, 2, mode);
    space(*form);
    QCOMPARE(lineText(*form), line);
    for (qsizetype i = 0; i + 1 < steps.size(); i += 2) {
        typeKeys(*form, steps[i]);
        QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
        if (steps[i + 1].count(u'd') == line.size()) {
            // The last unit typed: the same word again, from its start.
            QCOMPARE(ui(*form).MondaiKazuLabel->text(), QStringLiteral("1"));
            QCOMPARE(lineText(*form), line);
            QCOMPARE(lineMarks(*form),
                     QString(QLatin1Char('c')) + QString(line.size() - 1, QLatin1Char('-')));
            continue;
        }
        QCOMPARE(lineMarks(*form), steps[i + 1]);
    }
}

void TestRomaji::hintRingsTheGuidesKey_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addRow("first key") << ""
                               << "S";
    QTest::addRow("on the learner's own path") << "sh"
                                               << "A";
    // Without this row a guide that took the last single n as ん would go unnoticed: after syasin
    // there would be no key left to ring.
    QTest::addRow("ん at the end wants its second n") << "syasin"
                                                      << "N";
}

void TestRomaji::hintRingsTheGuidesKey() {
    QFETCH(QString, typed);
    QFETCH(QString, key);
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, QStringLiteral("しゃしん\r\n"));
    auto form = openAt(dir, 2, InputMode::Romaji);
    space(*form);
    typeKeys(*form, typed);

    // Space held down shows the hint; as Space comes up it goes again.
    pressKey(*form, Qt::Key_Space, QStringLiteral(" "));
    // Romaji is typed on the letter keys, so the place is looked up for the alphanumeric mode
    // although the form is in romaji mode. The spot is relative to MainImage, hence the sum in the
    // position checks.
    const HintSpot spot = hintSpotFor(key, InputMode::Alphanumeric);
    QVERIFY(ui(*form).MaruImage->isVisible());
    QCOMPARE(ui(*form).MaruImage->pos(), ui(*form).MainImage->pos() + QPoint(spot.left, spot.top));
    QVERIFY(!ui(*form).MaruImage2->isVisible());
    // The hand chooses the row of finger pictures and the finger is the index into it.
    const auto fingers = spot.hand == Hand::Left ? ui(*form).HidariYubi : ui(*form).MigiYubi;
    QVERIFY(fingers[std::size_t(spot.finger)]->isVisible());
    // Holding Space during a drill asks for the hint and does not count as a wrong key.
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    releaseKey(*form, Qt::Key_Space);

    // Five seconds without a key: the same ring by itself.
    QVERIFY(!ui(*form).MaruImage->isVisible());
    // Called directly in place of the timer, so the test does not wait the five seconds.
    form->session().hintTick();
    QVERIFY(ui(*form).MaruImage->isVisible());
    QCOMPARE(ui(*form).MaruImage->pos(), ui(*form).MainImage->pos() + QPoint(spot.left, spot.top));
}

void TestRomaji::siroutoRankedWithOneMiss() {
    TempProgramDir dir;
    auto form = openAt(dir, 0, InputMode::Romaji);
    space(*form);
    clockRuns(*form, 100);
    typeKeys(*form, u"k");  // あ wants a
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
    form->session().missMarkTick();
    form->session().missMarkTick();
    QStringList asked;
    for (int n = 1; n <= RomajiQuestionCount; ++n) {
        asked << ui(*form).WL[8]->text();
        QCOMPARE(ui(*form).KazuLabel->text(), QStringLiteral("/46"));
        const QString spelling = form->session().display().guideRest;  // it changes with each key
        typeKeys(*form, spelling);
        QCOMPARE(ui(*form).MondaiKazuLabel->text(), QString::number(n));
    }
    QCOMPARE(asked, RomajiBasicKana());
    QCOMPARE(asked.join(QString()).right(3), QStringLiteral("わをん"));
    QCOMPARE(lineText(*form), QStringLiteral("おしまい"));

    DrillResult recorded;
    connect(&form->session(), &DrillSession::drillFinished, this,
            [&](const DrillResult& d) { recorded = d; });
    tickEndTimer(*form, 8);
    QCOMPARE(dir.settings().contains("OneRomaji_1=100"), true);
    QCOMPARE(ui(*form).RankLabel[1]->text(), QStringLiteral("01分 40秒"));
    QVERIFY(ui(*form).LED3->Lit());
    QVERIFY(!ui(*form).LED2->Lit());
    QCOMPARE(lineText(*form), QStringLiteral("ローマ字で入力をクリア"));

    // The record: the mode, the key the guide asked when the miss came, and what was
    // pressed instead.
    QCOMPARE(recorded.mode, InputMode::Romaji);
    QCOMPARE(recorded.misses, 1);
    QVERIFY(recorded.ranked);
    const KeyTally* a = recorded.tally(QStringLiteral("A"));
    QVERIFY(a);
    QCOMPARE(a->missed, 1);
    QCOMPARE(a->pressedInstead.value(QStringLiteral("K")), 1);
    QCOMPARE(recorded.tally(QStringLiteral("K"))->missed, 0);

    // The record keeps it as a romaji drill.
    form->recorder().flush();
    RecordStore store(dir.recordPath());
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    const QList<DrillRow> rows = store.lastDrills(5);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].mode, InputMode::Romaji);
    QCOMPARE(store.keyStats(InputMode::Alphanumeric).size(), 0);
    QVERIFY(!store.keyStats(InputMode::Romaji).isEmpty());
}

void TestRomaji::syodanAsksVoicedAndPairs() {
    TempProgramDir dir;
    auto form = openAt(dir, 1, InputMode::Romaji);
    space(*form);
    QSet<QString> seen;
    for (int n = 1; n <= RomajiQuestionCount; ++n) {
        QString shown = ui(*form).WL[8]->text() + ui(*form).WL[9]->text();
        QVERIFY2(RomajiAllKana().contains(shown), qPrintable(shown));
        seen << shown;
        const QString spelling = form->session().display().guideRest;  // it changes with each key
        typeKeys(*form, spelling);
    }
    QCOMPARE(lineText(*form), QStringLiteral("おしまい"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(RomajiAllKana().size(), 46 + 25 + 33);
    QVERIFY(RomajiAllKana().contains(QStringLiteral("きゃ")));
    QVERIFY(seen.size() > 20);
}

void TestRomaji::levelOpensWithRomajiForKana_data() {
    QTest::addColumn<Times>("times");
    QTest::addColumn<bool>("syodanOpen");
    QTest::addColumn<bool>("lamp3");

    // The next level opens when 英数 is cleared together with either カナ or ローマ字. The lamp follows
    // the romaji time alone, so the two columns differ in the first row and in the row with ローマ字
    // alone.
    QTest::addRow("英数 and カナ, as before") << Times{{"OneAbc_1", 50}, {"OneKana_1", 50}} << true << false;
    QTest::addRow("英数 and ローマ字") << Times{{"OneAbc_1", 50}, {"OneRomaji_1", 100}} << true << true;
    // The target is 110 seconds, and a time of exactly 110 does not clear it.
    QTest::addRow("ローマ字 over its target")
        << Times{{"OneAbc_1", 50}, {"OneRomaji_1", 110}} << false << false;
    QTest::addRow("ローマ字 alone") << Times{{"OneRomaji_1", 100}} << false << true;
    QTest::addRow("英数 alone") << Times{{"OneAbc_1", 50}} << false << false;
    QTest::addRow("all three") << Times{{"OneAbc_1", 50}, {"OneKana_1", 50}, {"OneRomaji_1", 90}} << true
                               << true;
}

void TestRomaji::levelOpensWithRomajiForKana() {
    QFETCH(Times, times);
    QFETCH(bool, syodanOpen);
    QFETCH(bool, lamp3);
    TempProgramDir dir;
    auto form = openAt(dir, 0, InputMode::Kana, rankingSection(times));
    QCOMPARE(ui(*form).LevelLabel[2]->isEnabled(), syodanOpen);
    QVERIFY(!ui(*form).LevelLabel[3]->isEnabled());
    QCOMPARE(ui(*form).LED3->Lit(), lamp3);
    QCOMPARE(form->windowTitle().contains(QStringLiteral("ド素人クリア")), syodanOpen);
    QTest::mouseClick(ui(*form).KirikaeBtn, Qt::LeftButton);
    QCOMPARE(form->session().level(), syodanOpen ? 1 : 0);
}

// In romaji mode [Key] Mode keeps the last of the two older modes, 1 for 英数 and 0 for カナ, and
// Romaji=1 stands beside it. So 英数 then ローマ字 gives Mode=1 and Romaji=1, which an older program
// reads as 英数. Leaving romaji writes Romaji=0, and the key is absent if the mode was never used.
void TestRomaji::settingsAnOlderProgramReads_data() {
    QTest::addColumn<InputMode>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("keyMode");  // as an older program reads [Key] Mode
    QTest::addColumn<QByteArray>("romaji");   // [Key] Romaji; empty: absent

    QTest::addRow("英数, then ローマ字")
        << InputMode::Alphanumeric << "RomajiBtn" << QByteArray("1") << QByteArray("1");
    QTest::addRow("カナ, then ローマ字")
        << InputMode::Kana << "RomajiBtn" << QByteArray("0") << QByteArray("1");
    QTest::addRow("ローマ字, then カナ")
        << InputMode::Romaji << "KanaBtn" << QByteArray("0") << QByteArray("0");
    QTest::addRow("ローマ字, then 英数")
        << InputMode::Romaji << "RomaBtnP" << QByteArray("1") << QByteArray("0");
    QTest::addRow("never ローマ字") << InputMode::Kana << "RomaBtn" << QByteArray("1") << QByteArray();
}

void TestRomaji::settingsAnOlderProgramReads() {
    QFETCH(InputMode, from);
    QFETCH(QString, button);
    QFETCH(QByteArray, keyMode);
    QFETCH(QByteArray, romaji);
    TempProgramDir dir;
    {
        auto form = openAt(dir, 0, from);
        QCOMPARE(form->session().mode(), from);
        QTest::mouseClick(form->findChild<QAbstractButton*>(button), Qt::LeftButton);
        // The settings are read only after the form has been closed and, at the end of the block,
        // destroyed.
        form->close();
    }
    const QByteArray s = dir.settings();
    QVERIFY2(s.contains("[Key]\r\nMode=" + keyMode + "\r\n"), s.constData());
    QCOMPARE(s.contains("Romaji="), !romaji.isEmpty());
    if (!romaji.isEmpty()) QVERIFY2(s.contains("Romaji=" + romaji), s.constData());

    // The new program opens where it was left.
    auto again = showForm();
    // Romaji=1 wins over Mode; with 0 or no such key, Mode decides.
    const InputMode expected = romaji == "1"    ? InputMode::Romaji
                               : keyMode == "1" ? InputMode::Alphanumeric
                                                : InputMode::Kana;
    QCOMPARE(again->session().mode(), expected);
}

void TestRomaji::preferredSpellingsLeadTheGuide() {
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, QStringLiteral("しゃしん\r\n"));
    auto form = openAt(dir, 2, InputMode::Romaji, "[Romaji]\r\nPrefer=shi, nn\r\n");
    space(*form);
    // Preferring shi also turns しゃ from sya into sha, so one choice covers the pairs built on it.
    QCOMPARE(guideShown(*form), QStringLiteral("shashinn"));
    // Any other spelling is still right.
    typeKeys(*form, u"sya");
    // Only the kana typed as sya changes. The し still to come keeps the preferred shi.
    QCOMPARE(guideShown(*form), QStringLiteral("syashinn"));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
}

// picoram --check: a kana line with a character no spelling covers is told for romaji;
// the shipped files have none.
void TestRomaji::checkCommandTellsWhatRomajiCannotSpell() {
    // Runs the built program on the files and returns what it printed. If it has not finished in
    // 20 seconds the text is empty, which the checks on the output then report as a failure.
    const auto check = [](const QStringList& files) {
        QProcess p;
        p.start(QStringLiteral(PICORAM_BINARY_DIR "/picoram"),
                QStringList{QStringLiteral("--check")} + files);
        if (!p.waitForFinished(20000)) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    TempProgramDir dir;
    dir.writeProgramFile(QStringLiteral("kana7.txt"),
                         sjis(QStringLiteral("こんにちは\r\n゛\r\nがっこう\r\n")));
    const QStringList lines =
        check({dir.programDir() + QStringLiteral("/kana7.txt")}).split(QLatin1Char('\n'));
    // The number of lines is settled first, as the checks below index into the list. lines[1] to
    // lines[3] answer the three lines of the file in order.
    QCOMPARE(lines.size(), 7);
    QVERIFY2(!lines[1].contains(QStringLiteral("ローマ字")), qPrintable(lines[1]));
    // The voicing mark standing alone has no romaji spelling, while the が inside がっこう does.
    QVERIFY2(lines[2].contains(QStringLiteral("ローマ字では「゛」が打てません")), qPrintable(lines[2]));
    QVERIFY2(!lines[3].contains(QStringLiteral("ローマ字")), qPrintable(lines[3]));
    QVERIFY2(lines[5].contains(QStringLiteral("ローマ字では 1 行に")), qPrintable(lines[5]));

    QStringList shipped;
    const QDir data(QStringLiteral(PICORAM_SOURCE_DIR "/data"));
    for (const QString& name : data.entryList({QStringLiteral("kana*.txt")}))
        shipped << data.filePath(name);
    QVERIFY(!shipped.isEmpty());
    const QString out = check(shipped);
    // An empty output would pass the check after this one, so the program must first be seen to
    // have reported on the files.
    QVERIFY(out.contains(QStringLiteral("○")));
    QVERIFY2(!out.contains(QStringLiteral("ローマ字")), qPrintable(out));
}

// The learner ticks ふ → fu on the information dialog's ローマ字 tab: it is kept in the
// settings file, ticked at the next opening, and the guide shows fu first.
void TestRomaji::spellingsChosenInTheDialogLeadTheGuide() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    writeWordFile(dir, InputMode::Kana, QStringLiteral("ふね"));
    auto form = openAt(dir, 2, InputMode::Romaji);
    space(*form);
    QCOMPARE(guideShown(*form), QStringLiteral("hune"));
    QTest::mouseClick(ui(*form).RestartBtn, Qt::LeftButton);

    // The hook is set before HelpBtn is clicked because it works the dialog while that click is
    // still being handled, and it closes the dialog so that the click can return.
    InfoDialog::modalHookForTesting() = [](InfoDialog& d) {
        d.Pages->setCurrentWidget(d.RomajiTab);
        QVERIFY(!d.SpellingChecks[3]->isChecked());
        QTest::mouseClick(d.SpellingChecks[3], Qt::LeftButton);
        QTest::mouseClick(d.CloseButton, Qt::LeftButton);
    };
    QTest::mouseClick(ui(*form).HelpBtn, Qt::LeftButton);
    QVERIFY(dir.settings().contains("Prefer=fu"));
    // The page is stored as well, so the second opening starts on the ローマ字 tab without being sent
    // there.
    QVERIFY(dir.settings().contains("ActivePage=4"));
    InfoDialog::modalHookForTesting() = [](InfoDialog& d) {
        QCOMPARE(d.Pages->currentWidget(), d.RomajiTab);
        QCOMPARE(d.preferredSpellings(), QStringList{"fu"});
        QTest::mouseClick(d.CloseButton, Qt::LeftButton);
    };
    QTest::mouseClick(ui(*form).HelpBtn, Qt::LeftButton);
    // The hook outlives this test, so it is cleared lest it act on a dialog opened by a later one.
    InfoDialog::modalHookForTesting() = nullptr;
    QVERIFY(ui(*form).MainPanel->hasFocus());

    space(*form);
    // The new spelling is used by the next drill on the same form, with no need to open the
    // program again.
    QCOMPARE(guideShown(*form), QStringLiteral("fune"));
    typeChar(*form, u'h');  // hu is still right
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("0"));
    QCOMPARE(guideShown(*form), QStringLiteral("hune"));
}

// Supplies main with a QApplication, which the widgets need. The .moc include after it is required
// because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestRomaji)
#include "tst_romaji.moc"
