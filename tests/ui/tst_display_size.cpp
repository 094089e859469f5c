#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include "drill_keys.h"
#include "core/settings/platform.h"
#include "core/settings/program_settings.h"
#include "ui/info/info_dialog.h"
#include "ui/info/size_tab.h"
#include "ui/shell/display_size.h"

using namespace drill;

// The size of the windows. Qt takes its scale factor once per process, so each size is
// shown by a start of its own: this program again, through the real start's steps (the
// size read from the settings file before the application is made), on an offscreen
// screen of 1920 x 1080 beside one of 800 x 600.
namespace {
constexpr auto ChildOut = "SIZE_TEST_OUT";
constexpr auto ChildProgramDir = "SIZE_TEST_PROGRAM_DIR";

QString screensFile() { return QDir::temp().filePath(QStringLiteral("picoram-size-screens.json")); }

void writeScreens() {
    const QJsonArray screens{
        QJsonObject{
            {"name", "Big"}, {"x", 0}, {"y", 0}, {"width", 1920}, {"height", 1080}, {"logicalDpi", 96}},
        QJsonObject{
            {"name", "Small"}, {"x", 1920}, {"y", 0}, {"width", 800}, {"height", 600}, {"logicalDpi", 96}},
    };
    QFile f(screensFile());
    if (f.open(QIODevice::WriteOnly)) f.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
}

// Controls whose text is wider or taller than their room, by object name.
QStringList cutOff(const QWidget& top) {
    QStringList cut;
    for (const QWidget* w : top.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&top) || w->objectName().isEmpty()) continue;
        QSize need, room;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap()) continue;
            // The ink of the text against the room inside the frame: a label's line
            // height may reach past it, as the window was laid out.
            need = QSize(label->fontMetrics().horizontalAdvance(label->text()),
                         label->fontMetrics().tightBoundingRect(label->text()).height());
            room = label->contentsRect().size();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue;
            need = QSize(button->fontMetrics().horizontalAdvance(button->text()),
                         button->fontMetrics().tightBoundingRect(button->text()).height());
            room = button->size();
        } else {
            continue;
        }
        if (need.width() > room.width() || need.height() > room.height()) cut << w->objectName();
    }
    cut.sort();
    return cut;
}

// One start: the practice window and the information dialog as this size shows them.
int runChild(int argc, char** argv) {
    Platform::setProgramFilePathForTesting(qEnvironmentVariable(ChildProgramDir) +
                                           QStringLiteral("/picoram"));
    const int size = DisplaySize::applyBeforeApplication();
    QApplication app(argc, argv);
    DisplaySize::restoreEnvironment();
    const QString out = qEnvironmentVariable(ChildOut);
    QJsonObject report{{"size", size},
                       {"inUse", DisplaySize::inUse()},
                       {"scaleAfter", QString::fromLocal8Bit(qgetenv("QT_SCALE_FACTOR"))},
                       {"startSize", qEnvironmentVariableIsSet("PICORAM_START_SIZE")}};
    {
        PracticeWindow form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) return 2;
        const QImage shot = form.grab().toImage();
        shot.save(out + QStringLiteral("-practice.png"));
        const QPixmap keyboard = ui(form).MainImage->pixmap();
        const QPixmap hand = ui(form).HandHidariImage->pixmap();
        report.insert("dpr", form.devicePixelRatioF());
        report.insert("window", QJsonArray{form.width(), form.height()});
        report.insert("pos", QJsonArray{form.x(), form.y()});
        report.insert("shot", QJsonArray{shot.width(), shot.height()});
        report.insert("keyboard",
                      QJsonArray{keyboard.width(), keyboard.height(), keyboard.devicePixelRatio()});
        report.insert("hand", QJsonArray{hand.width(), hand.height(), hand.devicePixelRatio()});
        report.insert("font", form.font().pixelSize());
        report.insert("lineFont", QFontInfo(ui(form).WL[1]->font()).pixelSize());
        report.insert("cut", QJsonArray::fromStringList(cutOff(form)));

        InfoDialog dialog(&form);
        dialog.setContent(infoContentFrom(form.session().settings()));
        dialog.Pages->setCurrentWidget(dialog.AboutTab);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return 2;
        dialog.grab().save(out + QStringLiteral("-info.png"));
        dialog.Pages->setCurrentWidget(dialog.ViewTab);
        dialog.grab().save(out + QStringLiteral("-size-tab.png"));
        report.insert("dialog", QJsonArray{dialog.width(), dialog.height()});
        report.insert("icon", dialog.ProgramIcon->pixmap().devicePixelRatio());
        QStringList offered;
        for (QRadioButton* choice : dialog.ViewTab->SizeChoices)
            if (choice->isEnabled()) offered << choice->text();
        report.insert("offered", QJsonArray::fromStringList(offered));
        report.insert("dialogCut", QJsonArray::fromStringList(cutOff(dialog)));
    }
    QFile f(out + QStringLiteral(".json"));
    return f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(report).toJson()) > 0 ? 0 : 1;
}

