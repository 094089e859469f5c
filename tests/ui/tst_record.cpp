// The learner's record from the windows: drills played with keys land in the record,
// F2 and the information dialog open きろく, and what it shows.
#include <QChartView>
#include <QDateTimeAxis>
#include <QComboBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include "core/record/record_store.h"
#include "core/record/record_writer.h"
#include "core/plans/drill_catalogue.h"
#include "core/plans/level_table.h"
#include "core/progress/level_progress.h"
#include "ui/info/info_dialog.h"
#include "ui/pictures/pictures.h"
#include "ui/record/keyboard_heat.h"
#include "ui/record/record_dialog.h"
#include "drill_keys.h"
#include "record_fixture.h"
#include "record_window_hook.h"

using namespace drill;

namespace {

// One whole drill by keys; `wrong` is typed once in place of each listed question number.
void playDrill(PracticeWindow& form, int seconds, const QMap<int, QChar>& wrong = {}) {
    space(form);
    for (int s = 0; s < seconds; ++s)
        form.session().clockTick();
    for (int n = 0; n < 200 && !ui(form).EndTimer->isActive(); ++n) {
        if (wrong.contains(n)) {
            typeChar(form, wrong.value(n));
            form.session().missMarkTick();
            form.session().missMarkTick();
        }
        typeExpected(form);
    }
    QVERIFY(ui(form).EndTimer->isActive());
    tickEndTimer(form, 12);
    QVERIFY(form.session().waitingForStart());
}

QString confusionText(const RecordDialog& f, InputMode mode) {
    return f.ConfusionLabels[mode == InputMode::Alphanumeric ? 0 : 1]->text();
}

QList<QLineSeries*> drillLines(const RecordDialog& f) {
    QList<QLineSeries*> lines;
    for (QAbstractSeries* s : f.ProgressChart->chart()->series())
        if (!s->name().startsWith(QStringLiteral("目標"))) lines << static_cast<QLineSeries*>(s);
    return lines;
}

// The texts drawn in the legend, as they are drawn (cut short ones too).
QStringList legendTexts(QChart* chart) {
    QStringList texts;
    QList<QGraphicsItem*> items = chart->legend()->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeFirst();
        if (!item->isVisible()) continue;
        items << item->childItems();
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item)) texts << text->toPlainText();
    }
    return texts;
}

// The labels under the time axis, as drawn (its title not among them).
QStringList timeLabels(QChart* chart) {
    const QAbstractAxis* axis = chart->axes(Qt::Horizontal).value(0);
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QList<std::pair<qreal, QString>> found;
    QList<QGraphicsItem*> items = chart->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeFirst();
        if (!item->isVisible()) continue;
        items << item->childItems();
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!text || text->toPlainText() == axis->titleText()) continue;
        const QRectF at = text->sceneBoundingRect();
        if (at.top() >= plot.bottom() && at.top() < plot.bottom() + 30)
            found << std::pair(at.left(), text->toPlainText());
    }
    std::sort(found.begin(), found.end());
    QStringList texts;
    for (const auto& [x, text] : found)
        texts << text;
    return texts;
}

// The part of a control inside the window, after every parent's edge has cut it.
QRect shownPart(const QWidget* w) {
    const QWidget* window = w->window();
    QRect shown(w->mapTo(window, QPoint()), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        shown &= QRect(p->mapTo(window, QPoint()), p->size());
    return shown & window->rect();
}

bool wholly(const QWidget* w) { return w->isVisible() && shownPart(w).size() == w->size(); }

// Every page of the window as a person sees it at the window's size: each control there
// whole, the keyboards reached by scrolling where the sheet is too short for them.
void everythingInView(RecordDialog& f) {
    for (const QWidget* w : {static_cast<QWidget*>(f.ExportBtn), static_cast<QWidget*>(f.CloseBtn)})
        QVERIFY2(wholly(w), qPrintable(w->objectName()));
    f.RecordTabs->setCurrentWidget(f.ProgressSheet);
    QVERIFY(wholly(f.KindBox));
    QVERIFY(wholly(f.ProgressChart));
    QVERIFY2(f.ProgressChart->chart()->plotArea().height() > 120,
             qPrintable(QString::number(f.ProgressChart->chart()->plotArea().height())));
    f.RecordTabs->setCurrentWidget(f.DrillsSheet);
    QVERIFY(wholly(f.DrillTable));
    f.RecordTabs->setCurrentWidget(f.WeakSheet);
    QApplication::processEvents();  // the scroll bars come and go a moment after a resize
    for (QWidget* w : std::initializer_list<QWidget*>{f.PeriodBox, f.LetterModeBox, f.Keyboards[0],
                                                      f.NigateBtn, f.Keyboards[1], f.NigateKanaBtn,
                                                      f.findChild<QLabel*>(QStringLiteral("HoverHint"))}) {
        f.WeakScroll->ensureWidgetVisible(w, 0, 0);
        QVERIFY2(wholly(w), qPrintable(w->objectName()));
    }
}

}  // namespace

class TestRecordWindow : public QObject {
    Q_OBJECT
private slots:
    void threeDrillsThenF2();
    void kanaKeysAsTheLearnerSawThem();
    void shiftedKanaKeyRecordedAsItsKana();
    void emptyRecordSaysWhatToDo();
    void unwritableRecordIsToldOnceAndDrillsGoOn();
    void informationDialogOpensTheRecord();
    void periodsAndExport();
    void windowFollowsItsSize();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void everyDrillItsOwnPoint_data();
    void everyDrillItsOwnPoint();
    void mouseNearADrillReadsIt();
    void romajiAsAThirdMode();
    void charactersAMinuteOnceCounted();
    void measuresOverTime();
    void kanaOnTheirOwnKeys();
    void heatMapAtTheScreensRatio();
    void chartOfEachKindReads_data();
    void chartOfEachKindReads();
    void everyChartInItsPlace();
    void everyKindOfALongRecord();
};

