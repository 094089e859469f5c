/*
 * Shows a learner's practice record in a modal window with three tabs, a chart of drill times,
 * heat maps of missed keys and a table of recent drills, and exports the record as CSV. The
 * constructor builds the widgets, then load() opens the store read-only and either leaves a
 * message page up or fills the chart and the table. The chart waits in pendingChart_ until
 * showEvent() gives it to the view, and the key statistics are queried when their tab is first
 * opened or the period changes. These steps share the one opened store and the time now_ taken at
 * construction.
 */
#include "ui/record/record_form.h"

#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <limits>
#include <optional>

#include "core/drill/level_table.h"
#include "ui/pictures/pictures.h"
#include "ui/record/keyboard_heat.h"
#include "ui/shell/fonts.h"
#include "ui/shell/message_boxes.h"

namespace {

// Roma and Romaji are two different modes: Roma falls through to 英数, and only Romaji gives ローマ字. A
// mode that is neither Romaji nor Kana is also shown as 英数.
QString modeText(TInputMode mode) {
    if (mode == TInputMode::Romaji) return QStringLiteral("ローマ字");
    return mode == TInputMode::Kana ? QStringLiteral("カナ") : QStringLiteral("英数");
}

// A level outside the level table is shown by its bare number, so an old or odd entry in the
// record still gets a name.
QString drillName(int level, TInputMode mode) {
    return (isValidLevel(level) ? levelInfo(level).name : QString::number(level)) + QStringLiteral("　") +
           modeText(mode);
}

// One colour per drill, the alphanumeric and kana drills of a level as a light and dark pair.
QColor drillColour(int level, TInputMode mode) {
    static const QColor colours[4][2] = {
        {QColor(80, 160, 255), QColor(20, 80, 200)},
        {QColor(90, 200, 90), QColor(20, 120, 40)},
        {QColor(255, 170, 60), QColor(200, 100, 0)},
        {QColor(230, 100, 200), QColor(150, 30, 130)},
    };
    // Levels beyond the four colour pairs are clamped to the nearest pair, so level 7 takes the
    // colours of level 3. Kana takes the dark shade and any other mode the light one.
    return colours[std::clamp(level, 0, 3)][mode == TInputMode::Kana ? 1 : 0];
}

constexpr int MaxDots = 400;  // drills of one kind drawn one by one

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
        // The rate runs from 0 at x = 0 to exactly 0.5 at x = 159, the last column, hence the
        // division by the width less one. Using missRateColour() itself keeps the strip in step
        // with that function.
        p.setPen(missRateColour(0.5 * x / (pm.width() - 1)));
        p.drawLine(x, 0, x, pm.height() - 1);
    }
    // The frame is drawn last so that the coloured columns do not cover it.
    p.setPen(Qt::gray);
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return pm;
}

// The time axis of the progress chart.
struct TimeAxisRange {
    qint64 left = 0;  // milliseconds since 1970
    qint64 right = 0;
    // Counts the ticks at both ends, so it is one more than the number of steps between left and
    // right.
    int ticks = 2;
    QString format;
    QString title;  // named for what the labels show
};