struct Start {
    QJsonObject report;
    QImage practice;
    QImage info;
};

// This program started with the settings file `ini` and the environment entries given.
Start startWith(const QByteArray& ini, const QStringList& environment = {}) {
    TempProgramDir dir;
    if (!ini.isEmpty()) dir.writeSettings(ini);
    const QString out = dir.workDir() + QStringLiteral("/start");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildOut), out);
    env.insert(QString::fromLatin1(ChildProgramDir), dir.programDir());
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    for (const QString& entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    Start start;
    if (!child.waitForFinished(60000) || child.exitCode() != 0) return start;
    QFile f(out + QStringLiteral(".json"));
    if (f.open(QIODevice::ReadOnly)) start.report = QJsonDocument::fromJson(f.readAll()).object();
    start.practice.load(out + QStringLiteral("-practice.png"));
    start.info.load(out + QStringLiteral("-info.png"));
    if (const QByteArray shots = qgetenv("PICORAM_SNAPSHOT_DIR"); !shots.isEmpty()) {
        const QString stem =
            QString::fromLocal8Bit(shots) + QStringLiteral("/size-%1").arg(start.report["size"].toInt());
        start.practice.save(stem + QStringLiteral("-practice.png"));
        start.info.save(stem + QStringLiteral("-info.png"));
        QFile::copy(out + QStringLiteral("-size-tab.png"), stem + QStringLiteral("-size-tab.png"));
    }
    return start;
}

// The settings file holds these lines, whatever its line ends.
bool hasLines(const TempProgramDir& dir, const QByteArray& lines) {
    return dir.settings().replace("\r\n", "\n").contains(lines);
}

QSize pair(const QJsonValue& v) { return QSize(v[0].toInt(), v[1].toInt()); }

QByteArray sizeIni(int percent) {
    return QByteArrayLiteral("[Display]\r\nSize=") + QByteArray::number(percent) + "\r\n";
}

// The share of pixels that differ by more than a little in any channel.
double differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 off = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            off += qAbs(qRed(p[col]) - qRed(q[col])) > 8 || qAbs(qGreen(p[col]) - qGreen(q[col])) > 8 ||
                   qAbs(qBlue(p[col]) - qBlue(q[col])) > 8;
    }
    return double(off) / (double(x.width()) * x.height());
}

// A window of this process moved onto the small screen.
void toSmallScreen(QWidget& w) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QStringLiteral("Small")) {
            w.windowHandle()->setScreen(s);
            w.move(s->geometry().topLeft() + QPoint(10, 10));
        }
}
}  // namespace

class TestDisplaySize : public QObject {
    Q_OBJECT
private slots:
    void sizesThatFit_data();
    void sizesThatFit();
    void stepsAndStoredSizes();
    void sizeTable_data();
    void sizeTable();
    void twiceTheSizeIsTheScaleFactorOfTwo();
    void userFactorMultiplied();
    void placeAfterRestartKeptOnScreen();
    void ctrlPlusWhileIdleKeepsTheSizeAndRestarts_data();
    void ctrlPlusWhileIdleKeepsTheSizeAndRestarts();
    void sizeKeysDuringADrillCountForNothing();
    void restartClosesTheWindowWithItsSettingsWritten();
    void sizeTabOffersWhatFits();
    void largerSizeOfferedOnce();

private:
    std::function<void(QWidget&, int)>& hook() { return DisplaySize::restartHookForTesting(); }
};