void TestRecordWindow::threeDrillsThenF2() {
    RecordingBoxes boxes;
    TempProgramDir dir;
    auto form = openAt(dir, 0, InputMode::Alphanumeric);
    playDrill(*form, 40, {{0, QChar('s')}});  // S for the first question, A
    playDrill(*form, 35, {{1, QChar('v')}});  // V for B
    playDrill(*form, 30);
    QVERIFY(boxes.texts().isEmpty());

    // F2 in the middle of a drill is not for the record window.
    space(*form);
    {
        RecordWindowHook hook([](RecordDialog&) {});
        typeKey(*form, Qt::Key_F2, QString());
        QCOMPARE(hook.opened, 0);
    }
    ui(*form).RestartBtn->click();

    RecordWindowHook hook([&](RecordDialog& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("きろく"));
        QCOMPARE(f.Pages->currentWidget(), f.RecordTabs);
        const QList<QLineSeries*> lines = drillLines(f);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0]->name(), QStringLiteral("英数で入力"));
        QCOMPARE(lines[0]->count(), 3);
        QCOMPARE(lines[0]->at(2).y(), 30.0);
        f.RecordTabs->setCurrentWidget(f.DrillsSheet);
        QCOMPARE(f.DrillTable->rowCount(), 3);
        QCOMPARE(f.DrillTable->item(0, 4)->text(), QStringLiteral("0回"));  // newest first
        QCOMPARE(f.DrillTable->item(2, 4)->text(), QStringLiteral("1回"));
        // Keys a second and accuracy after the columns of before; characters a minute
        // only for the drills that count them.
        const auto measures = [&](int row) {
            return QStringList{f.DrillTable->item(row, 6)->text(), f.DrillTable->item(row, 7)->text(),
                               f.DrillTable->item(row, 8)->text()};
        };
        QCOMPARE(f.DrillTable->horizontalHeaderItem(6)->text(), QStringLiteral("打鍵/秒"));
        QCOMPARE(measures(0), (QStringList{"1.5", "100%", ""}));
        QCOMPARE(measures(2), (QStringList{"1.2", "97%", ""}));
        QVERIFY(f.DrillTable->isColumnHidden(8));
        f.setPeriod(RecordDialog::All);

        KeyboardHeat* roma = f.Keyboards[0];
        // A: asked 3 times, missed once; C never missed.
        QCOMPARE(roma->colourOf(QStringLiteral("A")), missRateColour(0.25));
        QCOMPARE(roma->colourOf(QStringLiteral("C")), missRateColour(0.0));
        QVERIFY(!f.Keyboards[1]->colourOf(QStringLiteral("た")).isValid());
        const QRect a = keyRectsFor(InputMode::Alphanumeric, QStringLiteral("A")).value(0);
        // (and the mean time, which a test typing at full speed leaves to the clock)
        QVERIFY(roma->toolTipAt(a.center())
                    .startsWith(QStringLiteral("「A」 出題 3回・まちがい 1回（おした数の25%）")));
        QVERIFY2(confusionText(f, InputMode::Alphanumeric).contains(QStringLiteral("「A」→「S」 1回")),
                 qPrintable(confusionText(f, InputMode::Alphanumeric)));
        QVERIFY(confusionText(f, InputMode::Kana).contains(QStringLiteral("まだありません")));
        f.RecordTabs->setCurrentWidget(f.DrillsSheet);
        snapshot(f, QStringLiteral("record_last_drills"));
        f.RecordTabs->setCurrentWidget(f.WeakSheet);
        snapshot(f, QStringLiteral("record_three_drills"));
        f.CloseBtn->click();
    });
    typeKey(*form, Qt::Key_F2, QString());
    QCOMPARE(hook.opened, 1);
    QVERIFY(ui(*form).MainPanel->hasFocus());
    QVERIFY(form->session().waitingForStart());

    // What the window showed is what stays on disk after the program is gone.
    form.reset();
    RecordStore store(dir.recordPath());
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    QCOMPARE(store.drillCount(), 3);
}

void TestRecordWindow::kanaKeysAsTheLearnerSawThem() {
    TempProgramDir dir;
    auto form = openAt(dir, 0, InputMode::Kana);
    playDrill(*form, 50, {{0, QChar('e')}, {15, QChar('a')}});  // い for あ, ち for た
    form->recorder().flush();
    RecordStore store(dir.recordPath());
    QVERIFY(store.open(RecordStore::Access::ReadOnly));
    const QList<DrillRow> drills = store.drills();
    QCOMPARE(drills.size(), 1);
    QCOMPARE(drills[0].mode, InputMode::Kana);
    QCOMPARE(drills[0].seconds, 50);
    QCOMPARE(drills[0].misses, 2);
    QVERIFY(drills[0].ranked);
    const QList<Confusion> top = store.confusions(InputMode::Kana);
    QCOMPARE(top.size(), 2);
    QStringList pairs;
    for (const Confusion& c : top)
        pairs << c.key + c.pressed;
    pairs.sort();
    QCOMPARE(pairs, (QStringList{QStringLiteral("あい"), QStringLiteral("たち")}));
    QCOMPARE(store.keyStats(InputMode::Kana).size(), 45);
}

// を is Shift+0 on a JIS keyboard; Shift on the ね key types 、. Pressed where を is
// asked, the record and the record window name the 、 the learner typed.
void TestRecordWindow::shiftedKanaKeyRecordedAsItsKana() {
    TempProgramDir dir;
    writeWordFile(dir, InputMode::Kana, QStringLiteral("をを"));
    auto form = openAt(dir, 2, InputMode::Kana);
    space(*form);
    QCOMPARE(lineText(*form), QStringLiteral("をを"));
    typeShifted(*form, QChar(u','));
    QCOMPARE(ui(*form).MissLabel->text(), QStringLiteral("1"));
    form->session().missMarkTick();
    form->session().missMarkTick();
    for (int n = 0; n < 200 && !ui(*form).EndTimer->isActive(); ++n)
        typeExpected(*form);
    QVERIFY(ui(*form).EndTimer->isActive());
    tickEndTimer(*form, 12);
    form->recorder().flush();

    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open(RecordStore::Access::ReadOnly));
        const QList<Confusion> top = store.confusions(InputMode::Kana);
        QCOMPARE(top.size(), 1);
        QCOMPARE(top[0].key + top[0].pressed, QStringLiteral("を、"));
    }
    RecordWindowHook hook([&](RecordDialog& f) {
        f.setPeriod(RecordDialog::All);
        QVERIFY2(confusionText(f, InputMode::Kana).contains(QStringLiteral("「を」→「、」 1回")),
                 qPrintable(confusionText(f, InputMode::Kana)));
        f.CloseBtn->click();
    });
    typeKey(*form, Qt::Key_F2, QString());
    QCOMPARE(hook.opened, 1);
}

void TestRecordWindow::emptyRecordSaysWhatToDo() {
    TempProgramDir dir;
    RecordDialog f(dir.recordPath());
    f.show();
    QCOMPARE(f.Pages->currentWidget(), f.EmptyLabel);
    QVERIFY(f.EmptyLabel->isVisible());
    QCOMPARE(f.EmptyLabel->text(), QStringLiteral("まだ記録がありません。練習をはじめましょう。"));
    QVERIFY(!f.ExportBtn->isEnabled());
    snapshot(f, QStringLiteral("record_empty"));

    // A record that cannot be read says so, in the same place.
    QVERIFY(QDir().mkpath(QFileInfo(dir.recordPath()).absolutePath()));
    QFile bad(dir.recordPath());
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(2048, 'x'));
    bad.close();
    RecordDialog broken(dir.recordPath());
    QVERIFY2(broken.EmptyLabel->text().contains(QStringLiteral("壊れています")),
             qPrintable(broken.EmptyLabel->text()));
    QVERIFY(broken.EmptyLabel->text().contains(QStringLiteral("練習はこのまま続けられます")));
}

void TestRecordWindow::unwritableRecordIsToldOnceAndDrillsGoOn() {
    RecordingBoxes boxes;
    TempProgramDir dir;
    QVERIFY(QDir().mkpath(dir.recordPath()));  // a folder where the file belongs
    auto form = openAt(dir, 0, InputMode::Alphanumeric);
    playDrill(*form, 45);
    QTRY_COMPARE(boxes.boxes.size(), 1);
    playDrill(*form, 44);
    form->recorder().flush();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Information);
    QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("を開けません")), qPrintable(boxes.boxes[0].text));
    QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("練習はこのまま続けられます")));
    // The best times are kept as always.
    QCOMPARE(ui(*form).RankLabel[1]->text(), FormatRankTime(44));
    QCOMPARE(ui(*form).RankLabel[2]->text(), FormatRankTime(45));
}