// Tries steps from fine to coarse and takes the first that covers the span, with its room, in at
// most MostSteps steps. A single drill at 10:00:30 gets the one-minute step: 10:00:15 rounds down
// to 10:00 and 10:00:45 up to 10:01, one step and two ticks. The room on either side keeps right
// greater than left even when first equals last.
TimeAxisRange fitTimeAxis(qint64 first, qint64 last) {
    constexpr qint64 Minute = 60 * 1000;
    constexpr qint64 Day = 24 * 60 * Minute;
    constexpr qint64 MostSteps = 6;
    const auto floorTo = [](qint64 t, qint64 origin, qint64 step) {
        const qint64 n = t - origin;
        // Plain integer division rounds towards zero, which would put a time before the origin on
        // the wrong side. With n = -1 and a step of 10 this gives -1 step, not 0.
        return origin + (n >= 0 ? n / step : -((-n + step - 1) / step)) * step;
    };
    // Ticks on round times counted from `origin`, a quarter step of room on either side.
    const auto fit = [&](qint64 origin, qint64 step) -> std::optional<TimeAxisRange> {
        const qint64 left = floorTo(first - step / 4, origin, step);
        // Rounds up by rounding the negated time down, with the origin negated too so that the
        // ticks stay on the same grid.
        const qint64 right = -floorTo(-(last + step / 4), -origin, step);
        const qint64 steps = (right - left) / step;
        if (steps > MostSteps) return std::nullopt;
        return TimeAxisRange{left, right, int(steps) + 1, {}, {}};
    };
    const QDate firstDay = QDateTime::fromMSecsSinceEpoch(first).date();
    // Within a day the labels are clock times from the local midnight...
    const qint64 midnight = QDateTime(firstDay, QTime(0, 0)).toMSecsSinceEpoch();
    // The widest step here is six hours, and six of them make 36 hours, so this loop can also
    // settle on an axis that crosses midnight. The labels then need the date as well as the time.
    for (const qint64 minutes : {1, 2, 5, 10, 15, 30, 60, 120, 180, 360}) {
        if (std::optional<TimeAxisRange> r = fit(midnight, minutes * Minute)) {
            const bool oneDay = QDateTime::fromMSecsSinceEpoch(r->left).date() ==
                                QDateTime::fromMSecsSinceEpoch(r->right).date();
            r->format = oneDay ? QStringLiteral("H:mm") : QStringLiteral("M/d H:mm");
            r->title = oneDay ? QStringLiteral("時刻") : QStringLiteral("日時");
            return *r;
        }
    }
    // ...over a few weeks they are dates, at noon where each day's best is drawn (an hour
    // of summer time moves a tick, never its date)...
    const qint64 noon = QDateTime(firstDay, QTime(12, 0)).toMSecsSinceEpoch();
    // Six steps of seven days reach 42 days. Less the quarter step on either side, a record of up
    // to 38.5 days can still get ticks on whole dates.
    for (const qint64 days : {1, 2, 3, 7}) {
        if (std::optional<TimeAxisRange> r = fit(noon, days * Day)) {
            r->format = QStringLiteral("M/d");
            r->title = QStringLiteral("日付");
            return *r;
        }
    }
    // ...and over longer the axis is the record itself, with a little room at both ends.
    const qint64 room = (last - first) / 50;
    // The room is a fiftieth of the span at each end, so 100 days of record get two days on either
    // side. Spans short enough to make this zero have already been handled above.
    return TimeAxisRange{first - room, last + room, 6, QStringLiteral("M/d"), QStringLiteral("日付")};
}

}  // namespace

// The store is only given its path here; load() opens it. The controls must exist first, because
// load() writes into them.
TRecordForm::TRecordForm(const QString& recordPath, QWidget* parent, const QDateTime& now)
    : QDialog(parent), store_(std::make_unique<TRecordStore>(recordPath)), now_(now) {
    setObjectName(QStringLiteral("RecordForm"));
    buildControls();
    load();
}

TRecordForm::~TRecordForm() = default;

QString TRecordForm::emptyText() { return QStringLiteral("まだ記録がありません。練習をはじめましょう。"); }

