// 文章練習 as the learner meets it: opened from the practice window (F5, its button,
// 文章 in the information dialog), a sentence seen over its reading and typed through,
// wrapped where it is long, its best kept by characters a minute.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "core/keyboard/input_modes.h"
#include "core/plans/question_file.h"
#include "ui/info/info_dialog.h"
#include "ui/practice/practice_window.h"
#include "ui/sentence/sentence_view.h"
#include "ui/sentence/sentence_window.h"
#include "drill_keys.h"
#include "test_files.h"
#include "test_support.h"

Q_DECLARE_METATYPE(InputMode)

namespace {
const QColor Fuchsia(255, 0, 255);
const QColor Aqua(0, 255, 255);
const QColor Yellow(255, 255, 0);

const QString Tenki = QStringLiteral("今日はいい天気ですね。");
const QString TenkiReading = QStringLiteral("きょうはいいてんきですね。");
// Long enough to wrap on every line it has, and to be more lines than are shown.
const QString Long = QStringLiteral(
    "駅前の小さなパン屋は、毎朝六時に店を開けます。焼きたてのパンのにおいが通りに広がると、"
    "学校へ行く子どもたちも、会社へ急ぐ大人たちも、つい足を止めてしまいます。");
const QString LongReading = QStringLiteral(
    "えきまえのちいさなぱんやは、まいあさろくじにみせをあけます。やきたてのぱんのにおいがとおりにひろがると、"
    "がっこうへいくこどもたちも、かいしゃへいそぐおとなたちも、ついあしをとめてしまいます。");

// How many pixels of the picture are drawn in this colour over the panel's green, their
// edges blended (within `area`; all of it when empty): the colour's channels that are
// off stay low, those that are on stand well above the green.
int pixelsOf(const QImage& image, const QColor& colour, QRect area = {}) {
    if (area.isEmpty()) area = image.rect();
    const auto near = [&](QColor p) {
        const auto channel = [](int seen, int wanted, int green) {
            return wanted == 0 ? seen < 50 : seen > (green + wanted) / 2 + 20;
        };
        return channel(p.red(), colour.red(), 0) && channel(p.green(), colour.green(), 128) &&
               channel(p.blue(), colour.blue(), 0);
    };
    int n = 0;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            if (near(image.pixelColor(x, y))) ++n;
    return n;
}

// Runs of rows holding the colour, a gap of a few rows (between a glyph's strokes) kept
// within one run.
int bunchesOfRows(const QImage& image, const QColor& colour) {
    int bunches = 0;
    int lastRow = -100;
    for (int y = 0; y < image.height(); ++y) {
        if (pixelsOf(image, colour, QRect(0, y, image.width(), 1)) == 0) continue;
        if (y - lastRow > 5) ++bunches;
        lastRow = y;
    }
    return bunches;
}

// Writes pictures for a person to look at when PICORAM_SNAPSHOT_DIR names a folder.
void snapshot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("PICORAM_SNAPSHOT_DIR");
    if (dir.isEmpty()) return;
    QVERIFY(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void key(QWidget& w, int qtKey, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(&w, &release);
}

void typeRomaji(QWidget& w, QStringView keys) {
    for (QChar c : keys) {
        int qt = c.toUpper().unicode();
        if (c == u'.') qt = Qt::Key_Period;
        if (c == u',') qt = Qt::Key_Comma;
        key(w, qt, QString(c));
    }
}

QByteArray sentenceFile(const QList<std::pair<QString, QString>>& lines) {
    QString text;
    for (const auto& [shown, reading] : lines)
        text += shown + QLatin1Char('\t') + reading + QLatin1Char('\n');
    return text.toUtf8();
}
}  // namespace

class TestSentences : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<RecordingBoxes> boxes_;