void TestRecordWindow::informationDialogOpensTheRecord() {
    TempProgramDir dir;
    auto form = showForm();
    playDrill(*form, 33);
    QTRY_COMPARE(form->recorder().pending(), 0);  // the learner reaches for 情報 a moment later
    // Nothing there would start a drill: no にがて練習 on offer.
    RecordWindowHook record([](RecordDialog& f) {
        f.RecordTabs->setCurrentWidget(f.DrillsSheet);
        QCOMPARE(f.DrillTable->rowCount(), 1);
        QVERIFY(f.NigateBtn->isHidden());
        QVERIFY(f.NigateKanaBtn->isHidden());
    });
    InfoDialog::modalHookForTesting() = [](InfoDialog& d) {
        QCOMPARE(d.KirokuBtn->geometry(), QRect(16, 287, 75, 27));
        QVERIFY(d.KirokuBtn->isVisible());
        QVERIFY(!d.KirokuBtn->autoDefault());
        snapshot(d, QStringLiteral("setdlg_kiroku"));
        d.Pages->setCurrentWidget(d.InstructionsTab);
        snapshot(d, QStringLiteral("setdlg_kiroku_memo"));
        d.KirokuBtn->click();
        QVERIFY(d.isVisible());  // back in the information dialog
    };
    ui(*form).HelpBtn->click();
    InfoDialog::modalHookForTesting() = nullptr;
    QCOMPARE(record.opened, 1);
}

void TestRecordWindow::periodsAndExport() {
    RecordingBoxes boxes;
    TempProgramDir dir;
    const QDateTime now(QDate(2024, 6, 30), QTime(18, 0));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        for (const DrillResult& d : recordfixture::history(now.addDays(-1), 60, 240))
            QVERIFY(store.add(d));
        // Today: one drill with た missed for ち three times.
        QVERIFY(store.add(recordfixture::singleKeyDrill(now.addSecs(-60), InputMode::Kana, 41,
                                                        {{"た", "ち"}, {"た", "ち"}, {"た", "ち"}}, 1)));
    }
    RecordDialog f(dir.recordPath(), nullptr, now);
    f.show();
    QCOMPARE(f.PeriodBox->currentIndex(), int(RecordDialog::Week));
    QCOMPARE(f.KindBox->count(), 2);
    QCOMPARE(drillLines(f).size(), 2);
    // The table is read when its tab is first shown.
    QCOMPARE(f.DrillTable->rowCount(), 0);
    f.RecordTabs->setCurrentWidget(f.DrillsSheet);
    QCOMPARE(f.DrillTable->rowCount(), RecordDialog::TableRows);
    f.RecordTabs->setCurrentWidget(f.ProgressSheet);
    snapshot(f, QStringLiteral("record_progress"));
    f.RecordTabs->setCurrentWidget(f.WeakSheet);
    snapshot(f, QStringLiteral("record_weak_keys"));
    f.RecordTabs->setCurrentWidget(f.DrillsSheet);
    snapshot(f, QStringLiteral("record_drills"));

    f.PeriodBox->setCurrentIndex(RecordDialog::Today);
    QCOMPARE(confusionText(f, InputMode::Kana), QStringLiteral("よくある押しまちがい\n1. 「た」→「ち」 3回"));
    QCOMPARE(confusionText(f, InputMode::Alphanumeric),
             QStringLiteral("よくある押しまちがい\n（まだありません）"));
    QVERIFY(!f.Keyboards[0]->colourOf(QStringLiteral("A")).isValid());
    QCOMPARE(f.Keyboards[1]->colourOf(QStringLiteral("た")), missRateColour(0.75));

    const QString csv = dir.dataHome() + QStringLiteral("/for-teacher.csv");
    RecordDialog::saveFileHookForTesting() = [&] { return csv; };
    f.ExportBtn->click();
    RecordDialog::saveFileHookForTesting() = [] { return QString(); };  // Cancel writes nothing
    f.ExportBtn->click();
    RecordDialog::saveFileHookForTesting() = nullptr;
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("\r\n"), 1 + 241);
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral("きろくを保存しました。\n") + QDir::toNativeSeparators(csv)});
}

// Made smaller or larger by hand, the window's pages follow: the chart takes the room,
// the keyboards are drawn smaller where the sheet is short, and no control is cut.
void TestRecordWindow::windowFollowsItsSize() {
    TempProgramDir dir;
    const QDateTime now(QDate(2024, 6, 30), QTime(18, 0));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        for (const DrillResult& d : recordfixture::history(now.addDays(-1), 60, 240))
            QVERIFY(store.add(d));
    }
    RecordDialog f(dir.recordPath(), nullptr, now);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.size(), QSize(690, 560));  // on a screen with room for it, as it always opened
    everythingInView(f);
    QCOMPARE(f.Keyboards[0]->size(), QSize(436, 165));
    QVERIFY(!f.WeakScroll->verticalScrollBar()->isVisible());
    const qreal plotWidth = f.ProgressChart->chart()->plotArea().width();

    f.resize(560, 420);
    QTRY_COMPARE(f.size(), QSize(560, 420));
    everythingInView(f);
    QVERIFY2(f.Keyboards[0]->width() < 436, "the keyboards drawn smaller");
    snapshot(f, QStringLiteral("record_small_weak_keys"));
    // A key is still found where it is drawn.
    f.setPeriod(RecordDialog::All);
    const QRect y = keyRectsFor(InputMode::Alphanumeric, QStringLiteral("Y")).value(0);
    const QPoint onY = (QPointF(y.center()) * f.Keyboards[0]->scale()).toPoint();
    QTest::mouseClick(f.Keyboards[0], Qt::LeftButton, {}, onY);
    QCOMPARE(f.practiceRequest().keys, QStringList{QStringLiteral("Y")});

    RecordDialog again(dir.recordPath(), nullptr, now);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    again.resize(1000, 720);
    QTRY_COMPARE(again.size(), QSize(1000, 720));
    everythingInView(again);
    QCOMPARE(again.Keyboards[0]->size(), QSize(436, 165));  // never blown up
    again.RecordTabs->setCurrentWidget(again.ProgressSheet);
    QVERIFY(again.ProgressChart->chart()->plotArea().width() > plotWidth + 250);
    again.resize(200, 150);
    QTRY_COMPARE(again.size(), QSize(480, 360));  // the smallest it is made on a screen that has room
    everythingInView(again);
}

void TestRecordWindow::windowFitsTheScreen_data() {
    QTest::addColumn<QSize>("screen");  // in the screen's own pixels
    QTest::addColumn<int>("scale");
    QTest::newRow("1920 x 1080 at 2x") << QSize(1920, 1080) << 2;
    QTest::newRow("1366 x 768 at 2x") << QSize(1366, 768) << 2;
    QTest::newRow("1280 x 720 at 1x") << QSize(1280, 720) << 1;
}