void TRecordForm::buildControls() {
    setWindowTitle(QStringLiteral("きろく"));
    setWindowIcon(Pictures::programIcon());
    setFont(Fonts::pGothic(12));
    setFixedSize(690, 560);

    auto* outer = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    outer->addWidget(Pages, 1);

    EmptyLabel = makeLabel(Pages, QStringLiteral("EmptyLabel"), emptyText());
    EmptyLabel->setAlignment(Qt::AlignCenter);
    EmptyLabel->setWordWrap(true);
    EmptyLabel->setFont(Fonts::pGothic(18));
    // The first page added is the one a stacked widget shows. load() relies on this when the
    // record cannot be opened: it sets the text and returns without choosing a page.
    Pages->addWidget(EmptyLabel);

    RecordTabs = new QTabWidget(Pages);
    RecordTabs->setObjectName(QStringLiteral("RecordTabs"));
    Pages->addWidget(RecordTabs);

    // ---- progress
    ProgressSheet = new QWidget;
    ProgressSheet->setObjectName(QStringLiteral("ProgressSheet"));
    auto* progressLayout = new QVBoxLayout(ProgressSheet);
    ProgressChart = new QChartView(ProgressSheet);
    ProgressChart->setObjectName(QStringLiteral("ProgressChart"));
    ProgressChart->setRenderHint(QPainter::Antialiasing);
    progressLayout->addWidget(ProgressChart);
    RecordTabs->addTab(ProgressSheet, QStringLiteral("進みぐあい"));

    // ---- weak keys
    WeakSheet = new QWidget;
    WeakSheet->setObjectName(QStringLiteral("WeakSheet"));
    auto* weak = new QGridLayout(WeakSheet);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(makeLabel(WeakSheet, QStringLiteral("PeriodLabel"), QStringLiteral("期間：")));
    PeriodBox = new QComboBox(WeakSheet);
    PeriodBox->setObjectName(QStringLiteral("PeriodBox"));
    // The order must match the Period enum, since setPeriod() and fillWeakKeys() use the index of
    // this box as a Period.
    PeriodBox->addItems({QStringLiteral("きょう"), QStringLiteral("この7日間"), QStringLiteral("すべて")});
    // Set before the signal is connected below, so that building the window does not query a store
    // that is not open yet.
    PeriodBox->setCurrentIndex(Week);  // the keys that go wrong now, not a year ago
    periodRow->addWidget(PeriodBox);
    periodRow->addSpacing(20);
    auto* strip = makeLabel(WeakSheet, QStringLiteral("LegendStrip"));
    strip->setPixmap(legendStrip());
    periodRow->addWidget(makeLabel(WeakSheet, QStringLiteral("LegendLow"), QStringLiteral("まちがいなし")));
    periodRow->addWidget(strip);
    periodRow->addWidget(
        makeLabel(WeakSheet, QStringLiteral("LegendHigh"), QStringLiteral("半分以上まちがい")));
    periodRow->addStretch(1);
    weak->addLayout(periodRow, 0, 0, 1, 2);
    // Each mode takes two grid rows, the caption at 1 + 2m and the keyboard with its confusions at
    // 2 + 2m. That fills rows 1 to 4, with the period in row 0, the hint in row 5 and the spare
    // height in row 6; another keyboard would mean moving the last two.
    for (int m = 0; m < 2; ++m) {
        const TInputMode mode = m == 0 ? TInputMode::Roma : TInputMode::Kana;
        auto* caption =
            makeLabel(WeakSheet, m == 0 ? QStringLiteral("RomaCaption") : QStringLiteral("KanaCaption"),
                      m == 0 ? QStringLiteral("英数で入力") : QStringLiteral("カナで入力"));
        caption->setFont(Fonts::pGothic(13, true));
        weak->addWidget(caption, 1 + 2 * m, 0, 1, 2);
        Keyboards[std::size_t(m)] = new TKeyboardHeat(mode, WeakSheet);
        weak->addWidget(Keyboards[std::size_t(m)], 2 + 2 * m, 0, Qt::AlignLeft | Qt::AlignTop);
        QLabel* c =
            makeLabel(WeakSheet, m == 0 ? QStringLiteral("ConfusionRoma") : QStringLiteral("ConfusionKana"));
        c->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        c->setWordWrap(true);
        c->setMinimumWidth(170);
        ConfusionLabels[std::size_t(m)] = c;
        weak->addWidget(c, 2 + 2 * m, 1);
    }
    weak->addWidget(makeLabel(WeakSheet, QStringLiteral("HoverHint"),
                              QStringLiteral("キーにマウスを置くと、出題とまちがいの回数が出ます。")),
                    5, 0, 1, 2);
    weak->setRowStretch(6, 1);
    RecordTabs->addTab(WeakSheet, QStringLiteral("苦手なキー"));
    // A change of period queries the store again for both keyboards, whether or not the tab is
    // showing.
    connect(PeriodBox, &QComboBox::currentIndexChanged, this, [this](int) { fillWeakKeys(); });

    // ---- last drills
    DrillsSheet = new QWidget;
    DrillsSheet->setObjectName(QStringLiteral("DrillsSheet"));
    auto* drillsLayout = new QVBoxLayout(DrillsSheet);
    DrillTable = new QTableWidget(0, 6, DrillsSheet);
    DrillTable->setObjectName(QStringLiteral("DrillTable"));
    DrillTable->setHorizontalHeaderLabels({QStringLiteral("日時"), QStringLiteral("レベル"),
                                           QStringLiteral("入力"), QStringLiteral("タイム"),
                                           QStringLiteral("まちがい"), QStringLiteral("ランキング")});
    DrillTable->verticalHeader()->hide();
    DrillTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrillTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stretching the last section fills the table's width; load() has to renew it after measuring
    // the columns.
    DrillTable->horizontalHeader()->setStretchLastSection(true);
    drillsLayout->addWidget(DrillTable);
    RecordTabs->addTab(DrillsSheet, QStringLiteral("さいきんの練習"));

    auto* buttons = new QHBoxLayout;
    ExportBtn = new QPushButton(QStringLiteral("CSVで保存(&S)..."), this);
    ExportBtn->setObjectName(QStringLiteral("ExportBtn"));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over the
    // Enter key when focused. Turning it off here leaves Enter to the close button.
    ExportBtn->setAutoDefault(false);
    CloseBtn = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setDefault(true);
    buttons->addWidget(ExportBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    outer->addLayout(buttons);
    connect(ExportBtn, &QPushButton::clicked, this, &TRecordForm::ExportBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// Ends in one of three states: an unreadable record shows the store's error, a missing or empty
// one shows the invitation to practise, and otherwise the tabs are filled. Export is enabled only
// in the last.
void TRecordForm::load() {
    // No file yet is the ordinary first day, not a failure.
    const bool exists = QFileInfo::exists(store_->path());
    // A missing file is not opened at all, so it ends up in the empty state below with no error
    // text.
    if (exists && !store_->open(TRecordStore::Access::ReadOnly)) {
        EmptyLabel->setText(store_->errorText() + QStringLiteral("\n練習はこのまま続けられます。"));
        ExportBtn->setEnabled(false);
        return;
    }
    const QList<ProgressLine> lines = exists ? store_->progress(MaxDots) : QList<ProgressLine>{};
    empty_ = lines.isEmpty();
    ExportBtn->setEnabled(!empty_);
    if (empty_) {
        Pages->setCurrentWidget(EmptyLabel);
        return;
    }
    Pages->setCurrentWidget(RecordTabs);
    fillChart(lines);
    // The other tabs are read when first shown; the table is filled now but measured then.
    fillTable();
    // Connected only once there is a record to show, so opening a tab never queries a store that
    // failed to open. The two flags make each tab do its work on the first visit only.
    connect(RecordTabs, &QTabWidget::currentChanged, this, [this] {
        if (RecordTabs->currentWidget() == WeakSheet && !weakFilled_) fillWeakKeys();
        if (RecordTabs->currentWidget() == DrillsSheet && !tableSized_) {
            tableSized_ = true;
            DrillTable->resizeColumnsToContents();
            // Measured while shown, the last column is stretched again by hand.
            DrillTable->horizontalHeader()->setStretchLastSection(false);
            DrillTable->horizontalHeader()->setStretchLastSection(true);
        }
    });
}

// Builds the whole chart without showing it: the time axis from the points, a line per drill, a
// dashed target per level, and last the seconds axis, which needs the highest value of both. The
// lines must hold at least one point between them, because first and last start at the extremes of
// double.
void TRecordForm::fillChart(const QList<ProgressLine>& lines) {
    auto* chart = new QChart;
    chart->setObjectName(QStringLiteral("Chart"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // One line per drill that has been played, in the order of the level table. A long
    // record draws each day's best time of a drill rather than thousands of dots.
    int longest = 0;
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    for (const ProgressLine& line : lines) {
        longest = std::max(longest, line.slowest);
        for (const QPointF& p : line.points) {
            first = std::min(first, p.x());
            last = std::max(last, p.x());
        }
    }
    // Every drill its own spot: the axis spans the points shown, with room around them.
    const TimeAxisRange range = fitTimeAxis(qint64(first), qint64(last));
    const double left = double(range.left);
    const double right = double(range.right);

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

    // Dots big enough to find each drill, smaller where many crowd the chart.
    qsizetype dots = 0;
    // Lines of daily bests are drawn without dots, so they do not count towards the crowding.
    for (const ProgressLine& line : lines)
        dots += line.daily ? 0 : line.points.size();
    const qreal dotSize = dots <= 60 ? 5 : 3;
    QList<int> levels;
    for (const ProgressLine& line : lines) {
        // Romaji drills have no colour of their own yet: left out rather than shown as 英数.
        if (line.mode == TInputMode::Romaji) continue;
        auto* series = new QLineSeries(chart);
        series->setName(drillName(line.level, line.mode) +
                        (line.daily ? QStringLiteral("（日ごとのベスト）") : QString()));
        series->setColor(drillColour(line.level, line.mode));
        // Daily bests appear as a plain line; single drills also get their dots, so that one lone
        // drill is still visible.
        series->setPointsVisible(!line.daily);
        series->setMarkerSize(dotSize);
        series->replace(line.points);
        chart->addSeries(series);
        // A series can be attached to an axis only after it has been added to the chart, so
        // addSeries() has to come first.
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        // Kana and alphanumeric drills of one level share a target, so each level is noted once
        // and gets one dashed line.
        if (!levels.contains(line.level)) levels << line.level;
    }
    for (int level : levels) {
        // A level outside the table has no target time to draw.
        if (!isValidLevel(level)) continue;
        const int target = levelInfo(level).targetSeconds;
        // Raises the top of the axis so that a target slower than any drill still lies inside the
        // chart.
        longest = std::max(longest, target);
        auto* goal = new QLineSeries(chart);
        goal->setName(QStringLiteral("目標 %1秒（%2）").arg(target).arg(levelInfo(level).name));
        QPen pen(drillColour(level, TInputMode::Kana));
        pen.setStyle(Qt::DashLine);
        pen.setWidth(1);
        goal->setPen(pen);
        // Two points at the ends of the time axis make the target run across the full width.
        goal->append(left, target);
        goal->append(right, target);
        chart->addSeries(goal);
        goal->attachAxis(xAxis);
        goal->attachAxis(yAxis);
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
    // Reached when top is over 5000 seconds, where even steps of 1000 would need more than five. A
    // fifth of top, rounded up, keeps the ticks on whole seconds.
    if (yStep == 0) {  // an hour and more
        yStep = (top + 4) / 5;
        yTop = 5 * yStep;
    }
    yAxis->setRange(0, yTop);
    // yTop is a multiple of yStep on both paths, so the division is exact; the extra tick is the
    // one at zero.
    yAxis->setTickCount(yTop / yStep + 1);
    // Handed to the view when the window shows, so that it is laid out once, at its size.
    pendingChart_.reset(chart);
}

// The chart is handed over once: release() passes it to the view, which then owns it, and leaves
// pendingChart_ empty, so showing the window again skips this.
void TRecordForm::showEvent(QShowEvent* event) {
    if (pendingChart_) {
        // The view lets go of its previous chart (its own empty one) without deleting it.
        QChart* previous = ProgressChart->chart();
        ProgressChart->setChart(pendingChart_.release());
        delete previous;
    }
    QDialog::showEvent(event);
}

// Goes through the box, so its signal refills the keyboards. Setting the period already chosen
// sends no signal and does nothing.
void TRecordForm::setPeriod(Period period) { PeriodBox->setCurrentIndex(period); }

void TRecordForm::fillWeakKeys() {
    // Set here rather than in the tab handler, so that a period change made before the tab is
    // opened also counts as the first fill.
    weakFilled_ = true;
    QDateTime since;
    const QDateTime midnight(now_.date(), QTime(0, 0));
    switch (PeriodBox->currentIndex()) {
        case Today: since = midnight; break;
        // Six days back from today's midnight makes seven calendar days with today included: on
        // the 10th it starts at 0:00 on the 4th. すべて leaves since as a null QDateTime.
        case Week: since = midnight.addDays(-6); break;
        default: break;
    }
    for (int m = 0; m < 2; ++m) {
        const TInputMode mode = m == 0 ? TInputMode::Roma : TInputMode::Kana;
        Keyboards[std::size_t(m)]->setStats(store_->keyStats(mode, since));
        const QList<Confusion> top = store_->confusions(mode, since, 5);
        QString text = QStringLiteral("よくある押しまちがい\n");
        if (top.isEmpty()) text += QStringLiteral("（まだありません）");
        // The key and the one pressed instead go in through a single arg() call, so the text of
        // the first is not searched for the place marker of the second.
        for (int i = 0; i < top.size(); ++i)
            text += QStringLiteral("%1. 「%2」→「%3」 %4回\n")
                        .arg(i + 1)
                        .arg(top[i].key, top[i].pressed)
                        .arg(top[i].times);
        // Trimming drops the line break that ends the list or the heading.
        ConfusionLabels[std::size_t(m)]->setText(text.trimmed());
    }
}

void TRecordForm::fillTable() {
    const QList<DrillRow> rows = store_->lastDrills(TableRows);
    // The rows must exist before setItem() puts cells into them.
    DrillTable->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const DrillRow& d = rows[r];
        // The order must match the header labels set in buildControls(). The centring below also
        // counts on it: columns from 3 on are the time, the misses and the ranking.
        const QStringList cells{
            d.when.toString(QStringLiteral("yyyy/MM/dd HH:mm")),
            isValidLevel(d.level) ? levelInfo(d.level).name : QString::number(d.level),
            modeText(d.mode),
            FormatRankTime(d.seconds),
            QStringLiteral("%1回").arg(d.misses),
            d.ranked ? QStringLiteral("対象") : QStringLiteral("対象外"),
        };
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 3) item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item.
            DrillTable->setItem(r, c, item);
        }
    }
}

// Writes through a QSaveFile, which replaces the chosen file only on commit(). If opening or
// exporting fails, commit() is never reached, and a file already there keeps its old contents.
void TRecordForm::ExportBtnClick() {
    const QString suggested = QDir::homePath() + QStringLiteral("/picoram-kiroku.csv");
    auto& hook = saveFileHookForTesting();
    const QString file = hook ? hook()
                              : QFileDialog::getSaveFileName(this, QStringLiteral("CSVで保存"), suggested,
                                                             QStringLiteral("CSV ファイル (*.csv)"));
    // An empty name means the dialog was cancelled, so nothing is written and no message appears.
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

// The function is a local static returned by reference, so a test sets it by assignment. It is
// shared by all windows and stays set until it is assigned an empty function.
std::function<void(TRecordForm&)>& TRecordForm::modalHookForTesting() {
    static std::function<void(TRecordForm&)> hook;
    return hook;
}

std::function<QString()>& TRecordForm::saveFileHookForTesting() {
    static std::function<QString()> hook;
    return hook;
}

// With a hook set, the window is shown without entering the dialog's own event loop and the hook
// drives it directly. A window the hook leaves open is closed as rejected, so a result is returned
// either way.
int TRecordForm::showModal() {
    auto& hook = modalHookForTesting();
    if (!hook) return exec();
    // Showing the window first matters: showEvent() gives the chart to its view, so the hook sees
    // the window as a learner would.
    show();
    hook(*this);
    if (isVisible()) reject();
    return result();
}