void TestDisplaySize::sizesThatFit_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QList<int>>("fit");
    // The window with a title bar of 28 pixels: 575 x 442 at 100 %.
    QTest::addRow("1920x1040") << QSize(1920, 1040) << QList<int>{100, 125, 150, 200};
    QTest::addRow("just 200") << QSize(1150, 828 + 28) << QList<int>{100, 125, 150, 200};
    QTest::addRow("a pixel short of 200") << QSize(1150, 828 + 27) << QList<int>{100, 125, 150};
    QTest::addRow("1366x728") << QSize(1366, 728) << QList<int>{100, 125, 150};
    QTest::addRow("1024x740") << QSize(1024, 740) << QList<int>{100, 125, 150};
    QTest::addRow("800x600") << QSize(800, 600) << QList<int>{100, 125};
    // 100 % is the window's own size: offered even where it does not fit.
    QTest::addRow("640x400") << QSize(640, 400) << QList<int>{100};
}

void TestDisplaySize::sizesThatFit() {
    QFETCH(QSize, available);
    QFETCH(QList<int>, fit);
    QCOMPARE(DisplaySize::fitting(QSize(575, 442), available), fit);
}

void TestDisplaySize::stepsAndStoredSizes() {
    const QList<int> all{100, 125, 150, 200};
    const struct {
        int current, direction;
        QList<int> offered;
        int next;
    } steps[] = {
        {100, 1, all, 125},
        {150, 1, all, 200},
        {200, 1, all, 200},
        {125, -1, all, 100},
        {100, -1, all, 100},
        {150, 0, all, 150},
        {100, 1, {100}, 100},
        {200, -1, {100, 125}, 125},  // a kept size the screen has no room for goes
                                     // down to what fits
        {200, 1, {100, 125}, 200},
    };
    for (const auto& s : steps)
        QCOMPARE(DisplaySize::step(s.current, s.direction, s.offered), s.next);

    TempProgramDir dir;
    const struct {
        QByteArray ini;
        int size;
    } stored[] = {
        {"", 100},                       // no file yet
        {"[Level]\r\nMode=2\r\n", 100},  // a file of an older program
        {"[Display]\r\nSize=125\r\n", 125},
        {"[Display]\r\nSize=200\r\n", 200},
        {"[Display]\r\nSize=130\r\n", 100},
        {"[Display]\r\nSize=0\r\n", 100},
        {"[Display]\r\nSize=-150\r\n", 100},
        {"[Display]\r\nSize=big\r\n", 100},
    };
    for (const auto& s : stored) {
        dir.writeSettings(s.ini);
        ProgramSettings settings;
        QCOMPARE(DisplaySize::fromStored(settings.map().displaySize()), s.size);
    }
}

void TestDisplaySize::sizeTable_data() {
    QTest::addColumn<int>("percent");
    for (int percent : DisplaySize::Choices)
        QTest::addRow("%d %%", percent) << percent;
}

void TestDisplaySize::sizeTable() {
    QFETCH(int, percent);
    const qreal dpr = percent / 100.0;
    const Start start = startWith(sizeIni(percent));
    const QJsonObject& r = start.report;
    QVERIFY2(!r.isEmpty(), "the start failed");
    QCOMPARE(r["size"].toInt(), percent);
    QCOMPARE(r["dpr"].toDouble(), dpr);
    QCOMPARE(r["scaleAfter"].toString(), QString());  // the environment as the user had it
    QVERIFY(!r["startSize"].toBool());
    // The same window in its own pixels, drawn with the screen's.
    QCOMPARE(pair(r["window"]), QSize(575, 414));
    QCOMPARE(pair(r["shot"]), QSize(qRound(575 * dpr), qRound(414 * dpr)));
    QCOMPARE(start.practice.size(), pair(r["shot"]));
    QCOMPARE(pair(r["dialog"]), QSize(315, 323));
    QCOMPARE(start.info.size(), QSize(qRound(315 * dpr), qRound(323 * dpr)));
    // Pictures painted with as many pixels as the screen has, never a 1x one enlarged.
    QCOMPARE(pair(r["keyboard"]), QSize(qCeil(436 * dpr), qCeil(165 * dpr)));
    QCOMPARE(r["keyboard"][2].toDouble(), dpr);
    QCOMPARE(pair(r["hand"]), QSize(qCeil(88 * dpr), qCeil(72 * dpr)));
    QCOMPARE(r["icon"].toDouble(), dpr);
    // Fonts keep their size in the window's pixels: they grow with it.
    QCOMPARE(r["font"].toInt(), 12);
    QCOMPARE(r["lineFont"].toInt(), 31);
    // Every text has the room it has at 100 % (the question line's slots are one character
    // wide, and some characters' ink reaches past them as it always has).
    static QJsonArray cutAt100, dialogCutAt100;
    if (percent == 100) {
        cutAt100 = r["cut"].toArray();
        dialogCutAt100 = r["dialogCut"].toArray();
        QVERIFY2(cutAt100.size() <= 4, qPrintable(QJsonDocument(cutAt100).toJson()));
        QCOMPARE(dialogCutAt100, QJsonArray());
    }
    QCOMPARE(r["cut"].toArray(), cutAt100);
    QCOMPARE(r["dialogCut"].toArray(), dialogCutAt100);
    // The big screen has room for every size.
    QCOMPARE(r["offered"].toArray().size(), 4);
}