// On a screen of a given size and scale the window stays on it, frame and all, with its
// buttons and every page in view. The screen is chosen at a program's start, so the
// case runs again in a process of its own on a screen made so.
void TestRecordWindow::windowFitsTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(int, scale);
    if (!qEnvironmentVariableIsSet("PICORAM_TEST_SCREEN")) {
        QTemporaryDir config;
        QFile json(config.filePath(QStringLiteral("screen.json")));
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(
            QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                .arg(screen.width())
                .arg(screen.height())
                .toUtf8());
        json.close();
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + json.fileName());
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        env.insert(QStringLiteral("PICORAM_TEST_SCREEN"), QStringLiteral("1"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("windowFitsTheScreen:") + QString::fromUtf8(QTest::currentDataTag())});
        QVERIFY(run.waitForFinished(60000));
        const QByteArray out = run.readAll();
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("Totals: 3 passed, 0 failed"), out.constData());
        return;
    }
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), screen / scale);
    TempProgramDir dir;
    const QDateTime now(QDate(2024, 6, 30), QTime(18, 0));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        for (const DrillResult& d : recordfixture::history(now.addDays(-1), 60, 240))
            QVERIFY(store.add(d));
    }
    RecordDialog f(dir.recordPath(), nullptr, now);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QRect room = f.screen()->availableGeometry();
    QVERIFY2(room.contains(f.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                              .arg(f.frameGeometry().x())
                                                              .arg(f.frameGeometry().y())
                                                              .arg(f.frameGeometry().width())
                                                              .arg(f.frameGeometry().height())
                                                              .arg(room.width())
                                                              .arg(room.height())));
    if (room.width() >= 700 && room.height() >= 580) QCOMPARE(f.size(), QSize(690, 560));
    everythingInView(f);
    f.RecordTabs->setCurrentWidget(f.ProgressSheet);
    snapshot(f, QStringLiteral("record_screen_%1x%2_%3x_progress")
                    .arg(screen.width())
                    .arg(screen.height())
                    .arg(scale));
    f.RecordTabs->setCurrentWidget(f.WeakSheet);
    f.WeakScroll->ensureWidgetVisible(f.PeriodBox);
    snapshot(
        f,
        QStringLiteral("record_screen_%1x%2_%3x_weak").arg(screen.width()).arg(screen.height()).arg(scale));
}

void TestRecordWindow::everyDrillItsOwnPoint_data() {
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<int>("apart");  // seconds between drills
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");  // what each label on the time axis reads, as a pattern
    const int day = 24 * 3600;
    const QDateTime summer(QDate(2024, 6, 30), QTime(20, 10, 5));
    const QDateTime newYearsEve(QDate(2024, 12, 31), QTime(20, 10, 5));
    const QString clock = QStringLiteral("\\d{1,2}:\\d\\d");
    const QString date = QStringLiteral("\\d{1,2}/\\d{1,2}");
    const QString dated = QStringLiteral("20\\d\\d/") + date;
    QTest::newRow("40 s apart") << summer << 40 << "H:mm"
                                << "6月30日（日）の時刻" << clock;
    QTest::newRow("an hour apart") << summer << 3600 << "H:mm"
                                   << "6月30日（日）の時刻" << clock;
    QTest::newRow("late evening to past midnight") << summer << 5 * 3600 << "M/d H:mm"
                                                   << "日時（2024年）" << date + " " + clock;
    QTest::newRow("a day apart") << summer << day << "M/d"
                                 << "日付（2024年）" << date;
    QTest::newRow("ten days apart") << summer << 10 * day << "M/d"
                                    << "日付（2024年）" << date;
    QTest::newRow("over new year") << summer << 120 * day << "yyyy/M/d"
                                   << "日付（2024年〜2025年）" << dated;
    QTest::newRow("31 December to past midnight") << newYearsEve << 5 * 3600 << "yyyy/M/d<br>H:mm"
                                                  << "日時（2024年〜2025年）" << dated + "\\n" + clock;
    QTest::newRow("a week over new year") << newYearsEve.addDays(-3) << 3 * day << "yyyy/M/d"
                                          << "日付（2024年〜2025年）" << dated;
    QTest::newRow("three years") << summer << 500 * day << "yyyy/M/d"
                                 << "日付（2024年〜2027年）" << dated;
}

// Three drills played close together or far apart: three points a learner tells apart,
// on an axis whose labels say the date, with the year where the drills are of more than one.
void TestRecordWindow::everyDrillItsOwnPoint() {
    QFETCH(QDateTime, first);
    QFETCH(int, apart);
    QFETCH(QString, format);
    QFETCH(QString, title);
    QFETCH(QString, label);
    TempProgramDir dir;
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        for (int i = 0; i < 3; ++i)
            QVERIFY(store.add(
                recordfixture::singleKeyDrill(first.addSecs(i * apart), InputMode::Alphanumeric, 50 - i)));
    }
    RecordDialog f(dir.recordPath(), nullptr, first.addSecs(2 * apart + 60));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QChart* chart = f.ProgressChart->chart();
    const QList<QLineSeries*> lines = drillLines(f);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]->count(), 3);
    QVERIFY(!lines[0]->lightMarker().isNull());
    const auto* axis = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(axis);
    QCOMPARE(axis->format(), format);
    QCOMPARE(axis->titleText(), title);
    const QStringList labels = timeLabels(chart);
    QVERIFY(labels.size() >= 3);
    const QRegularExpression whole(QRegularExpression::anchoredPattern(label));
    QSet<QString> years;
    for (const QString& text : labels) {
        QVERIFY2(whole.match(text).hasMatch(), qPrintable(labels.join(QStringLiteral(" | "))));
        years << text.left(4);
    }
    // Labels with the year name more than one, so that no date is read in the wrong year.
    if (format.startsWith(QLatin1Char('y'))) QVERIFY2(years.size() >= 2, qPrintable(labels.join(" | ")));

    // Apart on the screen, and off the edges so that no marker is cut.
    const QRectF inside = chart->plotArea().adjusted(5, 5, -5, -5);
    QList<QPointF> onScreen;
    for (const QPointF& p : lines[0]->points())
        onScreen << chart->mapToPosition(p, lines[0]);
    for (int i = 0; i < onScreen.size(); ++i) {
        QVERIFY2(inside.contains(onScreen[i]), qPrintable(QStringLiteral("point %1 at the edge").arg(i)));
        if (i > 0)
            QVERIFY2(onScreen[i].x() - onScreen[i - 1].x() >= 40,
                     qPrintable(QStringLiteral("%1 px apart").arg(onScreen[i].x() - onScreen[i - 1].x())));
    }
    if (apart == 40) snapshot(f, QStringLiteral("record_same_minute"));
    if (format.startsWith(QLatin1Char('y')))
        snapshot(f,
                 QStringLiteral("record_years_%1").arg(QString(QTest::currentDataTag()).replace(' ', '_')));

    // The mouse on the middle drill names its day, time and seconds (where the drill lies
    // on the screen: the offscreen screen is smaller than the window at 2x).
    const QPoint middle = f.ProgressChart->mapFromScene(chart->mapToScene(onScreen[1]));
    if (!f.screen()->geometry().contains(f.ProgressChart->viewport()->mapToGlobal(middle))) return;
    QTest::mouseMove(f.ProgressChart->viewport(), middle + QPoint(0, 40));
    QTest::mouseMove(f.ProgressChart->viewport(), middle);
    const QDateTime when = first.addSecs(apart);
    const QString expected = QStringLiteral("%1月%2日").arg(when.date().month()).arg(when.date().day());
    QTRY_VERIFY2(QToolTip::text().startsWith(expected), qPrintable(QToolTip::text()));
    QVERIFY(QToolTip::text().endsWith(when.toString(QStringLiteral(" H:mm　49秒"))));
}

