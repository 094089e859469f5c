#include "ui/record/record_dialog.h"

#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <limits>
#include <optional>
#include <span>

#include "core/course/lesson_verdict.h"
#include "core/keyboard/input_modes.h"
#include "core/plans/drill_catalogue.h"
#include "core/plans/level_table.h"
#include "core/progress/level_progress.h"
#include "ui/pictures/pictures.h"
#include "ui/record/keyboard_heat.h"
#include "ui/shell/fonts.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/modal_hook.h"

namespace {

// Every chart of the progress tab: its legend below, in the window's font.
std::unique_ptr<QChart> emptyChart() {
    auto chart = std::make_unique<QChart>();
    chart->setObjectName(QStringLiteral("Chart"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setFont(Fonts::pGothic(12));
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

enum class MarkerShape { Circle, Square, Triangle, Diamond };

// How the chart draws each mode: a colour and a marker shape that tell the modes apart
// also for a learner who does not see colours well. Another mode is one more row.
struct ModeLook {
    InputMode mode;
    QColor colour;
    MarkerShape shape;
};

const std::array<ModeLook, 3>& modeLooks() {
    static const std::array<ModeLook, 3> looks{{
        {InputMode::Alphanumeric, QColor(0, 114, 178), MarkerShape::Circle},
        {InputMode::Kana, QColor(213, 94, 0), MarkerShape::Square},
        {InputMode::Romaji, QColor(0, 158, 115), MarkerShape::Triangle},
    }};
    return looks;
}

const ModeLook& modeLook(InputMode mode) {
    for (const ModeLook& look : modeLooks())
        if (look.mode == mode) return look;
    return modeLooks()[0];
}

// The legend's order: the mode table's.
std::ptrdiff_t modeOrder(InputMode mode) {
    const std::span<const InputModeInfo> modes = inputModes();
    return &modeInfo(mode) - modes.data();
}

// What the chart shows at a time: one chart of the catalogue, each drill drawn on it a
// line against the target they share.
struct ChartKind {
    QString name;
    int targetSeconds = 0;  // 0: no target line
    qsizetype order = 0;    // the catalogue's: each level with its romaji chart after it, にがて last
};

// A family's line is named by its prefix, each of its drills by the prefix and a number.
const DrillFamily* familyOf(const QString& drill) {
    for (const DrillFamily& f : drillFamilies())
        if (f.prefix == drill) return &f;
    return drillFamilyOf(drill);
}

ChartKind chartOf(const QString& drill) {
    const std::span<const DrillEntry> entries = drillEntries();
    // The courses come first, as a learner meets them: before the levels.
    if (const DrillFamily* family = familyOf(drill)) {
        const std::span<const DrillFamily> families = drillFamilies();
        return {family->chart, 0, (family - families.data()) - qsizetype(families.size())};
    }
    const DrillEntry* entry = drillEntry(drill);
    // A drill this program does not know (a newer one's) is a chart of its own, after the others.
    if (!entry) return {drill, 0, qsizetype(entries.size())};
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [&](const DrillEntry& e) { return e.chart == entry->chart; });
    return {entry->chart, entry->targetSeconds, first - entries.begin()};
}

// Drawn large and scaled down by the chart, so that it stays sharp at any screen scale.
QImage markerImage(const ModeLook& look) {
    constexpr int Size = 64;
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A white rim keeps neighbouring markers apart.
    p.setPen(QPen(Qt::white, Size / 10.0));
    p.setBrush(look.colour);
    const QRectF box(Size * 0.08, Size * 0.08, Size * 0.84, Size * 0.84);
    switch (look.shape) {
        case MarkerShape::Circle: p.drawEllipse(box); break;
        case MarkerShape::Square: p.drawRect(box.adjusted(4, 4, -4, -4)); break;
        case MarkerShape::Triangle:
            p.drawPolygon(QPolygonF{{box.center().x(), box.top()}, box.bottomRight(), box.bottomLeft()});
            break;
        case MarkerShape::Diamond:
            p.drawPolygon(QPolygonF{{box.center().x(), box.top()},
                                    {box.right(), box.center().y()},
                                    {box.center().x(), box.bottom()},
                                    {box.left(), box.center().y()}});
            break;
    }
    return image;
}

constexpr int MaxDots = 400;  // drills of one kind drawn one by one

// The chart the button beside the chooser leads to.
constexpr char ChartProperty[] = "picoramChart";
// A drill line's mark of whether its points are days' bests; the target line has none.
constexpr char DailyProperty[] = "picoramDaily";
// A measure's line: what the readout tells of each of its points, in their order.
constexpr char ReadoutProperty[] = "picoramReadout";
// The window opens at this size where the screen has room for it, and no smaller than
// the other unless the screen itself is.
constexpr QSize OpeningSize(690, 560);
constexpr QSize SmallestSize(480, 360);
// The keyboards are drawn down to this scale before the sheet scrolls.
constexpr qreal SmallestKeyboard = 0.6;
constexpr int LegendApart = 12;  // the colour legend from the choices beside it

// How near the mouse must come to a drill to read it, in pixels: more than a marker's
// half, so that a hand that is not yet steady finds it.
constexpr qreal HoverReach = 8;

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The legend of the keyboard colours: a strip from no misses to half of the presses wrong.
QPixmap legendStrip() {
    QPixmap pm(160, 14);
    pm.fill(Qt::white);
    QPainter p(&pm);
    for (int x = 0; x < pm.width(); ++x) {
        p.setPen(missRateColour(0.5 * x / (pm.width() - 1)));
        p.drawLine(x, 0, x, pm.height() - 1);
    }
    p.setPen(Qt::gray);
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return pm;
}

// The time axis of the progress chart.
struct TimeAxisRange {
    qint64 left = 0;  // milliseconds since 1970
    qint64 right = 0;
    int ticks = 2;
    QString format;
    QString title;  // named for what the labels show, with the date or year they leave out
};

QString dayText(const QDate& day) {
    static const QString weekdays = QStringLiteral("月火水木金土日");
    return QStringLiteral("%1月%2日（%3）")
        .arg(day.month())
        .arg(day.day())
        .arg(weekdays[day.dayOfWeek() - 1]);
}

// 「（2024年）」, or 「（2024年〜2025年）」 over new year.
QString yearsText(qint64 left, qint64 right) {
    const int from = QDateTime::fromMSecsSinceEpoch(left).date().year();
    const int to = QDateTime::fromMSecsSinceEpoch(right).date().year();
    return from == to ? QStringLiteral("（%1年）").arg(from)
                      : QStringLiteral("（%1年〜%2年）").arg(from).arg(to);
}

// Labels carry the year where the axis reaches over a new year: 12/30 and 1/6 alone read
// as if January came first.
bool overNewYear(qint64 left, qint64 right) {
    return QDateTime::fromMSecsSinceEpoch(left).date().year() !=
           QDateTime::fromMSecsSinceEpoch(right).date().year();
}

QString dateFormat(qint64 left, qint64 right) {
    return overNewYear(left, right) ? QStringLiteral("yyyy/M/d") : QStringLiteral("M/d");
}

TimeAxisRange fitTimeAxis(qint64 first, qint64 last) {
    constexpr qint64 Minute = 60 * 1000;
    constexpr qint64 Day = 24 * 60 * Minute;
    constexpr qint64 MostSteps = 6;
    const auto floorTo = [](qint64 t, qint64 origin, qint64 step) {
        const qint64 n = t - origin;
        return origin + (n >= 0 ? n / step : -((-n + step - 1) / step)) * step;
    };
    // Ticks on round times counted from `origin`, `room` at least on either side.
    const auto fit = [&](qint64 origin, qint64 step, qint64 room) -> std::optional<TimeAxisRange> {
        const qint64 left = floorTo(first - room, origin, step);
        const qint64 right = -floorTo(-(last + room), -origin, step);
        const qint64 steps = (right - left) / step;
        if (steps > MostSteps) return std::nullopt;
        return TimeAxisRange{left, right, int(steps) + 1, {}, {}};
    };
    const QDate firstDay = QDateTime::fromMSecsSinceEpoch(first).date();
    // Within a day the labels are clock times from the local midnight...
    const qint64 midnight = QDateTime(firstDay, QTime(0, 0)).toMSecsSinceEpoch();
    for (const qint64 minutes : {1, 2, 5, 10, 15, 30, 60, 120, 180, 360}) {
        if (std::optional<TimeAxisRange> r = fit(midnight, minutes * Minute, minutes * Minute / 4)) {
            const QDate day = QDateTime::fromMSecsSinceEpoch(r->left).date();
            const bool oneDay = day == QDateTime::fromMSecsSinceEpoch(r->right).date();
            // With the year, the date and the time take two lines to fit between the ticks.
            r->format = oneDay                           ? QStringLiteral("H:mm")
                        : overNewYear(r->left, r->right) ? QStringLiteral("yyyy/M/d<br>H:mm")
                                                         : QStringLiteral("M/d H:mm");
            r->title = oneDay ? dayText(day) + QStringLiteral("の時刻")
                              : QStringLiteral("日時") + yearsText(r->left, r->right);
            return *r;
        }
    }
    // ...over a few weeks they are dates, at noon where each day's best is drawn (an hour
    // of summer time moves a tick, never its date), counted from the day before the first
    // so that a week's step leaves half a day of room, not a whole empty week...
    const qint64 noon = QDateTime(firstDay.addDays(-1), QTime(12, 0)).toMSecsSinceEpoch();
    for (const qint64 days : {1, 2, 3, 7}) {
        if (std::optional<TimeAxisRange> r = fit(noon, days * Day, Day / 2)) {
            r->format = dateFormat(r->left, r->right);
            r->title = QStringLiteral("日付") + yearsText(r->left, r->right);
            return *r;
        }
    }
    // ...and over longer the axis is the record itself, with a little room at both ends.
    const qint64 room = (last - first) / 50;
    return TimeAxisRange{first - room, last + room, 6, dateFormat(first - room, last + room),
                         QStringLiteral("日付") + yearsText(first - room, last + room)};
}

}  // namespace

RecordDialog::RecordDialog(const QString& recordPath, QWidget* parent, const QDateTime& now)
    : QDialog(parent), store_(std::make_unique<RecordStore>(recordPath)), now_(now) {
    setObjectName(QStringLiteral("RecordForm"));
    buildControls();
    load();
}

RecordDialog::~RecordDialog() = default;

QString RecordDialog::emptyText() { return QStringLiteral("まだ記録がありません。練習をはじめましょう。"); }

void RecordDialog::buildControls() {
    setWindowTitle(QStringLiteral("きろく"));
    setWindowIcon(Pictures::programIcon());
    setFont(Fonts::pGothic(12));
    resize(OpeningSize);
    setMinimumSize(SmallestSize);

    auto* outer = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    outer->addWidget(Pages, 1);

    EmptyLabel = makeLabel(Pages, QStringLiteral("EmptyLabel"), emptyText());
    EmptyLabel->setAlignment(Qt::AlignCenter);
    EmptyLabel->setWordWrap(true);
    EmptyLabel->setFont(Fonts::pGothic(18));
    Pages->addWidget(EmptyLabel);

    RecordTabs = new QTabWidget(Pages);
    RecordTabs->setObjectName(QStringLiteral("RecordTabs"));
    Pages->addWidget(RecordTabs);

    // ---- progress
    ProgressSheet = new QWidget;
    ProgressSheet->setObjectName(QStringLiteral("ProgressSheet"));
    auto* progressLayout = new QVBoxLayout(ProgressSheet);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(makeLabel(ProgressSheet, QStringLiteral("KindLabel"), QStringLiteral("練習：")));
    KindBox = new QComboBox(ProgressSheet);
    KindBox->setObjectName(QStringLiteral("KindBox"));
    kindRow->addWidget(KindBox);
    OtherChartBtn = new QPushButton(ProgressSheet);
    OtherChartBtn->setObjectName(QStringLiteral("OtherChartBtn"));
    OtherChartBtn->setAutoDefault(false);
    OtherChartBtn->hide();
    connect(OtherChartBtn, &QPushButton::clicked, this,
            [this] { KindBox->setCurrentIndex(KindBox->findData(OtherChartBtn->property(ChartProperty))); });
    kindRow->addWidget(OtherChartBtn);
    kindRow->addStretch(1);
    kindRow->addWidget(makeLabel(ProgressSheet, QStringLiteral("MeasureLabel"), QStringLiteral("見る：")));
    MeasureBox = new QComboBox(ProgressSheet);
    MeasureBox->setObjectName(QStringLiteral("MeasureBox"));
    MeasureBox->setAccessibleName(QStringLiteral("グラフに出すもの"));
    MeasureBox->addItem(QStringLiteral("タイム"), TimeMeasure);
    MeasureBox->addItem(QStringLiteral("打鍵/秒"), KeysMeasure);
    MeasureBox->addItem(QStringLiteral("正確率"), AccuracyMeasure);
    kindRow->addWidget(MeasureBox);
    progressLayout->addLayout(kindRow);
    ProgressChart = new QChartView(ProgressSheet);
    ProgressChart->setObjectName(QStringLiteral("ProgressChart"));
    ProgressChart->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    progressLayout->addWidget(ProgressChart);
    ProgressChart->viewport()->installEventFilter(this);
    RecordTabs->addTab(ProgressSheet, QStringLiteral("進みぐあい"));

    // ---- weak keys
    WeakSheet = new QWidget;
    WeakSheet->setObjectName(QStringLiteral("WeakSheet"));
    auto* weakPage = new QVBoxLayout(WeakSheet);
    weakPage->setContentsMargins(0, 0, 0, 0);
    auto* weakKeys = weakKeys_ = new QWidget(WeakSheet);
    weakKeys->setObjectName(QStringLiteral("WeakKeys"));
    weakPage->addWidget(weakKeys);
    auto* weak = weakGrid_ = new QGridLayout(weakKeys);
    auto* periodRow = periodRow_ = new QHBoxLayout;
    periodRow->addWidget(makeLabel(weakKeys, QStringLiteral("PeriodLabel"), QStringLiteral("期間：")));
    PeriodBox = new QComboBox(weakKeys);
    PeriodBox->setObjectName(QStringLiteral("PeriodBox"));
    PeriodBox->addItems({QStringLiteral("きょう"), QStringLiteral("この7日間"), QStringLiteral("すべて")});
    PeriodBox->setCurrentIndex(Week);  // the keys that go wrong now, not a year ago
    periodRow->addWidget(PeriodBox);
    periodRow->addSpacing(12);
    periodRow->addWidget(makeLabel(weakKeys, QStringLiteral("HeatLabel"), QStringLiteral("色：")));
    HeatBox = new QComboBox(weakKeys);
    HeatBox->setObjectName(QStringLiteral("HeatBox"));
    HeatBox->addItems({QStringLiteral("まちがい"), QStringLiteral("速さ")});
    periodRow->addWidget(HeatBox);
    auto* strip = makeLabel(weakKeys, QStringLiteral("LegendStrip"));
    strip->setPixmap(legendStrip());
    QLabel* low = makeLabel(weakKeys, QStringLiteral("LegendLow"), QStringLiteral("まちがいなし"));
    QLabel* high = makeLabel(weakKeys, QStringLiteral("LegendHigh"), QStringLiteral("半分以上まちがい"));
    // The colour legend, beside the choices, or under them where the sheet is narrow.
    legend_ = new QWidget(weakKeys);
    legend_->setObjectName(QStringLiteral("Legend"));
    auto* legendRow = new QHBoxLayout(legend_);
    legendRow->setContentsMargins(LegendApart, 0, 0, 0);
    legendRow->addWidget(low);
    legendRow->addWidget(strip);
    legendRow->addWidget(high);
    periodRow->addWidget(legend_);
    periodRow->addStretch(1);
    legendUnder_ = new QHBoxLayout;
    legendUnder_->addStretch(1);
    auto* top = new QVBoxLayout;
    top->addLayout(periodRow);
    top->addLayout(legendUnder_);
    connect(HeatBox, &QComboBox::currentIndexChanged, this, [this, low, high](int index) {
        const bool speed = index == 1;
        low->setText(speed ? QStringLiteral("いつもの速さ") : QStringLiteral("まちがいなし"));
        high->setText(speed ? QStringLiteral("2倍おそい") : QStringLiteral("半分以上まちがい"));
        for (KeyboardHeat* k : Keyboards)
            k->setMeasure(speed ? KeyboardHeat::Measure::Speed : KeyboardHeat::Measure::Misses);
        fitWeakSheet();
    });
    weak->addLayout(top, 0, 0, 1, 2);
    for (int m = 0; m < 2; ++m) {
        const InputMode mode = m == 0 ? InputMode::Alphanumeric : InputMode::Kana;
        if (m == 0) {
            LetterModeBox = new QComboBox(weakKeys);
            LetterModeBox->setObjectName(QStringLiteral("LetterModeBox"));
            for (const InputMode letters : {InputMode::Alphanumeric, InputMode::Romaji})
                LetterModeBox->addItem(modeInfo(letters).typedName(), int(letters));
            LetterModeBox->setFont(Fonts::pGothic(13, true));
            weak->addWidget(LetterModeBox, 1, 0, 1, 2, Qt::AlignLeft);
        } else {
            auto* caption = makeLabel(weakKeys, QStringLiteral("KanaCaption"), modeInfo(mode).typedName());
            caption->setFont(Fonts::pGothic(13, true));
            weak->addWidget(caption, 1 + 2 * m, 0, 1, 2);
        }
        Keyboards[std::size_t(m)] = new KeyboardHeat(mode, WeakSheet);
        weak->addWidget(Keyboards[std::size_t(m)], 2 + 2 * m, 0, Qt::AlignLeft | Qt::AlignTop);
        connect(Keyboards[std::size_t(m)], &KeyboardHeat::keyClicked, this,
                [this, m](const QString& key) { askPractice(keyboardMode(m), {key}); });
        auto* nigate = new QPushButton(QStringLiteral("にがて練習"), WeakSheet);
        nigate->setObjectName(m == 0 ? QStringLiteral("NigateBtn") : QStringLiteral("NigateKanaBtn"));
        nigate->setAutoDefault(false);
        connect(nigate, &QPushButton::clicked, this, [this, m] { askPractice(keyboardMode(m), {}); });
        (m == 0 ? NigateBtn : NigateKanaBtn) = nigate;
        weak->addWidget(nigate, 1 + 2 * m, 1, Qt::AlignRight);
        QLabel* c =
            makeLabel(weakKeys, m == 0 ? QStringLiteral("ConfusionRoma") : QStringLiteral("ConfusionKana"));
        c->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        c->setWordWrap(true);
        c->setMinimumWidth(170);
        ConfusionLabels[std::size_t(m)] = c;
        weak->addWidget(c, 2 + 2 * m, 1);
    }
    hoverHint_ = makeLabel(weakKeys, QStringLiteral("HoverHint"),
                           QStringLiteral("キーにマウスを置くと、出題とまちがいの回数と平均の時間が出ます。"
                                          "クリックすると、そのキーを練習します。"));
    weak->addWidget(hoverHint_, 5, 0, 1, 2);
    weak->setRowStretch(6, 1);
    weak->setColumnStretch(1, 1);  // the slips stay beside a keyboard drawn small
    RecordTabs->addTab(WeakSheet, QStringLiteral("苦手なキー"));
    connect(RecordTabs, &QTabWidget::currentChanged, this, [this] {
        if (RecordTabs->currentWidget() == WeakSheet) placeWeakKeys();
    });
    connect(PeriodBox, &QComboBox::currentIndexChanged, this, [this](int) { fillWeakKeys(); });
    connect(LetterModeBox, &QComboBox::currentIndexChanged, this, [this](int) { fillWeakKeys(); });

    // ---- last drills
    DrillsSheet = new QWidget;
    DrillsSheet->setObjectName(QStringLiteral("DrillsSheet"));
    auto* drillsLayout = new QVBoxLayout(DrillsSheet);
    DrillTable = new QTableWidget(0, 9, DrillsSheet);
    DrillTable->setObjectName(QStringLiteral("DrillTable"));
    DrillTable->setHorizontalHeaderLabels(
        {QStringLiteral("日時"), QStringLiteral("レベル"), QStringLiteral("入力"), QStringLiteral("タイム"),
         QStringLiteral("まちがい"), QStringLiteral("ランキング"), QStringLiteral("打鍵/秒"),
         QStringLiteral("正確率"), QStringLiteral("文字/分")});
    DrillTable->verticalHeader()->hide();
    DrillTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrillTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    DrillTable->horizontalHeader()->setStretchLastSection(true);
    drillsLayout->addWidget(DrillTable);
    RecordTabs->addTab(DrillsSheet, QStringLiteral("さいきんの練習"));

    auto* buttons = new QHBoxLayout;
    ExportBtn = new QPushButton(QStringLiteral("CSVで保存(&S)..."), this);
    ExportBtn->setObjectName(QStringLiteral("ExportBtn"));
    ExportBtn->setAutoDefault(false);
    CloseBtn = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setDefault(true);
    buttons->addWidget(ExportBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    outer->addLayout(buttons);
    connect(ExportBtn, &QPushButton::clicked, this, &RecordDialog::exportCsv);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void RecordDialog::load() {
    // No file yet is the ordinary first day, not a failure.
    const bool exists = QFileInfo::exists(store_->path());
    if (exists && !store_->open(RecordStore::Access::ReadOnly)) {
        EmptyLabel->setText(store_->errorText() + QStringLiteral("\n練習はこのまま続けられます。"));
        ExportBtn->setEnabled(false);
        return;
    }
    // The lines alone: a chart's points are read when it is first shown.
    const QList<ProgressLine> lines = exists ? store_->progressLines(MaxDots) : QList<ProgressLine>{};
    // A file that opens may still be broken inside: found as it is read, and told so,
    // never taken for an empty record.
    if (lines.isEmpty() && !store_->errorText().isEmpty()) {
        EmptyLabel->setText(store_->errorText() + QStringLiteral("\n練習はこのまま続けられます。"));
        ExportBtn->setEnabled(false);
        return;
    }
    empty_ = lines.isEmpty();
    ExportBtn->setEnabled(!empty_);
    if (empty_) {
        Pages->setCurrentWidget(EmptyLabel);
        return;
    }
    Pages->setCurrentWidget(RecordTabs);
    lines_ = lines;
    // The other tabs are read when first shown.
    const QList<DrillRow> newest = store_->lastDrills(1);
    fillKinds(chartOf(newest.isEmpty() ? lines_[0].drill : newest[0].drill).name);
    connect(RecordTabs, &QTabWidget::currentChanged, this, [this] {
        if (RecordTabs->currentWidget() == WeakSheet && !weakFilled_) fillWeakKeys();
        if (RecordTabs->currentWidget() == DrillsSheet && !tableSized_) {
            tableSized_ = true;
            fillTable(store_->lastDrills(TableRows));
            DrillTable->resizeColumnsToContents();
            // Measured while shown, the last column is stretched again by hand.
            DrillTable->horizontalHeader()->setStretchLastSection(false);
            DrillTable->horizontalHeader()->setStretchLastSection(true);
        }
    });
}

// The charts the record holds, in the catalogue's order; first shown the chart of the
// newest drill, the one the learner is working at.
void RecordDialog::fillKinds(const QString& newest) {
    QList<ChartKind> kinds;
    for (const ProgressLine& line : lines_) {
        ChartKind kind = chartOf(line.drill);
        if (std::none_of(kinds.cbegin(), kinds.cend(),
                         [&](const ChartKind& k) { return k.name == kind.name; }))
            kinds << std::move(kind);
    }
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const ChartKind& a, const ChartKind& b) { return a.order < b.order; });
    for (const ChartKind& kind : kinds)
        KindBox->addItem(kind.name, kind.name);
    KindBox->setCurrentIndex(std::max(0, KindBox->findData(newest)));
    showKind(KindBox->currentData().toString());
    connect(KindBox, &QComboBox::currentIndexChanged, this,
            [this] { showKind(KindBox->currentData().toString()); });
    // Changed by the learner: kept while the charts shown offer it.
    connect(MeasureBox, &QComboBox::currentIndexChanged, this, [this] {
        chosenMeasure_ = MeasureBox->currentData().toInt();
        showKind(KindBox->currentData().toString());
    });
}

void RecordDialog::showKind(const QString& kind) {
    offerMeasures(kind);
    if (const auto measure = ChartMeasure(MeasureBox->currentData().toInt()); measure != TimeMeasure)
        return showMeasure(kind, measure);
    auto chart = emptyChart();
    QList<const ProgressLine*> shown;
    ChartKind drill{kind};
    for (ProgressLine& line : lines_) {
        ChartKind of = chartOf(line.drill);
        if (of.name != kind) continue;
        // A line played has a point at least: none yet means not read yet.
        if (line.points.isEmpty() && !store_->readPoints(line)) {
            EmptyLabel->setText(store_->errorText() + QStringLiteral("\n練習はこのまま続けられます。"));
            Pages->setCurrentWidget(EmptyLabel);
            ExportBtn->setEnabled(false);
            return;
        }
        shown << &line;
        drill = std::move(of);
    }
    // Each drill of the chart one line, in the order of the mode table. A long record
    // draws each day's best time of a drill rather than thousands of dots.
    std::stable_sort(shown.begin(), shown.end(), [](const ProgressLine* a, const ProgressLine* b) {
        return modeOrder(a->mode) < modeOrder(b->mode);
    });
    int longest = drill.targetSeconds;
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    qsizetype points = 0;
    for (const ProgressLine* line : shown) {
        longest = std::max(longest, line->slowest);
        points += line->points.size();
        if (line->points.isEmpty()) continue;
        first = std::min(first, line->points.first().x());
        last = std::max(last, line->points.last().x());
    }
    // The axis spans the drills shown, with room around them: drills of one afternoon
    // spread over the chart.
    const TimeAxisRange range = fitTimeAxis(qint64(first), qint64(last));

    auto* xAxis = new QDateTimeAxis;
    xAxis->setFormat(range.format);
    xAxis->setTitleText(range.title);
    xAxis->setRange(QDateTime::fromMSecsSinceEpoch(range.left), QDateTime::fromMSecsSinceEpoch(range.right));
    xAxis->setTickCount(range.ticks);
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(QStringLiteral("タイム（秒）"));
    yAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    // Markers big enough to find each drill; where hundreds crowd the chart, lines alone.
    const qreal markerSize = points <= 60 ? 12 : 9;
    for (const ProgressLine* line : shown) {
        const ModeLook& look = modeLook(line->mode);
        auto* series = new QLineSeries(chart.get());
        // The chooser names the kind; the legend, the mode. (The legend draws rich text,
        // where an ideographic space would fall to an ordinary one.)
        series->setName(modeInfo(line->mode).typedName() +
                        (line->daily ? QStringLiteral("（日ごとのベスト）") : QString()));
        series->setPen(QPen(look.colour, 2));
        if (points <= 200) {
            series->setLightMarker(markerImage(look));
            series->setMarkerSize(markerSize);
        }
        series->replace(line->points);
        // Read back by the readout under the mouse.
        series->setProperty(DailyProperty, line->daily);
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    offerOtherChart(kind);
    hideReadout();
    // A ring around the drill the readout tells of, over the lines and under the target's name.
    hoverRing_ = new QGraphicsEllipseItem(chart.get());
    hoverRing_->setZValue(90);
    hoverRing_->setVisible(false);
    TargetLabel = nullptr;
    if (drill.targetSeconds > 0) {
        // One target for all modes of the kind: a grey line named on the chart itself.
        auto* goal = new QLineSeries(chart.get());
        const QString text = QStringLiteral("目標 %1秒").arg(drill.targetSeconds);
        goal->setName(text);
        goal->setPen(QPen(QColor(90, 90, 90), 1.5, Qt::DashLine));
        goal->append(double(range.left), drill.targetSeconds);
        goal->append(double(range.right), drill.targetSeconds);
        chart->addSeries(goal);
        goal->attachAxis(xAxis);
        goal->attachAxis(yAxis);
        chart->legend()->markers(goal).value(0)->setVisible(false);
        auto* plate = new QGraphicsRectItem(chart.get());
        plate->setPen(Qt::NoPen);
        plate->setBrush(QColor(255, 255, 255, 210));
        plate->setZValue(100);
        TargetLabel = new QGraphicsSimpleTextItem(text, plate);
        TargetLabel->setFont(Fonts::pGothic(12, true));
        TargetLabel->setBrush(QColor(60, 60, 60));
        TargetLabel->setPos(3, 1);
        plate->setRect(TargetLabel->boundingRect().adjusted(0, 0, 6, 2));
        plate->setVisible(false);  // until the chart is laid out
        QChart* c = chart.get();
        const int target = drill.targetSeconds;
        connect(c, &QChart::plotAreaChanged, this, [this, c, target] { placeTargetLabel(c, target); });
    }
    // Round seconds on the ticks: the step of at most five that reaches least high, with
    // four steps rather than more or fewer when several do.
    const int top = int(std::ceil(longest * 1.1 / 10.0) * 10);
    int yStep = 0;
    int yTop = 0;
    for (const int step : {10, 20, 25, 50, 100, 200, 500, 1000}) {
        const int steps = (top + step - 1) / step;
        if (steps > 5) continue;
        if (yStep == 0 || steps * step < yTop ||
            (steps * step == yTop && std::abs(steps - 4) < std::abs(yTop / yStep - 4))) {
            yStep = step;
            yTop = steps * step;
        }
    }
    if (yStep == 0) {  // an hour and more
        yStep = (top + 4) / 5;
        yTop = 5 * yStep;
    }
    yAxis->setRange(0, yTop);
    yAxis->setTickCount(yTop / yStep + 1);
    if (!chartShown_) {
        // Handed to the view when the window shows, so that it is laid out once, at its size.
        pendingChart_ = std::move(chart);
        return;
    }
    QChart* previous = ProgressChart->chart();
    ProgressChart->setChart(chart.release());
    delete previous;
}

// The label sits on the line at whichever end, above or below it, covers fewest drills.
void RecordDialog::placeTargetLabel(QChart* chart, int target) {
    if (!TargetLabel || TargetLabel->parentItem()->parentItem() != chart) return;
    QGraphicsItem* plate = TargetLabel->parentItem();
    const QRectF area = chart->plotArea();
    const QList<QAbstractSeries*> series = chart->series();
    if (area.isEmpty() || series.isEmpty()) return;
    const QSizeF size = plate->boundingRect().size();
    const qreal lineY = chart->mapToPosition(QPointF(0, target), series.last()).y();
    constexpr qreal Gap = 3;
    QList<QPointF> drills;
    for (QAbstractSeries* s : series.mid(0, series.size() - 1))
        for (const QPointF& p : static_cast<QXYSeries*>(s)->points())
            drills << chart->mapToPosition(p, s);
    QRectF best;
    qsizetype fewest = std::numeric_limits<qsizetype>::max();
    for (const qreal x : {area.right() - size.width() - Gap, area.left() + Gap}) {
        for (const qreal y : {lineY - size.height() - Gap, lineY + Gap}) {
            QRectF spot(QPointF(x, y), size);
            if (!area.contains(spot)) continue;
            const QRectF room = spot.adjusted(-6, -6, 6, 6);
            const qsizetype covered = std::count_if(drills.begin(), drills.end(),
                                                    [&](const QPointF& p) { return room.contains(p); });
            if (covered < fewest) {
                fewest = covered;
                best = spot;
            }
        }
    }
    plate->setVisible(!best.isNull());
    plate->setPos(best.topLeft() - plate->boundingRect().topLeft());
}

// A level's drills are on two charts, its romaji drill on one of its own, and a sentence
// drill's length has a chart in each mode: from either, the other is a press away where
// the record holds it, named by its modes.
void RecordDialog::offerOtherChart(const QString& kind) {
    const std::span<const DrillEntry> entries = drillEntries();
    const auto shown = std::find_if(entries.begin(), entries.end(),
                                    [&](const DrillEntry& e) { return e.chart == kind && !e.weak; });
    const auto sameDrill = [&](const DrillEntry& e) {
        if (e.weak || e.level != shown->level || e.sentences != shown->sentences) return false;
        return !e.sentences ||
               (e.questions == shown->questions && e.timeLimitSeconds == shown->timeLimitSeconds);
    };
    QString other;
    QStringList modes;
    if (shown != entries.end()) {
        for (const DrillEntry& e : entries) {
            if (!sameDrill(e) || e.chart == kind) continue;
            if (other.isEmpty() && KindBox->findData(e.chart) >= 0) other = e.chart;
            if (e.chart == other) modes << modeInfo(e.mode).name;
        }
    }
    OtherChartBtn->setVisible(!other.isEmpty());
    OtherChartBtn->setProperty(ChartProperty, other);
    OtherChartBtn->setText(modes.join(QStringLiteral("・")) + QStringLiteral("で入力のグラフへ"));
}

// The sheet of weak keys follows its room; the chart reads the drill under the mouse.
bool RecordDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == WeakScroll && event->type() == QEvent::Resize) fitWeakSheet();
    if (watched != ProgressChart->viewport()) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (move->buttons() == Qt::NoButton)
                showReadout(move->position(), move->globalPosition().toPoint());
            break;
        }
        case QEvent::Leave: hideReadout(); break;
        // The scene answers a still mouse by hiding every tip, as none of its items has one.
        case QEvent::ToolTip: return true;
        default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// The drill nearest the mouse within reach, on whichever line, told with its day, time
// and seconds (a day's best says which day). It stays while the mouse stays.
void RecordDialog::showReadout(QPointF at, QPoint global) {
    QChart* chart = ProgressChart->chart();
    const QPointF mouse = chart->mapFromScene(ProgressChart->mapToScene(at.toPoint()));
    QXYSeries* nearest = nullptr;
    QPointF drill;
    qreal best = HoverReach;
    for (QAbstractSeries* s : chart->series()) {
        auto* series = qobject_cast<QXYSeries*>(s);
        if (!series || !series->property(DailyProperty).isValid()) continue;
        // Only the drills within reach across: a line is in time order.
        const qreal from = chart->mapToValue(mouse - QPointF(HoverReach, 0), series).x();
        const qreal to = chart->mapToValue(mouse + QPointF(HoverReach, 0), series).x();
        const QList<QPointF> points = series->points();
        auto it = std::lower_bound(points.begin(), points.end(), from,
                                   [](const QPointF& p, qreal x) { return p.x() < x; });
        for (; it != points.end() && it->x() <= to; ++it) {
            const qreal away = QLineF(chart->mapToPosition(*it, series), mouse).length();
            if (away <= best) {
                best = away;
                nearest = series;
                drill = *it;
            }
        }
    }
    if (!nearest) return hideReadout();
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(qint64(drill.x()));
    const QString time = nearest->property(DailyProperty).toBool() ? QStringLiteral("のベスト")
                                                                   : when.toString(QStringLiteral(" H:mm"));
    const QVariant told = nearest->property(ReadoutProperty);
    // Shown for as long as the mouse stays: a tip's own time would take it away.
    QToolTip::showText(global,
                       dayText(when.date()) + time + QStringLiteral("　") +
                           (told.isValid() ? told.toStringList().value(nearest->points().indexOf(drill))
                                           : QStringLiteral("%1秒").arg(drill.y())),
                       ProgressChart->viewport(), {}, std::numeric_limits<int>::max());
    if (hoverRing_ && hoverRing_->parentItem() == chart) {
        const QPointF centre = chart->mapToPosition(drill, nearest);
        constexpr qreal Radius = 9;
        hoverRing_->setRect(QRectF(centre - QPointF(Radius, Radius), QSizeF(2 * Radius, 2 * Radius)));
        hoverRing_->setPen(QPen(nearest->color(), 2));
        hoverRing_->setVisible(true);
    }
}

void RecordDialog::hideReadout() {
    if (QToolTip::isVisible()) QToolTip::hideText();
    if (hoverRing_ && ProgressChart->chart() && hoverRing_->parentItem() == ProgressChart->chart())
        hoverRing_->setVisible(false);
}

// Never larger than the screen's room, frame and all, so that the buttons at the bottom
// stay on it: a 1920 x 1080 screen at twice the scale has 960 x 540 to give.
void RecordDialog::fitToScreen() {
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = over ? over->screen() : this->screen();
    if (!screen) return;
    // The frame a window manager puts around a window is known once the window is shown:
    // the one this opens over has the same. Where there is none, the platform may know it.
    QMargins frame;
    if (over && over->isVisible())
        frame = QMargins(over->geometry().left() - over->frameGeometry().left(),
                         over->geometry().top() - over->frameGeometry().top(),
                         over->frameGeometry().right() - over->geometry().right(),
                         over->frameGeometry().bottom() - over->geometry().bottom());
    if (frame.isNull()) {
        create();
        frame = windowHandle()->frameMargins();
    }
    const QSize room = (screen->availableGeometry() - frame).size();
    setMinimumSize(SmallestSize.boundedTo(room));
    resize(OpeningSize.boundedTo(room));
}

// The sheet scrolls only where the window is too short for it even with the keyboards
// drawn small. The scroll area comes when the sheet is first shown, so the window opens
// as quickly as before it could scroll.
void RecordDialog::placeWeakKeys() {
    if (WeakScroll) return;
    WeakScroll = new QScrollArea(WeakSheet);
    WeakScroll->setObjectName(QStringLiteral("WeakScroll"));
    WeakScroll->setFrameShape(QFrame::NoFrame);
    WeakScroll->setWidgetResizable(true);
    // At the sheet's size from the start: scroll bars taken on at a smaller size would go
    // only after the first paint.
    WeakScroll->setGeometry(weakKeys_->geometry());
    delete WeakSheet->layout()->replaceWidget(weakKeys_, WeakScroll);  // the item that held it
    WeakScroll->setWidget(weakKeys_);
    // The sheet's own background shows through, as it did before it could scroll.
    WeakScroll->viewport()->setAutoFillBackground(false);
    weakKeys_->setAutoFillBackground(false);
    WeakScroll->installEventFilter(this);
    WeakScroll->show();
    fitWeakSheet();
}

// The sheet of weak keys in the room it has: the legend under the choices where the row
// is too narrow for both, the keyboards drawn smaller where the sheet is short of room.
void RecordDialog::fitWeakSheet() {
    if (!WeakScroll) return;
    const QSize room = WeakScroll->maximumViewportSize();
    const QMargins margins = weakGrid_->contentsMargins();
    const int aside = margins.left() + margins.right();
    const int legendWidth = legend_->sizeHint().width() + (legendBeside_ ? 0 : LegendApart);
    const int row =
        periodRow_->sizeHint().width() + (legendBeside_ ? 0 : periodRow_->spacing() + legendWidth);
    if (const bool beside = row + aside <= room.width(); beside != legendBeside_) {
        legendBeside_ = beside;
        (beside ? legendUnder_ : periodRow_)->removeWidget(legend_);
        if (beside)
            periodRow_->insertWidget(periodRow_->count() - 1, legend_);
        else
            legendUnder_->insertWidget(0, legend_);
        legend_->layout()->setContentsMargins(beside ? LegendApart : 0, 0, 0, 0);
    }

    // The hint under the keyboards wraps only where the sheet is narrower than its line
    // (a wrapped label costs more to measure, every time).
    const int hint = hoverHint_->fontMetrics().horizontalAdvance(hoverHint_->text());
    if (const bool wrap = hint + aside > room.width(); wrap != hoverHint_->wordWrap())
        hoverHint_->setWordWrap(wrap);

    // What the sheet needs besides the keyboards stays; they take what is left.
    const QSize need = WeakScroll->widget()->minimumSizeHint();
    int heights = 0;
    int natural = 0;
    int naturalWidth = 0;
    for (const KeyboardHeat* k : Keyboards) {
        heights += k->sizeHint().height();
        natural += k->pictureSize().height();
        naturalWidth = std::max(naturalWidth, k->pictureSize().width());
    }
    int beside = 0;  // the column beside the keyboards
    for (const QWidget* w :
         {static_cast<const QWidget*>(ConfusionLabels[0]), static_cast<const QWidget*>(NigateBtn)})
        beside = std::max({beside, w->minimumWidth(), w->minimumSizeHint().width()});
    const qreal byHeight = qreal(room.height() - (need.height() - heights)) / natural;
    const qreal byWidth =
        qreal(room.width() - aside - weakGrid_->horizontalSpacing() - beside) / naturalWidth;
    const qreal scale = std::clamp(std::min(byHeight, byWidth), SmallestKeyboard, 1.0);
    for (KeyboardHeat* k : Keyboards)
        k->setScale(scale);
}

void RecordDialog::setVisible(bool visible) {
    if (visible && !fitted_) {
        fitted_ = true;
        fitToScreen();
    }
    QDialog::setVisible(visible);
}

void RecordDialog::showEvent(QShowEvent* event) {
    chartShown_ = true;
    if (pendingChart_) {
        // The view lets go of its previous chart (its own empty one) without deleting it.
        QChart* previous = ProgressChart->chart();
        ProgressChart->setChart(pendingChart_.release());
        delete previous;
    }
    QDialog::showEvent(event);
}

void RecordDialog::setPeriod(Period period) { PeriodBox->setCurrentIndex(period); }

InputMode RecordDialog::keyboardMode(int m) const {
    return m == 0 ? InputMode(LetterModeBox->currentData().toInt()) : InputMode::Kana;
}

void RecordDialog::offerPractice(bool offered) {
    practiceOffered_ = offered;
    NigateBtn->setVisible(offered);
    NigateKanaBtn->setVisible(offered);
    hoverHint_->setText(
        offered ? QStringLiteral("キーにマウスを置くと、出題とまちがいの回数と平均の時間が出ます。"
                                 "クリックすると、そのキーを練習します。")
                : QStringLiteral("キーにマウスを置くと、出題とまちがいの回数と平均の時間が出ます。"));
}

void RecordDialog::askPractice(InputMode mode, const QStringList& keys) {
    if (!practiceOffered_) return;
    request_ = PracticeRequest{true, mode, keys};
    accept();
}

void RecordDialog::fillWeakKeys() {
    weakFilled_ = true;
    QDateTime since;
    const QDateTime midnight(now_.date(), QTime(0, 0));
    switch (PeriodBox->currentIndex()) {
        case Today: since = midnight; break;
        case Week: since = midnight.addDays(-6); break;
        default: break;
    }
    for (int m = 0; m < 2; ++m) {
        const InputMode mode = keyboardMode(m);
        Keyboards[std::size_t(m)]->setStats(store_->keyStats(mode, since));
        // The button says beforehand what a press of it would meet.
        QPushButton* nigate = m == 0 ? NigateBtn : NigateKanaBtn;
        const int needed = store_->samplesNeeded(mode);
        const QList<FocusKey> focus = needed > 0 ? QList<FocusKey>{} : store_->focus(mode);
        QStringList keys;
        for (const FocusKey& k : focus)
            keys << k.key;
        nigate->setToolTip(needed > 0 ? QStringLiteral("あと%1回の練習のきろくがいります。").arg(needed)
                           : keys.isEmpty()
                               ? QStringLiteral("いまは、にがてなキーがありません。")
                               : QStringLiteral("にがてなキー：") + keys.join(QStringLiteral("・")));
        const QList<Confusion> top = store_->confusions(mode, since, 5);
        QString text = QStringLiteral("よくある押しまちがい\n");
        if (top.isEmpty()) text += QStringLiteral("（まだありません）");
        for (int i = 0; i < top.size(); ++i)
            text += QStringLiteral("%1. 「%2」→「%3」 %4回\n")
                        .arg(i + 1)
                        .arg(top[i].key, top[i].pressed)
                        .arg(top[i].times);
        ConfusionLabels[std::size_t(m)]->setText(text.trimmed());
    }
}

namespace {
// A drill's measures in the table: 「3.2」, 「96%」, and characters a minute for a drill
// that counted them; what cannot be known is left empty.
QStringList measureCells(const DrillMeasures& m) {
    const int percent = accuracyPercent(m);
    return {m.seconds > 0 ? keysPerSecondFigure(m) : QString(),
            percent < 0 ? QString() : QString::number(percent) + QLatin1Char('%'),
            m.characters > 0 && m.seconds > 0 ? QString::number(wholeCharactersPerMinute(m)) : QString()};
}
}  // namespace

void RecordDialog::fillTable(const QList<DrillRow>& rows) {
    DrillTable->setRowCount(int(rows.size()));
    // Characters a minute only once a drill has counted them.
    DrillTable->setColumnHidden(
        8, std::none_of(rows.cbegin(), rows.cend(), [](const DrillRow& d) { return d.characters > 0; }));
    for (int r = 0; r < rows.size(); ++r) {
        const DrillRow& d = rows[r];
        QStringList cells{
            d.when.toString(QStringLiteral("yyyy/MM/dd HH:mm")),
            d.kindName(),
            modeInfo(d.mode).name,
            FormatRankTime(d.seconds),
            QStringLiteral("%1回").arg(d.misses),
            d.ranked ? QStringLiteral("対象") : QStringLiteral("対象外"),
        };
        cells << measureCells(d.measures());
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 3) item->setTextAlignment(Qt::AlignCenter);
            DrillTable->setItem(r, c, item);
        }
    }
}

