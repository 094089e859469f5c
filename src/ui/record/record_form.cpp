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
#include <map>

#include "core/drill/level_table.h"
#include "ui/pictures/pictures.h"
#include "ui/record/keyboard_heat.h"
#include "ui/shell/fonts.h"
#include "ui/shell/message_boxes.h"

namespace {

QString modeText(TInputMode mode) {
    return mode == TInputMode::Kana ? QStringLiteral("カナ") : QStringLiteral("英数");
}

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
        p.setPen(missRateColour(0.5 * x / (pm.width() - 1)));
        p.drawLine(x, 0, x, pm.height() - 1);
    }
    p.setPen(Qt::gray);
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return pm;
}

}  // namespace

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
    PeriodBox->addItems({QStringLiteral("きょう"), QStringLiteral("この7日間"), QStringLiteral("すべて")});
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
    connect(ExportBtn, &QPushButton::clicked, this, &TRecordForm::ExportBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TRecordForm::load() {
    // No file yet is the ordinary first day, not a failure.
    const bool exists = QFileInfo::exists(store_->path());
    if (exists && !store_->open(TRecordStore::Access::ReadOnly)) {
        EmptyLabel->setText(store_->errorText() + QStringLiteral("\n練習はこのまま続けられます。"));
        ExportBtn->setEnabled(false);
        return;
    }
    const QList<DrillRow> drills = exists ? store_->drills() : QList<DrillRow>{};
    empty_ = drills.isEmpty();
    ExportBtn->setEnabled(!empty_);
    if (empty_) {
        Pages->setCurrentWidget(EmptyLabel);
        return;
    }
    Pages->setCurrentWidget(RecordTabs);
    fillChart(drills);
    fillWeakKeys();
    fillTable();
}

void TRecordForm::fillChart(const QList<DrillRow>& drills) {
    auto* chart = new QChart;
    chart->setObjectName(QStringLiteral("Chart"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // One line per drill that has been played, in the order of the level table. A long
    // record draws each day's best time of a drill rather than thousands of dots.
    std::map<std::pair<int, int>, QList<QPointF>> lines;
    std::map<std::pair<int, int>, int> played;
    int longest = 0;
    for (const DrillRow& d : drills) {
        ++played[{d.level, int(d.mode)}];
        longest = std::max(longest, d.seconds);
    }
    for (const DrillRow& d : drills) {
        const std::pair<int, int> which{d.level, int(d.mode)};
        QList<QPointF>& points = lines[which];
        if (played[which] <= MaxDots) {
            points.append(QPointF(double(d.when.toMSecsSinceEpoch()), d.seconds));
            continue;
        }
        const double noon = double(QDateTime(d.when.date(), QTime(12, 0)).toMSecsSinceEpoch());
        if (!points.isEmpty() && points.last().x() == noon)
            points.last().setY(std::min(points.last().y(), double(d.seconds)));
        else
            points.append(QPointF(noon, d.seconds));
    }
    const double first = double(drills.first().when.toMSecsSinceEpoch());
    const double last = double(drills.last().when.toMSecsSinceEpoch());
    // At least a day across, so a first day's drills do not sit on one vertical line.
    constexpr double HalfDay = 12.0 * 3600 * 1000;
    const double left = last - first < 2 * HalfDay ? (first + last) / 2 - HalfDay : first;
    const double right = last - first < 2 * HalfDay ? (first + last) / 2 + HalfDay : last;

    auto* xAxis = new QDateTimeAxis;
    xAxis->setFormat(last - first < 2 * HalfDay ? QStringLiteral("M/d H:mm") : QStringLiteral("M/d"));
    xAxis->setTitleText(QStringLiteral("日付"));
    xAxis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(left)),
                    QDateTime::fromMSecsSinceEpoch(qint64(right)));
    xAxis->setTickCount(6);
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(QStringLiteral("タイム（秒）"));
    yAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    QList<int> levels;
    for (const auto& [which, points] : lines) {
        const int level = which.first;
        const auto mode = TInputMode(which.second);
        auto* series = new QLineSeries(chart);
        const bool daily = played[which] > MaxDots;
        series->setName(drillName(level, mode) + (daily ? QStringLiteral("（日ごとのベスト）") : QString()));
        series->setColor(drillColour(level, mode));
        series->setPointsVisible(!daily);
        series->replace(points);
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        if (!levels.contains(level)) levels << level;
    }
    for (int level : levels) {
        if (!isValidLevel(level)) continue;
        const int target = levelInfo(level).targetSeconds;
        longest = std::max(longest, target);
        auto* goal = new QLineSeries(chart);
        goal->setName(QStringLiteral("目標 %1秒（%2）").arg(target).arg(levelInfo(level).name));
        QPen pen(drillColour(level, TInputMode::Kana));
        pen.setStyle(Qt::DashLine);
        pen.setWidth(1);
        goal->setPen(pen);
        goal->append(left, target);
        goal->append(right, target);
        chart->addSeries(goal);
        goal->attachAxis(xAxis);
        goal->attachAxis(yAxis);
    }
    yAxis->setRange(0, std::ceil(longest * 1.1 / 10.0) * 10);
    // The view lets go of its previous chart (its own empty one at first) without
    // deleting it.
    QChart* previous = ProgressChart->chart();
    ProgressChart->setChart(chart);
    delete previous;
}

void TRecordForm::setPeriod(Period period) { PeriodBox->setCurrentIndex(period); }

void TRecordForm::fillWeakKeys() {
    QDateTime since;
    const QDateTime midnight(now_.date(), QTime(0, 0));
    switch (PeriodBox->currentIndex()) {
        case Today: since = midnight; break;
        case Week: since = midnight.addDays(-6); break;
        default: break;
    }
    for (int m = 0; m < 2; ++m) {
        const TInputMode mode = m == 0 ? TInputMode::Roma : TInputMode::Kana;
        Keyboards[std::size_t(m)]->setStats(store_->keyStats(mode, since));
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

void TRecordForm::fillTable() {
    const QList<DrillRow> rows = store_->lastDrills(TableRows);
    DrillTable->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const DrillRow& d = rows[r];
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
            DrillTable->setItem(r, c, item);
        }
    }
    DrillTable->resizeColumnsToContents();
}

void TRecordForm::ExportBtnClick() {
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

std::function<void(TRecordForm&)>& TRecordForm::modalHookForTesting() {
    static std::function<void(TRecordForm&)> hook;
    return hook;
}

std::function<QString()>& TRecordForm::saveFileHookForTesting() {
    static std::function<QString()> hook;
    return hook;
}

int TRecordForm::showModal() {
    auto& hook = modalHookForTesting();
    if (!hook) return exec();
    show();
    hook(*this);
    if (isVisible()) reject();
    return result();
}