// The drill nearest the mouse is told while the mouse stays near it, and ringed on the
// chart; the readout goes when the mouse moves away or leaves the chart.
void TestRecordWindow::mouseNearADrillReadsIt() {
    TempProgramDir dir;
    const QDateTime afternoon(QDate(2024, 6, 30), QTime(14, 0));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        for (const auto& [minutes, mode, seconds] :
             {std::tuple(0, InputMode::Alphanumeric, 50), std::tuple(2, InputMode::Kana, 54),
              std::tuple(120, InputMode::Alphanumeric, 40), std::tuple(122, InputMode::Kana, 46)})
            QVERIFY(store.add(recordfixture::singleKeyDrill(afternoon.addSecs(60 * minutes), mode, seconds)));
    }
    RecordDialog f(dir.recordPath(), nullptr, afternoon.addSecs(4 * 3600));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QChart* chart = f.ProgressChart->chart();
    const QList<QLineSeries*> lines = drillLines(f);
    QCOMPARE(lines.size(), 2);
    const auto onView = [&](QLineSeries* line, int i) {
        return f.ProgressChart->mapFromScene(chart->mapToScene(chart->mapToPosition(line->at(i), line)));
    };
    const auto ring = [&]() -> QRectF {
        QList<QGraphicsItem*> items = chart->childItems();
        while (!items.isEmpty()) {
            QGraphicsItem* item = items.takeFirst();
            items << item->childItems();
            if (item->isVisible() && qgraphicsitem_cast<QGraphicsEllipseItem*>(item))
                return f.ProgressChart->mapFromScene(item->sceneBoundingRect()).boundingRect();
        }
        return {};
    };
    QWidget* view = f.ProgressChart->viewport();
    const QPoint abcFirst = onView(lines[0], 0);
    const QPoint kanaFirst = onView(lines[1], 0);
    QVERIFY2((kanaFirst - abcFirst).manhattanLength() > 14, "the two drills a few pixels apart");

    // Seven pixels above the first drill, off its marker and its line: that
    // drill, not the kana one beside it.
    QTest::mouseMove(view, abcFirst + QPoint(1, -7));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("6月30日（日） 14:00　50秒"));
    QVERIFY(ring().contains(abcFirst));
    QTest::qWait(1500);  // past the moment a still mouse asks for a tip
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("6月30日（日） 14:00　50秒"));

    QTest::mouseMove(view, kanaFirst + QPoint(4, 3));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("6月30日（日） 14:02　54秒"));
    QVERIFY(ring().contains(kanaFirst));
    snapshot(f, QStringLiteral("record_readout"));

    // Away from every drill, though near enough to see them: nothing to read.
    const QPoint between = (onView(lines[0], 0) + onView(lines[0], 1)) / 2 + QPoint(0, 30);
    QTest::mouseMove(view, between);
    QTRY_VERIFY(!QToolTip::isVisible());
    QVERIFY(ring().isNull());

    QTest::mouseMove(view, onView(lines[1], 1) + QPoint(-5, 0));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("6月30日（日） 16:02　46秒"));
    QTest::mouseMove(f.KindBox);
    QTRY_VERIFY(!QToolTip::isVisible());
    QVERIFY(ring().isNull());
}

void TestRecordWindow::chartOfEachKindReads_data() {
    QTest::addColumn<int>("drills");
    QTest::addColumn<QStringList>("kinds");   // the chooser's entries; the last is shown first
    QTest::addColumn<QStringList>("legend");  // of the kind shown first
    QTest::addColumn<QString>("axisTitle");   // of the kind shown first
    QTest::addColumn<bool>("markers");        // each drill drawn as a marker
    const QString day = QStringLiteral("12月16日（月）の時刻");
    QTest::addRow("one drill") << 1 << QStringList{"ド素人"} << QStringList{"英数で入力"} << day << true;
    QTest::addRow("every kind in one afternoon") << 8 << QStringList{"ド素人", "初段", "師範", "名人"}
                                                 << QStringList{"英数で入力", "カナで入力"} << day << true;
    QTest::addRow("a week, 60 drills") << 60 << QStringList{"ド素人", "初段"}
                                       << QStringList{"英数で入力", "カナで入力"} << "日付（2024年）" << true;
    QTest::addRow("a year, 10,000 drills")
        << 10000 << QStringList{"ド素人", "初段"}
        << QStringList{"英数で入力（日ごとのベスト）", "カナで入力（日ごとのベスト）"} << "日付（2024年）"
        << false;
}

// Each kind of drill its own chart, picked from a list: full legend texts, modes told
// apart, the target named on its line, the drills spread over an axis that says the date.
void TestRecordWindow::chartOfEachKindReads() {
    QFETCH(int, drills);
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, legend);
    QFETCH(QString, axisTitle);
    QFETCH(bool, markers);
    const QMap<QString, int> targets{{"ド素人", 60}, {"初段", 80}, {"師範", 80}, {"名人", 150}};
    TempProgramDir dir;
    const QDateTime afternoon(QDate(2024, 12, 16), QTime(14, 5));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        // Few drills: one of each kind, five minutes apart, alphanumeric then kana.
        const QList<DrillResult> record =
            drills > 8 ? recordfixture::history(afternoon, drills > 1000 ? 365 : 7, drills)
                       : QList<DrillResult>{};
        for (const DrillResult& d : record)
            QVERIFY(store.add(d));
        for (int i = 0; i < drills && drills <= 8; ++i)
            QVERIFY(store.add(recordfixture::singleKeyDrill(afternoon.addSecs(i * 300),
                                                            i % 2 ? InputMode::Kana : InputMode::Alphanumeric,
                                                            40 + 7 * i, {}, i / 2)));
    }
    RecordDialog f(dir.recordPath(), nullptr, afternoon.addSecs(3600));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QStringList entries;
    for (int i = 0; i < f.KindBox->count(); ++i)
        entries << f.KindBox->itemText(i);
    QCOMPARE(entries, kinds);
    QCOMPARE(f.KindBox->currentText(), kinds.last());  // the newest drill's

    for (int k = kinds.size() - 1; k >= 0; --k) {
        const QString kind = kinds[k];
        if (k < kinds.size() - 1) QTest::keyClick(f.KindBox, Qt::Key_Up);
        QCOMPARE(f.KindBox->currentText(), kind);
        QChart* chart = f.ProgressChart->chart();
        const QList<QLineSeries*> lines = drillLines(f);
        QVERIFY(!lines.isEmpty());
        if (k == kinds.size() - 1) {
            QCOMPARE(legendTexts(chart), legend);
            QCOMPARE(qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0))->titleText(),
                     axisTitle);
        }
        // Every legend entry in full, one per mode of the kind, the target not among them.
        QStringList names;
        for (QLineSeries* line : lines)
            names << line->name();
        QCOMPARE(legendTexts(chart), names);
        QVERIFY(names.size() == 1 || names.size() == 2);
        // Modes told apart by colour, and by marker where the drills are drawn one by one.
        for (int a = 0; a < lines.size(); ++a)
            for (int b = a + 1; b < lines.size(); ++b) {
                QVERIFY(lines[a]->color() != lines[b]->color());
                QCOMPARE(!lines[a]->lightMarker().isNull(), markers);
                QVERIFY(!markers || lines[a]->lightMarker() != lines[b]->lightMarker());
            }

        // The target named on its line, inside the plot, clear of the legend.
        QVERIFY(f.TargetLabel);
        QCOMPARE(f.TargetLabel->text(), QStringLiteral("目標 %1秒").arg(targets.value(kind)));
        QVERIFY(f.TargetLabel->isVisible());
        const QRectF plot = chart->mapRectToScene(chart->plotArea());
        const QRectF label = f.TargetLabel->sceneBoundingRect();
        QVERIFY2(plot.contains(label),
                 qPrintable(QStringLiteral("label at %1,%2").arg(label.x()).arg(label.y())));
        QVERIFY(!label.intersects(chart->legend()->sceneBoundingRect()));
        const qreal lineY =
            chart->mapToScene(chart->mapToPosition(QPointF(0, targets.value(kind)), lines[0])).y();
        QVERIFY2(std::min(std::abs(label.bottom() - lineY), std::abs(label.top() - lineY)) <= 8,
                 qPrintable(QStringLiteral("label %1 px from its line").arg(label.center().y() - lineY)));

        // Every drill inside the plot, and together they use most of its width.
        qreal leftmost = plot.right();
        qreal rightmost = plot.left();
        for (QLineSeries* line : lines)
            for (const QPointF& p : line->points()) {
                const QPointF at = chart->mapToScene(chart->mapToPosition(p, line));
                QVERIFY2(plot.contains(at), qPrintable(line->name()));
                leftmost = std::min(leftmost, at.x());
                rightmost = std::max(rightmost, at.x());
            }
        if (lines.size() > 1 || lines[0]->count() > 1) QVERIFY(rightmost - leftmost > plot.width() / 2);

        // Days' bests drawn as bare lines: the mouse a little off a line reads the day
        // under it, and keeps reading it.
        if (!markers) {
            QLineSeries* line = lines[0];
            const QPointF day = line->at(line->count() / 2);
            const QPoint on =
                f.ProgressChart->mapFromScene(chart->mapToScene(chart->mapToPosition(day, line)));
            QTest::mouseMove(f.ProgressChart->viewport(), on + QPoint(0, 5));
            const QRegularExpression best(QStringLiteral("^\\d+月\\d+日（.）のベスト　\\d+秒$"));
            QTRY_VERIFY2(best.match(QToolTip::text()).hasMatch(), qPrintable(QToolTip::text()));
            QTest::qWait(1200);
            QVERIFY2(QToolTip::isVisible() && best.match(QToolTip::text()).hasMatch(),
                     qPrintable(QToolTip::text()));
            QTest::mouseMove(f.KindBox);
            QTRY_VERIFY(!QToolTip::isVisible());
        }
        snapshot(f, QStringLiteral("record_chart_%1_%2").arg(drills).arg(k));
    }
}