void RecordDialog::exportCsv() {
    const QString suggested = QDir::homePath() + QStringLiteral("/picoram-kiroku.csv");
    auto& hook = saveFileHookForTesting();
    const QString file = hook ? hook()
                              : QFileDialog::getSaveFileName(this, QStringLiteral("CSVで保存"), suggested,
                                                             QStringLiteral("CSV ファイル (*.csv)"));
    if (file.isEmpty()) return;
    QSaveFile out(file);
    const bool ok = out.open(QIODevice::WriteOnly) && store_->exportCsv(out) && out.commit();
    if (!ok) {
        out.cancelWriting();
        MessageBoxes::current().information(
            this, QStringLiteral("%1 に書き込めません。").arg(QDir::toNativeSeparators(file)));
        return;
    }
    MessageBoxes::current().information(
        this, QStringLiteral("きろくを保存しました。\n%1").arg(QDir::toNativeSeparators(file)));
}

// ---- the measures over time

// What a kind's chart offers, its first shown first: a course by accuracy (accuracy
// before speed, as its lessons are passed) and keys a minute (as the end of a lesson
// tells its speed), never by time (its lessons differ in length); sentences by
// characters a minute first; the other drills by their time first. The learner's own
// choice stays where the kind offers it.
void RecordDialog::offerMeasures(const QString& kind) {
    bool lessons = false;
    bool characters = false;
    for (const ProgressLine& line : lines_) {
        if (chartOf(line.drill).name != kind) continue;
        if (line.family)
            lessons = true;
        else if (store_->countsCharacters(line.drill))
            characters = true;
    }
    const QList<std::pair<ChartMeasure, QString>> offered =
        lessons      ? QList<std::pair<ChartMeasure, QString>>{{AccuracyMeasure, QStringLiteral("正確率")},
                                                               {KeysPerMinuteMeasure, QStringLiteral("キー/分")}}
        : characters ? QList<std::pair<ChartMeasure, QString>>{{CharactersMeasure, QStringLiteral("文字/分")},
                                                               {TimeMeasure, QStringLiteral("タイム")},
                                                               {KeysMeasure, QStringLiteral("打鍵/秒")},
                                                               {AccuracyMeasure, QStringLiteral("正確率")}}
                     : QList<std::pair<ChartMeasure, QString>>{{TimeMeasure, QStringLiteral("タイム")},
                                                               {KeysMeasure, QStringLiteral("打鍵/秒")},
                                                               {AccuracyMeasure, QStringLiteral("正確率")}};
    const QSignalBlocker quiet(MeasureBox);
    bool same = MeasureBox->count() == offered.size();
    for (int i = 0; same && i < offered.size(); ++i)
        same = MeasureBox->itemData(i).toInt() == offered[i].first;
    if (!same) {
        MeasureBox->clear();
        for (const auto& [measure, name] : offered)
            MeasureBox->addItem(name, measure);
    }
    const int chosen = chosenMeasure_ < 0 ? -1 : MeasureBox->findData(chosenMeasure_);
    MeasureBox->setCurrentIndex(std::max(0, chosen));
}