    // Opens the sentence window from a practice window in `mode` by `how`; `person`
    // plays it. Returns whether it was shown.
    bool openBy(PracticeWindow& form, const QString& how,
                const std::function<void(SentenceWindow&)>& person) {
        bool shown = false;
        SentenceWindow::modalHookForTesting() = [&](SentenceWindow& w) {
            shown = true;
            person(w);
        };
        if (how == QLatin1String("F5")) {
            typeKey(form, Qt::Key_F5, QString());
        } else if (how == QLatin1String("button")) {
            form.findChild<QPushButton*>(QStringLiteral("SentencesBtn"))->click();
        } else {
            InfoDialog::modalHookForTesting() = [](InfoDialog& d) {
                d.findChild<QPushButton*>(QStringLiteral("SentencesBtn"))->click();
            };
            form.openInfo();
            InfoDialog::modalHookForTesting() = nullptr;
        }
        SentenceWindow::modalHookForTesting() = nullptr;
        return shown;
    }

private slots:
    void init() {
        dir_ = std::make_unique<TempProgramDir>();
        boxes_ = std::make_unique<RecordingBoxes>();
        dir_->writeProgramFile(QStringLiteral("bunsho1.txt"), sentenceFile({{Tenki, TenkiReading}}));
    }
    void cleanup() {
        boxes_.reset();
        dir_.reset();
    }

    void openedWhileWaiting_data();
    void openedWhileWaiting();
    void romajiSentenceTypedThrough();
    void longSentenceWraps();
    void noSentenceFileIsTold();
    void snapshots();
};

void TestSentences::openedWhileWaiting_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<bool>("opens");
    QTest::newRow("F5 in カナ") << "F5" << InputMode::Kana << true;
    QTest::newRow("the button in ローマ字") << "button" << InputMode::Romaji << true;
    QTest::newRow("文章 in the information dialog") << "info" << InputMode::Kana << true;
    QTest::newRow("F5 in 英数: a box says where it is") << "F5" << InputMode::Alphanumeric << false;
}

void TestSentences::openedWhileWaiting() {
    QFETCH(QString, how);
    QFETCH(InputMode, mode);
    QFETCH(bool, opens);
    auto form = drill::openAt(*dir_, 2, mode);
    QString title;
    const bool shown = openBy(*form, how, [&](SentenceWindow& w) {
        title = w.windowTitle();
        QVERIFY(w.runner().idle());
    });
    QCOMPARE(shown, opens);
    if (opens) {
        QVERIFY2(title.contains(modeInfo(mode).inputName()), qPrintable(title));
        QVERIFY(boxes_->texts().isEmpty());
    } else {
        QCOMPARE(boxes_->texts().size(), 1);
        QVERIFY(boxes_->texts()[0].startsWith(
            QStringLiteral("文章練習は、カナで入力かローマ字で入力でします。")));
    }
    // Back in the practice window, which still waits for Space.
    QVERIFY(form->session().waitingForStart());
}