// Every drill played once, the last in the catalogue first: the charts come in the order
// of the levels, each level's romaji chart after it, the にがて charts and the sentence
// charts last, each with its drills and its target.
void TestRecordWindow::everyChartInItsPlace() {
    TempProgramDir dir;
    const QDateTime start(QDate(2024, 6, 30), QTime(9, 0));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        const std::span<const DrillEntry> entries = drillEntries();
        QCOMPARE(entries.size(), 25u);
        for (qsizetype i = 0; i < qsizetype(entries.size()); ++i) {
            const DrillEntry& e = entries[entries.size() - 1 - std::size_t(i)];
            DrillResult d = recordfixture::singleKeyDrill(start.addSecs(60 * i), e.mode, 50 + int(i), {},
                                                          qMax(0, e.level));
            d.drill = e.id;
            d.weak = e.weak;
            QVERIFY(store.add(d));
        }
        DrillResult newest =
            recordfixture::singleKeyDrill(start.addSecs(3600), InputMode::Romaji, 100, {}, 2);
        newest.drill = QStringLiteral("WordRomaji30");
        QVERIFY(store.add(newest));
    }
    struct Chart {
        QString name;
        QStringList legend;
        int target;  // 0: none
    };
    const QStringList both{"英数で入力", "カナで入力"};
    const QStringList romaji{"ローマ字で入力"};
    QList<Chart> charts{
        {"ド素人", both, 60},
        {"ド素人（ローマ字）", romaji, 110},
        {"初段", both, 80},
        {"初段（ローマ字）", romaji, 180},
        {"師範", both, 80},
        {"師範（ローマ字）", romaji, 120},
        {"名人", both, 150},
        {"名人（ローマ字）", romaji, 220},
        {"にがて練習（英数）", {"英数で入力"}, 0},
        {"にがて練習（カナ）", {"カナで入力"}, 0},
        {"にがて練習（ローマ字）", romaji, 0},
    };
    for (const QString& mode : {QStringLiteral("カナ"), QStringLiteral("ローマ字")})
        for (const char* length : {"5文", "10文", "1分", "3分", "5分"})
            charts.append({QStringLiteral("文章練習 %1（%2）").arg(QString::fromUtf8(length), mode),
                           {mode + QStringLiteral("で入力")},
                           0});
    RecordDialog f(dir.recordPath(), nullptr, start.addSecs(7200));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.KindBox->count(), charts.size());
    QCOMPARE(f.KindBox->currentText(), QStringLiteral("師範（ローマ字）"));  // the newest drill's
    for (int k = 0; k < charts.size(); ++k) {
        f.KindBox->setCurrentIndex(k);
        QCOMPARE(f.KindBox->currentText(), charts[k].name);
        QStringList names;
        for (QLineSeries* line : drillLines(f))
            names << line->name();
        QCOMPARE(names, charts[k].legend);
        QCOMPARE(f.TargetLabel ? f.TargetLabel->text() : QString(),
                 charts[k].target ? QStringLiteral("目標 %1秒").arg(charts[k].target) : QString());
    }
    f.RecordTabs->setCurrentWidget(f.DrillsSheet);
    QCOMPARE(f.DrillTable->item(0, 1)->text(), QStringLiteral("師範"));
    QCOMPARE(f.DrillTable->item(0, 2)->text(), QStringLiteral("ローマ字"));
    QCOMPARE(f.DrillTable->item(1, 1)->text(), QStringLiteral("ド素人"));
    QCOMPARE(f.DrillTable->rowCount(), 26);
    QCOMPARE(f.DrillTable->item(15, 1)->text(), QStringLiteral("にがて練習"));  // WeakRomaji, the first
    QCOMPARE(f.DrillTable->item(15, 2)->text(), QStringLiteral("ローマ字"));
}