namespace {
// A course's lessons as points, each told with its lesson: drawn where they are, so that
// one under the pass line never sits on it; told as the table tells accuracy, and keys a
// minute as the end of the lesson told them (whole keys reached).
void lessonPoints(const QList<MeasuredDrill>& drills, RecordDialog::ChartMeasure measure,
                  QList<QPointF>& points, QStringList& told) {
    for (const MeasuredDrill& d : drills) {
        const DrillMeasures& m = d.measures;
        const QString lesson = drillKindName(d.drill, 0, false) + QStringLiteral("　");
        if (measure == RecordDialog::KeysPerMinuteMeasure) {
            if (m.seconds <= 0) continue;
            const double perMinute = m.keysPerSecond * 60;
            points << QPointF(d.whenMs, perMinute);
            told << lesson + QStringLiteral("1分に %1 キー").arg(int(std::floor(perMinute + 1e-9)));
        } else {
            const int pressed = m.rightKeys + m.misses;
            if (pressed <= 0) continue;
            const double percent = 100.0 * m.rightKeys / pressed;
            points << QPointF(d.whenMs, percent);
            told << lesson + QStringLiteral("正確率 %1%").arg(accuracyPercent(m));
        }
    }
}
}  // namespace

void RecordDialog::showMeasure(const QString& kind, ChartMeasure measure) {
    auto chart = emptyChart();
    QList<const ProgressLine*> shown;
    for (const ProgressLine& line : lines_)
        if (chartOf(line.drill).name == kind) shown << &line;
    std::stable_sort(shown.begin(), shown.end(), [](const ProgressLine* a, const ProgressLine* b) {
        return modeOrder(a->mode) < modeOrder(b->mode);
    });
    // Each drill of the kind by its own drills, not days' bests: a measure has no best of a
    // day. What the readout tells of each point goes with it.
    QList<QList<QPointF>> lines;
    QList<QStringList> tolds;
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    double low = std::numeric_limits<double>::max();
    double high = 0;
    qsizetype count = 0;
    for (const ProgressLine* line : shown) {
        QList<QPointF> points;
        QStringList told;
        if (line->family) {
            lessonPoints(store_->familyDrills(line->drill), measure, points, told);
        } else {
            const MeasuresLine m = store_->measuresLine(line->drill);
            points = measure == KeysMeasure       ? m.keysPerSecond
                     : measure == AccuracyMeasure ? m.accuracy
                                                  : m.charactersPerMinute;
            for (const QPointF& p : points) {
                DrillMeasures dm;
                dm.keysPerSecond = p.y();
                dm.charactersPerMinute = p.y();
                told << (measure == KeysMeasure       ? keysPerSecondText(dm)
                         : measure == AccuracyMeasure ? QStringLiteral("正確率 %1%").arg(p.y())
                                                      : charactersPerMinuteText(dm));
            }
        }
        lines << points;
        tolds << told;
        count += lines.last().size();
        for (const QPointF& p : lines.last()) {
            first = std::min(first, p.x());
            last = std::max(last, p.x());
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    if (count == 0) first = last = double(now_.toMSecsSinceEpoch());
    const TimeAxisRange range = fitTimeAxis(qint64(first), qint64(last));
    auto* xAxis = new QDateTimeAxis;
    xAxis->setFormat(range.format);
    xAxis->setTitleText(range.title);
    xAxis->setRange(QDateTime::fromMSecsSinceEpoch(range.left), QDateTime::fromMSecsSinceEpoch(range.right));
    xAxis->setTickCount(range.ticks);
    auto* yAxis = new QValueAxis;
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    // Round ticks: keys a second in whole keys, accuracy in tens of percent from below its
    // lowest (a learner's 90s are told apart), characters a minute in tens above the
    // targets; four or five steps.
    double bottom = 0;
    double top = 0;
    double step = 1;
    switch (measure) {
        case KeysMeasure:
            yAxis->setTitleText(QStringLiteral("打鍵/秒（1秒に正しく打ったキー）"));
            yAxis->setLabelFormat(QStringLiteral("%.0f"));
            top = std::max(2.0, std::ceil(high * 1.15));
            step = std::ceil(top / 5);
            top = std::ceil(top / step) * step;
            break;
        case AccuracyMeasure:
            yAxis->setTitleText(QStringLiteral("正確率（%）"));
            yAxis->setLabelFormat(QStringLiteral("%.0f"));
            bottom = count > 0 ? std::min(80.0, std::floor((low - 1) / 10) * 10) : 80.0;
            bottom = std::max(0.0, bottom);
            top = 100;
            step = (top - bottom) > 50 ? 20 : (top - bottom) > 25 ? 10 : 5;
            bottom = top - std::ceil((top - bottom) / step) * step;
            break;
        case KeysPerMinuteMeasure:
            yAxis->setTitleText(QStringLiteral("キー/分（1分に正しく打ったキー）"));
            yAxis->setLabelFormat(QStringLiteral("%.0f"));
            top = std::max(40.0, std::ceil(high * 1.15 / 10) * 10);
            step = std::ceil(top / 50) * 10;
            top = std::ceil(top / step) * step;
            break;
        case CharactersMeasure:
        case TimeMeasure:
            yAxis->setTitleText(QStringLiteral("文字/分（1分に打った文字）"));
            yAxis->setLabelFormat(QStringLiteral("%.0f"));
            top = std::max(80.0, std::ceil(high * 1.1 / 20) * 20);
            step = top > 200 ? 50 : 20;
            top = std::ceil(top / step) * step;
            break;
    }
    yAxis->setRange(bottom, top);
    yAxis->setTickCount(int(std::lround((top - bottom) / step)) + 1);

    const qreal markerSize = count <= 60 ? 12 : 9;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const ModeLook& look = modeLook(shown[i]->mode);
        auto* series = new QLineSeries(chart.get());
        series->setName(modeInfo(shown[i]->mode).typedName());
        series->setPen(QPen(look.colour, 2));
        if (count <= 200) {
            series->setLightMarker(markerImage(look));
            series->setMarkerSize(markerSize);
        }
        series->replace(lines[i]);
        series->setProperty(DailyProperty, false);
        series->setProperty(ReadoutProperty, tolds[i]);
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    // The school targets, named in the legend: 40 a minute by the end of primary school, 60
    // in junior high.
    if (measure == CharactersMeasure) {
        for (const auto& [target, name] : {std::pair{40, QStringLiteral("小学校の目標 40文字/分")},
                                           std::pair{60, QStringLiteral("中学校の目標 60文字/分")}}) {
            auto* goal = new QLineSeries(chart.get());
            goal->setName(name);
            goal->setPen(QPen(QColor(90, 90, 90), 1.5, target == 40 ? Qt::DashLine : Qt::DotLine));
            goal->append(double(range.left), target);
            goal->append(double(range.right), target);
            chart->addSeries(goal);
            goal->attachAxis(xAxis);
            goal->attachAxis(yAxis);
        }
    }
    // A lesson is passed from this accuracy on (and a pace that rises lesson by lesson).
    if (measure == AccuracyMeasure &&
        std::any_of(shown.cbegin(), shown.cend(), [](const ProgressLine* l) { return l->family; })) {
        const int pass = int(std::lround(lessonverdict::PassAccuracy * 100));
        auto* goal = new QLineSeries(chart.get());
        goal->setName(QStringLiteral("合格 %1%").arg(pass));
        goal->setPen(QPen(QColor(90, 90, 90), 1.5, Qt::DashLine));
        goal->append(double(range.left), pass);
        goal->append(double(range.right), pass);
        chart->addSeries(goal);
        goal->attachAxis(xAxis);
        goal->attachAxis(yAxis);
    }
    offerOtherChart(kind);
    hideReadout();
    hoverRing_ = new QGraphicsEllipseItem(chart.get());
    hoverRing_->setZValue(90);
    hoverRing_->setVisible(false);
    TargetLabel = nullptr;
    putChart(std::move(chart));
}

void RecordDialog::putChart(std::unique_ptr<QChart> chart) {
    if (!chartShown_) {
        pendingChart_ = std::move(chart);
        return;
    }
    QChart* previous = ProgressChart->chart();
    ProgressChart->setChart(chart.release());
    delete previous;
}

std::function<void(RecordDialog&)>& RecordDialog::modalHookForTesting() {
    static std::function<void(RecordDialog&)> hook;
    return hook;
}

std::function<QString()>& RecordDialog::saveFileHookForTesting() {
    static std::function<QString()> hook;
    return hook;
}

int RecordDialog::showModal() { return runModal(*this, modalHookForTesting()); }