void TestDisplaySize::twiceTheSizeIsTheScaleFactorOfTwo() {
    const Start chosen = startWith(sizeIni(200));
    const Start scaled = startWith({}, {QStringLiteral("QT_SCALE_FACTOR=2")});
    QVERIFY(!chosen.practice.isNull() && !scaled.practice.isNull());
    QCOMPARE(scaled.report["dpr"].toDouble(), 2.0);
    QCOMPARE(scaled.report["scaleAfter"].toString(), QStringLiteral("2"));
    QCOMPARE(chosen.practice.size(), scaled.practice.size());
    QCOMPARE(differing(chosen.practice, scaled.practice), 0.0);
    QCOMPARE(chosen.info.size(), scaled.info.size());
    QCOMPARE(differing(chosen.info, scaled.info), 0.0);
}

void TestDisplaySize::userFactorMultiplied() {
    // The user's own factor stays theirs: 1.5 of theirs and 125 % of ours.
    const Start start = startWith(sizeIni(125), {QStringLiteral("QT_SCALE_FACTOR=1.5")});
    QCOMPARE(start.report["dpr"].toDouble(), 1.875);
    QCOMPARE(start.report["scaleAfter"].toString(), QStringLiteral("1.5"));
    // A start the one before asked for takes that size, kept or not.
    const Start given = startWith(sizeIni(200), {QStringLiteral("PICORAM_START_SIZE=150")});
    QCOMPARE(given.report["size"].toInt(), 150);
    QCOMPARE(given.report["dpr"].toDouble(), 1.5);
    QVERIFY(!given.report["startSize"].toBool());  // not handed on to what it starts
}

void TestDisplaySize::placeAfterRestartKeptOnScreen() {
    // The offscreen windows have a frame of 2 screen pixels all round: 579 x 418 at 100 %,
    // 577 x 416 of the window's pixels at 150 % and 200 %.
    const int w = 579, h = 418, w2 = 577, h2 = 416;
    const struct {
        int percent;
        const char* place;
        QPoint pos;
    } places[] = {
        {100, "", {(1920 - w) / 2, (1080 - h) / 2}},  // a first start: centred
        {200, "", {(960 - w2) / 2, (540 - h2) / 2}},
        {100, "0.5000,0.5000,Big", {(1920 - w) / 2, (1080 - h) / 2}},
        {200, "0.3000,0.4000,Big", {288 - w2 / 2, 216 - h2 / 2}},  // its centre where it was
        // grown past the screen's corner: pushed back onto it
        {200, "0.1000,0.9000,Big", {0, 540 - h2}},
        // on the other screen (at 1920, 533 x 400 at 150 %), wider than it: kept on it from top
        // to bottom only
        {150, "0.2500,0.5000,Small", {1920 + 133 - w2 / 2, (400 - h2) / 2}},
    };
    for (const auto& p : places) {
        QStringList env;
        if (*p.place) env << QStringLiteral("PICORAM_START_PLACE=") + QLatin1String(p.place);
        const Start start = startWith(sizeIni(p.percent), env);
        const QSize pos = pair(start.report["pos"]);
        // A half pixel of the screen's rounds either way at 200 %.
        QVERIFY2(qAbs(pos.width() - p.pos.x()) <= 1 && qAbs(pos.height() - p.pos.y()) <= 1,
                 qPrintable(QStringLiteral("%1 %2: %3,%4")
                                .arg(p.percent)
                                .arg(QLatin1String(p.place))
                                .arg(pos.width())
                                .arg(pos.height())));
    }
}