// What the learner sees while typing: the sentence, its reading marked as far as typed,
// the spelling under it with the keys typed in yellow; at the end the characters a
// minute with the other measures, and the best kept.
void TestSentences::romajiSentenceTypedThrough() {
    auto form = drill::openAt(*dir_, 2, InputMode::Romaji);
    const bool shown = openBy(*form, QStringLiteral("F5"), [&](SentenceWindow& w) {
        QCOMPARE(w.View->message(), drill::StartPrompt);
        key(w, Qt::Key_Space, QStringLiteral(" "));
        QCOMPARE(w.View->textBlock().lines.join(QString()), Tenki);
        QCOMPARE(w.View->readingBlock().lines.join(QString()), TenkiReading);
        const QImage before = w.View->grab().toImage();
        QCOMPARE(pixelsOf(before, Fuchsia), 0);
        QCOMPARE(pixelsOf(before, Yellow), 0);
        typeRomaji(w, u"kyouhaiite");
        QCOMPARE(w.View->guideTypedShown(), QStringLiteral("kyouhaiite"));
        QVERIFY(w.View->guideRestShown().startsWith(QStringLiteral("nkidesune.")));
        const QImage typing = w.View->grab().toImage();
        QVERIFY(pixelsOf(typing, Fuchsia) > 0);
        QVERIFY(pixelsOf(typing, Aqua) > 0);
        QVERIFY(pixelsOf(typing, Yellow) > 0);
        snapshot(w, QStringLiteral("sentence-romaji-guide"));
        key(w, Qt::Key_Q, QStringLiteral("q"));  // one miss
        QCOMPARE(w.MissLabel->text(), QStringLiteral("ミス 1"));
        for (int t = 0; t < 3; ++t)
            w.runner().missMarkTick();
        typeRomaji(w, u"nnkidesune.");
        QCOMPARE(w.CountLabel->text(), QStringLiteral("1 / 5 文"));
        // Four more of the one sentence the file holds.
        for (int n = 0; n < 4; ++n)
            typeRomaji(w, u"kyouhaiitenkidesune.");
        QCOMPARE(w.runner().state(), DrillRunner::State::Finishing);
        for (int s = 0; s < DrillRunner::RankTime; ++s)
            w.runner().resultTick();
        QVERIFY2(w.MeasuresLabel->text().contains(QStringLiteral("文字/分")),
                 qPrintable(w.MeasuresLabel->text()));
        QVERIFY(w.MeasuresLabel->text().contains(QStringLiteral("打鍵/秒")));
        QVERIFY(w.MeasuresLabel->text().contains(QStringLiteral("正確率 99%")));
        QVERIFY2(w.BestLabel->text().contains(QStringLiteral("1位 ")) &&
                     !w.BestLabel->text().contains(QStringLiteral("1位 --")),
                 qPrintable(w.BestLabel->text()));
    });
    QVERIFY(shown);
    QFile settings(dir_->settingsPath());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("SentenceRomaji5_1="));
}

// A long sentence wraps, its reading too, and the lines shown follow the one in progress.
void TestSentences::longSentenceWraps() {
    dir_->writeProgramFile(QStringLiteral("bunsho1.txt"), sentenceFile({{Long, LongReading}}));
    auto form = drill::openAt(*dir_, 2, InputMode::Kana);
    const bool shown = openBy(*form, QStringLiteral("F5"), [&](SentenceWindow& w) {
        // Timed: long sentences are asked too.
        w.LengthBtn[2]->click();
        QCOMPARE(w.BestLabel->text().left(7), QStringLiteral("ベスト（1分）"));
        key(w, Qt::Key_Space, QStringLiteral(" "));
        const SentenceView::Block text = w.View->textBlock();
        QVERIFY2(text.lines.size() > SentenceView::TextLines, qPrintable(text.lines.join(u'|')));
        QCOMPARE(text.lines.join(QString()), Long);
        QCOMPARE(text.first, 0);
        QCOMPARE(text.shown, SentenceView::TextLines);
        QVERIFY(w.View->readingBlock().lines.size() > 1);
        snapshot(w, QStringLiteral("sentence-long-start"));
        // Typed far into it, each kana by its key.
        const QString typed = kanaAsTyped(LongReading);
        for (int i = 0; i < 80; ++i) {
            const KanaStroke k = kanaStroke(typed[i]);
            KeyStroke stroke;
            stroke.key = k.key;
            stroke.vk = k.key->vk;
            stroke.shift = k.shift ? ssShift : 0;
            stroke.shiftSide = k.shift ? ShiftSide::Left : ShiftSide::None;
            stroke.ch = QChar(k.key->types(InputMode::Alphanumeric, k.shift));
            if (stroke.ch.isNull()) stroke.ch = QChar(u'~');
            w.runner().keyPressed(stroke);
        }
        QCOMPARE(w.MissLabel->text(), QStringLiteral("ミス 0"));
        const SentenceView::Block later = w.View->textBlock();
        QVERIFY2(later.current > 0, qPrintable(QString::number(later.current)));
        QVERIFY(later.current >= later.first && later.current < later.first + later.shown);
        QVERIFY(later.first > 0 || later.current < SentenceView::TextLines - 1);
        // One character to type next in the text and one in the reading, never one on each
        // line: the rows of the picture that hold the colour come in two bunches.
        QCOMPARE(bunchesOfRows(w.View->grab().toImage(), Aqua), 2);
        snapshot(w, QStringLiteral("sentence-long-wrapped"));
    });
    QVERIFY(shown);
    // The length chosen is where the window opens next time.
    openBy(*form, QStringLiteral("button"), [&](SentenceWindow& w) {
        QCOMPARE(w.lengthIndex(), 2);
        QVERIFY(w.LengthBtn[2]->isChecked());
    });
}