// A learner's year and more of every mode and にがて練習, as the program writes it: no
// drill left out of its chart, however many of it (a day's best each, or one by one), and
// from a level's chart its other chart one press away.
void TestRecordWindow::everyKindOfALongRecord() {
    TempProgramDir dir;
    const QDateTime first(QDate(2024, 3, 1), QTime(19, 0));
    struct Kind {
        int level;
        InputMode mode;
        bool weak;
        int drills;
    };
    const QList<Kind> kinds{
        {0, InputMode::Alphanumeric, false, 700}, {0, InputMode::Kana, false, 600},
        {0, InputMode::Romaji, false, 450},       {1, InputMode::Alphanumeric, false, 300},
        {1, InputMode::Kana, false, 150},         {0, InputMode::Alphanumeric, true, 40},
        {0, InputMode::Kana, true, 30},           {0, InputMode::Romaji, true, 20}};
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        // Spread over 400 days, the kinds taking turns as a learner's days would.
        QList<std::pair<qint64, DrillResult>> drills;
        for (const Kind& k : kinds)
            for (int i = 0; i < k.drills; ++i) {
                const qint64 at = qint64(i) * 400 * 86400 / k.drills + 60 * k.level + 7 * int(k.mode);
                DrillResult d = recordfixture::singleKeyDrill(
                    first.addSecs(at), k.mode, 90 + 8 * int(k.mode) - 40 * i / k.drills, {}, k.level);
                d.weak = k.weak;
                drills << std::pair(at, d);
            }
        std::sort(drills.begin(), drills.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [at, d] : drills)
            QVERIFY(store.add(d));
    }
    RecordDialog f(dir.recordPath(), nullptr, first.addDays(401));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QStringList charts;
    for (int i = 0; i < f.KindBox->count(); ++i)
        charts << f.KindBox->itemText(i);
    QCOMPARE(charts, (QStringList{"ド素人", "ド素人（ローマ字）", "初段", "にがて練習（英数）",
                                  "にがて練習（カナ）", "にがて練習（ローマ字）"}));
    const QMap<QString, QStringList> legends{
        {"ド素人", {"英数で入力（日ごとのベスト）", "カナで入力（日ごとのベスト）"}},
        {"ド素人（ローマ字）", {"ローマ字で入力（日ごとのベスト）"}},
        {"初段", {"英数で入力", "カナで入力"}},
        {"にがて練習（英数）", {"英数で入力"}},
        {"にがて練習（カナ）", {"カナで入力"}},
        {"にがて練習（ローマ字）", {"ローマ字で入力"}},
    };
    const QMap<QString, int> oneByOne{{"初段英数で入力", 300},
                                      {"初段カナで入力", 150},
                                      {"にがて練習（英数）英数で入力", 40},
                                      {"にがて練習（カナ）カナで入力", 30},
                                      {"にがて練習（ローマ字）ローマ字で入力", 20}};
    for (const QString& chart : charts) {
        f.KindBox->setCurrentIndex(f.KindBox->findText(chart));
        QChart* c = f.ProgressChart->chart();
        QCOMPARE(legendTexts(c), legends.value(chart));
        const QRectF plot = c->plotArea();
        for (QLineSeries* line : drillLines(f)) {
            // Each day's best: one point for each day played of the 400.
            const int expected = oneByOne.value(chart + line->name(), -1);
            if (expected > 0)
                QCOMPARE(line->count(), expected);
            else
                QVERIFY2(line->count() > 350 && line->count() <= 401,
                         qPrintable(QString::number(line->count())));
            for (const QPointF& p : line->points())
                QVERIFY2(plot.adjusted(-1, -1, 1, 1).contains(c->mapToPosition(p, line)), qPrintable(chart));
        }
    }

    // The level's chart says where its romaji drills are, and takes the learner there.
    f.KindBox->setCurrentIndex(0);
    QCOMPARE(f.OtherChartBtn->text(), QStringLiteral("ローマ字で入力のグラフへ"));
    QTRY_VERIFY(f.OtherChartBtn->width() >= f.OtherChartBtn->sizeHint().width());  // the whole text
    QVERIFY(wholly(f.OtherChartBtn));
    snapshot(f, QStringLiteral("record_long_level"));
    QTest::mouseClick(f.OtherChartBtn, Qt::LeftButton);
    QCOMPARE(f.KindBox->currentText(), QStringLiteral("ド素人（ローマ字）"));
    QCOMPARE(legendTexts(f.ProgressChart->chart()), QStringList{"ローマ字で入力（日ごとのベスト）"});
    QCOMPARE(f.OtherChartBtn->text(), QStringLiteral("英数・カナで入力のグラフへ"));
    QTest::mouseClick(f.OtherChartBtn, Qt::LeftButton);
    QCOMPARE(f.KindBox->currentText(), QStringLiteral("ド素人"));
    // A level played in one chart's modes only, and にがて練習, have no other chart to offer.
    for (const char* alone : {"初段", "にがて練習（カナ）"}) {
        f.KindBox->setCurrentIndex(f.KindBox->findText(alone));
        QVERIFY(f.OtherChartBtn->isHidden());
    }
}

// Romaji drills: a kind of their own on the chart against their own target, their keys
// on the letter keyboard when ローマ字 is chosen, their slips, and their mode in the table.
// A drill of sentences brings the column of characters a minute; the other drills leave
// it empty.
void TestRecordWindow::charactersAMinuteOnceCounted() {
    TempProgramDir dir;
    const QDateTime now(QDate(2024, 6, 30), QTime(18, 0));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        QVERIFY(
            store.add(recordfixture::singleKeyDrill(now.addSecs(-600), InputMode::Kana, 41, {{"た", "ち"}})));
        DrillResult sentences = recordfixture::singleKeyDrill(now.addSecs(-60), InputMode::Kana, 90);
        sentences.drill = QStringLiteral("SentenceKana");
        sentences.elapsedMs = 90500;
        sentences.characters = 61;
        QVERIFY(store.add(sentences));
    }
    RecordDialog f(dir.recordPath(), nullptr, now);
    f.show();
    f.RecordTabs->setCurrentWidget(f.DrillsSheet);
    QVERIFY(!f.DrillTable->isColumnHidden(8));
    QCOMPARE(f.DrillTable->horizontalHeaderItem(8)->text(), QStringLiteral("文字/分"));
    QCOMPARE(f.DrillTable->item(0, 8)->text(), QStringLiteral("40"));  // 61 in 90.5 seconds
    QCOMPARE(f.DrillTable->item(1, 8)->text(), QString());
    QCOMPARE(f.DrillTable->item(1, 7)->text(), QStringLiteral("97%"));

    // Its chart offers characters a minute, against the school targets.
    f.RecordTabs->setCurrentWidget(f.ProgressSheet);
    f.KindBox->setCurrentIndex(f.KindBox->findData(QStringLiteral("SentenceKana")));
    const int at = f.MeasureBox->findData(RecordDialog::CharactersMeasure);
    QVERIFY(at >= 0);
    f.MeasureBox->setCurrentIndex(at);
    QStringList names;
    for (QAbstractSeries* s : f.ProgressChart->chart()->series())
        names << s->name();
    QCOMPARE(names, (QStringList{"カナで入力", "小学校の目標 40文字/分", "中学校の目標 60文字/分"}));
    auto* line = static_cast<QLineSeries*>(f.ProgressChart->chart()->series().value(0));
    QCOMPARE(line->count(), 1);
    QVERIFY(qAbs(line->at(0).y() - 61 * 60 / 90.5) < 1e-9);
    snapshot(f, QStringLiteral("record_characters_a_minute"));
    // A chart of drills that count none goes back to the time.
    f.KindBox->setCurrentIndex(0);
    QCOMPARE(f.MeasureBox->findData(RecordDialog::CharactersMeasure), -1);
    QCOMPARE(f.MeasureBox->currentText(), QStringLiteral("タイム"));
}