void TestDisplaySize::ctrlPlusWhileIdleKeepsTheSizeAndRestarts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("size");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, keypad = Qt::KeypadModifier;
    // On a JIS keyboard + is Shift and ;, and = is Shift and -.
    QTest::addRow("Ctrl+Shift+; (+)") << int(Qt::Key_Plus) << "+" << (ctrl | shift) << 125;
    QTest::addRow("Ctrl+;") << int(Qt::Key_Semicolon) << ";" << ctrl << 125;
    QTest::addRow("Ctrl+= (Shift+-)") << int(Qt::Key_Equal) << "=" << (ctrl | shift) << 125;
    QTest::addRow("Ctrl+keypad +") << int(Qt::Key_Plus) << "+" << (ctrl | keypad) << 125;
    QTest::addRow("Ctrl+- at 100 %%") << int(Qt::Key_Minus) << "-" << ctrl << 0;
    QTest::addRow("Ctrl+keypad - at 100 %%") << int(Qt::Key_Minus) << "-" << (ctrl | keypad) << 0;
    QTest::addRow("+ without Ctrl") << int(Qt::Key_Plus) << "+" << shift << 0;
    QTest::addRow("Ctrl+Alt+;") << int(Qt::Key_Semicolon) << ";" << (ctrl | int(Qt::AltModifier)) << 0;
}

void TestDisplaySize::ctrlPlusWhileIdleKeepsTheSizeAndRestarts() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, mods);
    QFETCH(int, size);
    TempProgramDir dir;
    RecordingBoxes boxes;
    dir.writeSettings("[Level]\r\nMode=1\r\n");
    QList<int> asked;
    hook() = [&](QWidget&, int percent) { asked << percent; };
    auto form = showForm();
    typeKey(*form, key, text, Qt::KeyboardModifiers(mods));
    hook() = nullptr;
    QCOMPARE(asked, size ? QList<int>{size} : QList<int>{});
    QCOMPARE(hasLines(dir, "[Display]\nSize=" + QByteArray::number(size)), size != 0);
    QVERIFY(boxes.boxes.isEmpty());
}

void TestDisplaySize::sizeKeysDuringADrillCountForNothing() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    int asked = 0;
    hook() = [&](QWidget&, int) { ++asked; };
    auto form = openAt(dir, 1, InputMode::Alphanumeric);
    // Ctrl++ held: its repeats step no further than its press.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier,
                     QStringLiteral("+"), true);
    QApplication::sendEvent(ui(*form).MainPanel, &repeat);
    QCOMPARE(asked, 0);
    space(*form);
    QCOMPARE(form->session().state(), DrillSession::State::Running);
    const QString before = lineText(*form);
    typeKey(*form, Qt::Key_Plus, QStringLiteral("+"), Qt::ControlModifier | Qt::ShiftModifier);
    typeKey(*form, Qt::Key_Minus, QStringLiteral("-"), Qt::ControlModifier);
    hook() = nullptr;
    QCOMPARE(asked, 0);
    QCOMPARE(form->session().display().misses, 0);
    QCOMPARE(lineText(*form), before);
    QVERIFY(!hasLines(dir, "[Display]"));
    typeExpected(*form);  // the drill goes on
    QCOMPARE(form->session().display().answered, 1);
}

void TestDisplaySize::restartClosesTheWindowWithItsSettingsWritten() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    auto form = openAt(dir, 2, InputMode::Kana);
    const QByteArray before = dir.settings();
    form->move(100, 200);
    typeKey(*form, Qt::Key_Plus, QStringLiteral("+"), Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!form->isVisible());
    QCOMPARE(DisplaySize::restartAsked(), 125);
    // The level and mode written as 終わり writes them, the size beside them.
    const QByteArray ini = dir.settings();
    QVERIFY2(ini.startsWith(before), ini.constData());
    QVERIFY2(hasLines(dir, "[Display]\nSize=125\n"), ini.constData());
    // The next start takes the size and the window's centre, as a share of its screen.
    const QRect frame = form->frameGeometry();
    const QStringList env = DisplaySize::restartEnvironment();
    QCOMPARE(env.value(0), QStringLiteral("PICORAM_START_SIZE=125"));
    const QStringList place = env.value(1).section(QLatin1Char('='), 1).split(QLatin1Char(','));
    QCOMPARE(place.value(2), QStringLiteral("Big"));
    QCOMPARE(qRound(place.value(0).toDouble() * 1920), qRound(QRectF(frame).center().x()));
    QCOMPARE(qRound(place.value(1).toDouble() * 1080), qRound(QRectF(frame).center().y()));
    DisplaySize::askRestart(0);
}

