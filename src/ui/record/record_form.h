#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "core/record/record_store.h"

class QChart;
class QChartView;
class QComboBox;
class QGraphicsSimpleTextItem;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class TKeyboardHeat;

// The record window きろく: progress over the days, the keys that still go wrong, the
// last drills, and the record as CSV. It only reads the record.
class TRecordForm : public QDialog {
    Q_OBJECT
public:
    enum Period { Today, Week, All };

    explicit TRecordForm(const QString& recordPath, QWidget* parent = nullptr,
                         const QDateTime& now = QDateTime::currentDateTime());
    ~TRecordForm() override;

    static QString emptyText();  // 「まだ記録がありません。練習をはじめましょう。」
    static constexpr int TableRows = 100;

    QStackedWidget* Pages = nullptr;  // the empty state, or the tabs
    QLabel* EmptyLabel = nullptr;
    QTabWidget* RecordTabs = nullptr;
    QWidget* ProgressSheet = nullptr;
    QWidget* WeakSheet = nullptr;
    QWidget* DrillsSheet = nullptr;
    QComboBox* KindBox = nullptr;  // which kind of drill the chart shows; its data: the level
    QChartView* ProgressChart = nullptr;
    QGraphicsSimpleTextItem* TargetLabel = nullptr;  // 「目標 80秒」 on the target line, if any
    QComboBox* PeriodBox = nullptr;
    std::array<TKeyboardHeat*, 2> Keyboards{};  // Roma, Kana
    std::array<QLabel*, 2> ConfusionLabels{};   // the five most frequent, per mode
    QTableWidget* DrillTable = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    void setPeriod(Period period);
    // Asks where to save (through the hook in tests) and writes the CSV there.
    void ExportBtnClick();

    int showModal();
    static std::function<void(TRecordForm&)>& modalHookForTesting();
    // Stands in for the save dialog: returns the chosen file, or empty for Cancel.
    static std::function<QString()>& saveFileHookForTesting();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void load();
    void fillKinds(int newestKind);
    void showKind(int kind);
    void placeTargetLabel(QChart* chart, int target);
    void fillWeakKeys();
    void fillTable(const QList<DrillRow>& rows);

    std::unique_ptr<TRecordStore> store_;
    QList<ProgressLine> lines_;
    std::unique_ptr<QChart> pendingChart_;
    QDateTime now_;
    bool empty_ = true;
    bool chartShown_ = false;
    bool weakFilled_ = false;
    bool tableSized_ = false;
};