// Without a sentence file the drill does not start, and the box says which file is missing.
void TestSentences::noSentenceFileIsTold() {
    QVERIFY(QFile::remove(dir_->programDir() + QStringLiteral("/bunsho1.txt")));
    auto form = drill::openAt(*dir_, 2, InputMode::Kana);
    openBy(*form, QStringLiteral("F5"), [&](SentenceWindow& w) {
        key(w, Qt::Key_Space, QStringLiteral(" "));
        QVERIFY(w.runner().idle());
        QCOMPARE(w.View->message(), drill::StartPrompt);
    });
    QCOMPARE(boxes_->texts(),
             (QStringList{QStringLiteral("文章のファイル（bunsho1.txt など）が見つかりません。"),
                          QStringLiteral("練習がはじめられません。")}));
}

// Pictures for a person: PICORAM_SNAPSHOT_DIR=/tmp/x ./tst_sentences snapshots
void TestSentences::snapshots() {
    if (qEnvironmentVariableIsEmpty("PICORAM_SNAPSHOT_DIR")) QSKIP("PICORAM_SNAPSHOT_DIR not set");
    const QString walk = QStringLiteral("日曜日の朝、家族みんなで近くの公園へ散歩に行きました。");
    const QString walkReading =
        QStringLiteral("にちようびのあさ、かぞくみんなでちかくのこうえんへさんぽにいきました。");
    dir_->writeProgramFile(QStringLiteral("bunsho1.txt"), sentenceFile({{walk, walkReading}}));
    auto form = drill::openAt(*dir_, 2, InputMode::Romaji);
    snapshot(*form, QStringLiteral("practice-window-strip"));
    openBy(*form, QStringLiteral("F5"), [&](SentenceWindow& w) {
        snapshot(w, QStringLiteral("sentence-idle"));
        key(w, Qt::Key_Space, QStringLiteral(" "));
        QVERIFY(w.View->textBlock().lines.size() == 2);
        typeRomaji(w, u"nichiyoubinoasa,kazokumin");
        // Space held: the hint.
        QKeyEvent hold(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&w, &hold);
        QVERIFY(w.Ring->isVisible());
        QVERIFY2(w.HintLabel->text().contains(QStringLiteral("N")), qPrintable(w.HintLabel->text()));
        snapshot(w, QStringLiteral("sentence-wrapped-romaji-guide"));
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&w, &up);
        // A learner's pace: 36 characters in 36 seconds a sentence, 60 a minute.
        qint64 now = 0;
        w.runner().setKeyClockForTesting([&now] { return now; });
        typeRomaji(w, u"nnadechikakunokouenhesanponiikimashita.");
        for (int n = 0; n < 4; ++n) {
            now += 36000;
            for (int t = 0; t < 36; ++t)
                w.runner().clockTick();
            typeRomaji(w, u"nichiyoubinoasa,kazokuminnnadechikakunokouenhesanponiikimashita.");
        }
        for (int s = 0; s < DrillRunner::TellTime; ++s)
            w.runner().resultTick();
        snapshot(w, QStringLiteral("sentence-result"));
    });
}

QTEST_MAIN(TestSentences)
#include "tst_sentences.moc"