void TestDisplaySize::sizeTabOffersWhatFits() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    QList<int> asked;
    hook() = [&](QWidget&, int percent) { asked << percent; };
    auto form = showForm();
    QWidget* openedOn = nullptr;
    const auto open = [&](const std::function<void(InfoDialog&)>& play) {
        bool seen = false;
        InfoDialog::modalHookForTesting() = [&](InfoDialog& d) {
            seen = true;
            openedOn = d.Pages->currentWidget() == d.ViewTab ? d.ViewTab : nullptr;
            d.Pages->setCurrentWidget(d.ViewTab);
            play(d);
        };
        form->openInfo();
        InfoDialog::modalHookForTesting() = nullptr;
        QVERIFY(seen);
    };
    open([](InfoDialog& d) {
        QCOMPARE(d.Pages->tabText(d.Pages->currentIndex()), QStringLiteral("表示"));
        for (QRadioButton* choice : d.ViewTab->SizeChoices)
            QVERIFY2(choice->isEnabled(), qPrintable(choice->text()));
        QVERIFY(d.ViewTab->SizeChoices[0]->isChecked());
        QVERIFY(!d.ViewTab->FitNote->isVisible());
        snapshot(d, QStringLiteral("size-tab"));
        d.ViewTab->SizeChoices[0]->click();  // the size in use: nothing to do
    });
    QCOMPARE(asked, QList<int>{});
    QVERIFY(hasLines(dir, "ActivePage=6\n"));  // and the dialog opens on it again
    open([](InfoDialog& d) {
        d.ViewTab->SizeChoices[3]->click();
        QVERIFY(!d.isVisible());  // chosen: the dialog goes
    });
    QVERIFY(openedOn);
    QCOMPARE(asked, QList<int>{200});
    QVERIFY(hasLines(dir, "[Display]\nSize=200\n"));

    // On the small screen only what fits there is offered, and Ctrl++ stops at it.
    dir.writeSettings({});
    asked.clear();
    toSmallScreen(*form);
    QCOMPARE(form->screen()->name(), QStringLiteral("Small"));
    QCOMPARE(form->offeredSizes(), (QList<int>{100, 125}));
    open([](InfoDialog& d) {
        QVERIFY(d.ViewTab->SizeChoices[1]->isEnabled());
        QVERIFY(!d.ViewTab->SizeChoices[2]->isEnabled());
        QVERIFY(!d.ViewTab->SizeChoices[3]->isEnabled());
        QVERIFY(d.ViewTab->FitNote->isVisible());
        snapshot(d, QStringLiteral("size-tab-small-screen"));
    });
    form->chooseSize(200);  // never what does not fit, by any way
    QCOMPARE(asked, QList<int>{});
    QVERIFY(!hasLines(dir, "[Display]"));
    hook() = nullptr;
}

void TestDisplaySize::largerSizeOfferedOnce() {
    TempProgramDir dir;
    RecordingBoxes boxes;
    QList<int> asked;
    hook() = [&](QWidget&, int percent) { asked << percent; };
    {
        auto form = showForm();
        form->offerLargerSize();  // いいえ
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Question);
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("画面の大きさ"));
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("２倍の大きさにしますか？")));
        QVERIFY(hasLines(dir, "[Display]\nOffered=1\n"));
        form->offerLargerSize();
        QCOMPARE(boxes.boxes.size(), 1);  // asked once
    }
    QCOMPARE(asked, QList<int>{});

    dir.writeSettings("[Level]\r\nMode=1\r\n");  // an older file: asked once more, はい
    boxes.answer = true;
    {
        auto form = showForm();
        form->offerLargerSize();
        QCOMPARE(boxes.boxes.size(), 2);
    }
    QCOMPARE(asked, QList<int>{200});
    QVERIFY(hasLines(dir, "Size=200"));

    // A screen without room for twice the size, or a size already chosen: nothing asked.
    dir.writeSettings({});
    {
        auto form = showForm();
        toSmallScreen(*form);
        form->offerLargerSize();
    }
    dir.writeSettings("[Display]\r\nSize=125\r\n");
    {
        auto form = showForm();
        form->offerLargerSize();
    }
    QCOMPARE(boxes.boxes.size(), 2);
    hook() = nullptr;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(ChildOut)) return runChild(argc, argv);
    writeScreens();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screensFile()));
    QApplication app(argc, argv);
    TestDisplaySize test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_display_size.moc"