// The chart shows keys a second or accuracy in place of the time, each drill of the kind
// a line, read under the mouse in its own words; characters a minute with the school
// targets where a drill counted them.
void TestRecordWindow::measuresOverTime() {
    TempProgramDir dir;
    const QDateTime afternoon(QDate(2024, 6, 30), QTime(14, 0));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        // 46 keys in 50, 40 and 23 seconds; 45 kana keys with two misses in 30; a romaji
        // drill on a chart of its own, whose button shares the row.
        QVERIFY(store.add(recordfixture::singleKeyDrill(afternoon.addSecs(-600), InputMode::Romaji, 90)));
        QVERIFY(
            store.add(recordfixture::singleKeyDrill(afternoon, InputMode::Alphanumeric, 50, {{"A", "S"}})));
        QVERIFY(store.add(recordfixture::singleKeyDrill(afternoon.addSecs(600), InputMode::Kana, 30,
                                                        {{"た", "ち"}, {"た", "ち"}})));
        QVERIFY(
            store.add(recordfixture::singleKeyDrill(afternoon.addSecs(7200), InputMode::Alphanumeric, 40)));
        QVERIFY(
            store.add(recordfixture::singleKeyDrill(afternoon.addSecs(7500), InputMode::Alphanumeric, 23)));
    }
    RecordDialog f(dir.recordPath(), nullptr, afternoon.addSecs(4 * 3600));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.MeasureBox->currentText(), QStringLiteral("タイム"));
    QCOMPARE(f.MeasureBox->count(), 3);  // no drill counted characters
    // Beside the chooser and the other chart's button, whole also in the smallest window.
    f.resize(f.minimumSize());
    QTRY_COMPARE(f.width(), 480);
    QVERIFY(f.OtherChartBtn->isVisible());
    for (const int kind : {1, 0}) {  // the romaji chart's longer names, then back
        f.KindBox->setCurrentIndex(kind);
        QTRY_VERIFY(f.OtherChartBtn->geometry().right() < f.MeasureBox->geometry().left());
        QVERIFY(f.ProgressSheet->rect().contains(f.MeasureBox->geometry()));
        QVERIFY(f.MeasureBox->width() >= f.MeasureBox->sizeHint().width());
        QTRY_VERIFY(f.OtherChartBtn->width() >= f.OtherChartBtn->sizeHint().width());
        snapshot(f, QStringLiteral("record_measure_smallest_%1").arg(kind));
    }
    f.resize(690, 560);
    const auto values = [&](int line) {
        QStringList out;
        for (const QPointF& p : drillLines(f).value(line)->points())
            out << QString::number(p.y(), 'f', 2);
        return out;
    };
    QCOMPARE(values(0), (QStringList{"50.00", "40.00", "23.00"}));

    f.MeasureBox->setCurrentIndex(1);
    QCOMPARE(drillLines(f).size(), 2);
    QCOMPARE(drillLines(f)[0]->name(), QStringLiteral("英数で入力"));
    QCOMPARE(values(0), (QStringList{"0.92", "1.15", "2.00"}));
    QCOMPARE(values(1), (QStringList{"1.50"}));
    auto* y = static_cast<QValueAxis*>(f.ProgressChart->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(y->titleText().startsWith(QStringLiteral("打鍵/秒")));
    QVERIFY(y->max() >= 2.0 && y->min() == 0);
    QChart* chart = f.ProgressChart->chart();
    QLineSeries* abc = drillLines(f)[0];
    const QPoint second =
        f.ProgressChart->mapFromScene(chart->mapToScene(chart->mapToPosition(abc->at(1), abc)));
    QTest::mouseMove(f.ProgressChart->viewport(), second + QPoint(1, -6));
    QTRY_VERIFY(QToolTip::isVisible());
    // 1.15 is told as 1.2, as the end of the drill told it.
    QCOMPARE(QToolTip::text(), QStringLiteral("6月30日（日） 16:00　1.2 打鍵/秒"));
    snapshot(f, QStringLiteral("record_keys_a_second"));

    f.MeasureBox->setCurrentIndex(2);
    // Rounded down as shown everywhere: 46 of 47 is 97%; 45 of 47 is 95%.
    QCOMPARE(values(0), (QStringList{"97.00", "100.00", "100.00"}));
    QCOMPARE(values(1), (QStringList{"95.00"}));
    y = static_cast<QValueAxis*>(f.ProgressChart->chart()->axes(Qt::Vertical).value(0));
    QCOMPARE(y->max(), 100.0);
    QVERIFY(y->min() <= 96 && y->min() >= 80);
    snapshot(f, QStringLiteral("record_accuracy"));
    // Another chart keeps the measure chosen.
    f.MeasureBox->setCurrentIndex(0);
    QCOMPARE(values(0), (QStringList{"50.00", "40.00", "23.00"}));
    QToolTip::hideText();
}

void TestRecordWindow::romajiAsAThirdMode() {
    TempProgramDir dir;
    const QDateTime now(QDate(2024, 6, 30), QTime(18, 0));
    {
        RecordStore store(dir.recordPath());
        QVERIFY(store.open());
        QVERIFY(store.add(
            recordfixture::singleKeyDrill(now.addSecs(-600), InputMode::Alphanumeric, 41, {{"A", "S"}}, 0)));
        QVERIFY(store.add(recordfixture::singleKeyDrill(now.addSecs(-60), InputMode::Romaji, 95,
                                                        {{"K", "L"}, {"K", "L"}}, 0)));
    }
    RecordDialog f(dir.recordPath(), nullptr, now);
    f.show();
    QCOMPARE(f.KindBox->count(), 2);
    QCOMPARE(f.KindBox->itemText(1), QStringLiteral("ド素人（ローマ字）"));
    QCOMPARE(f.KindBox->currentIndex(), 1);  // the newest drill's kind
    const QList<QLineSeries*> lines = drillLines(f);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]->name(), QStringLiteral("ローマ字で入力"));
    QVERIFY(f.TargetLabel);
    QCOMPARE(f.TargetLabel->text(), QStringLiteral("目標 %1秒").arg(targetSeconds(0, InputMode::Romaji)));

    f.RecordTabs->setCurrentWidget(f.WeakSheet);
    QCOMPARE(confusionText(f, InputMode::Alphanumeric),
             QStringLiteral("よくある押しまちがい\n1. 「A」→「S」 1回"));
    QCOMPARE(f.Keyboards[0]->colourOf(QStringLiteral("K")), missRateColour(0.0));
    f.LetterModeBox->setCurrentIndex(1);
    QCOMPARE(f.LetterModeBox->currentText(), QStringLiteral("ローマ字で入力"));
    QCOMPARE(confusionText(f, InputMode::Alphanumeric),
             QStringLiteral("よくある押しまちがい\n1. 「K」→「L」 2回"));
    QCOMPARE(f.Keyboards[0]->colourOf(QStringLiteral("K")), missRateColour(2.0 / 3.0));
    QCOMPARE(f.Keyboards[0]->colourOf(QStringLiteral("A")), missRateColour(0.0));
    f.RecordTabs->setCurrentWidget(f.DrillsSheet);
    QCOMPARE(f.DrillTable->item(0, 2)->text(), QStringLiteral("ローマ字"));
}

// ー is on the yen key and ろ on the ro key, though both type a backslash.
void TestRecordWindow::kanaOnTheirOwnKeys() {
    const QRect yen = Pictures::keyRect(QStringLiteral("¥"));
    const QRect ro = Pictures::keyRect(QStringLiteral("\\"));
    QCOMPARE(keyRectsFor(InputMode::Kana, QStringLiteral("ー")), QList<QRect>{yen});
    QCOMPARE(keyRectsFor(InputMode::Kana, QStringLiteral("ろ")), QList<QRect>{ro});
    QCOMPARE(keyRectsFor(InputMode::Kana, QStringLiteral("ロ")), QList<QRect>{ro});
    KeyboardHeat heat(InputMode::Kana);
    const KeyStat ro1{QStringLiteral("ろ"), 2, 2};
    const KeyStat bar{QStringLiteral("ー"), 4, 0};
    heat.setStats({ro1, bar});
    QCOMPARE(heat.colourOf(QStringLiteral("ろ")), missRateColour(0.5));
    QCOMPARE(heat.colourOf(QStringLiteral("ー")), missRateColour(0.0));
    QCOMPARE(heat.toolTipAt(yen.center()), QStringLiteral("「ー」 出題 4回・まちがい 0回（おした数の0%）"));
    QCOMPARE(heat.toolTipAt(ro.center()), QStringLiteral("「ろ」 出題 2回・まちがい 2回（おした数の50%）"));
}

// On a screen scaled by 2 the keyboard is painted with the screen's pixels, not blown up.
void TestRecordWindow::heatMapAtTheScreensRatio() {
    KeyboardHeat heat(InputMode::Alphanumeric);
    QImage seen(heat.size() * 2, QImage::Format_ARGB32_Premultiplied);
    seen.setDevicePixelRatio(2.0);
    seen.fill(Qt::transparent);
    heat.render(&seen);
    const QImage painted =
        Pictures::keyboardAbc(2.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(painted.size(), seen.size());
    QVERIFY(seen == painted);
}

QTEST_MAIN(TestRecordWindow)
#include "tst_record.moc"
