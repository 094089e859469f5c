#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "core/record/record_store.h"
#include "ui/record/record_window.h"

class QChart;
class QChartView;
class QComboBox;
class QGraphicsEllipseItem;
class QGraphicsSimpleTextItem;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class KeyboardHeat;

// The record window きろく: progress over the days, the keys that still go wrong, the
// last drills, and the record as CSV. It only reads the record.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    enum Period { Today, Week, All };

    explicit RecordDialog(const QString& recordPath, QWidget* parent = nullptr,
                          const QDateTime& now = QDateTime::currentDateTime());
    ~RecordDialog() override;

    static QString emptyText();  // 「まだ記録がありません。練習をはじめましょう。」
    static constexpr int TableRows = 100;

    QStackedWidget* Pages = nullptr;  // the empty state, or the tabs
    QLabel* EmptyLabel = nullptr;
    QTabWidget* RecordTabs = nullptr;
    QWidget* ProgressSheet = nullptr;
    QWidget* WeakSheet = nullptr;
    QScrollArea* WeakScroll = nullptr;  // the weak keys, scrolled where the window is short (once shown)
    QWidget* DrillsSheet = nullptr;
    QComboBox* KindBox = nullptr;          // which chart of drills is shown; its data: the chart's name
    QPushButton* OtherChartBtn = nullptr;  // to the level's other chart, where the record has one
    // What the chart shows of its drills: タイム, 打鍵/秒, 正確率, and 文字/分 where they were
    // counted (shown first there); a course's lessons: 正確率 and キー/分. Its data: a ChartMeasure.
    QComboBox* MeasureBox = nullptr;
    enum ChartMeasure { TimeMeasure, KeysMeasure, AccuracyMeasure, CharactersMeasure, KeysPerMinuteMeasure };
    QChartView* ProgressChart = nullptr;
    QGraphicsSimpleTextItem* TargetLabel = nullptr;  // 「目標 80秒」 on the target line, if any
    QComboBox* PeriodBox = nullptr;
    // The letter keyboard shows 英数 or ローマ字, as chosen here (both type on the letters).
    QComboBox* LetterModeBox = nullptr;
    std::array<KeyboardHeat*, 2> Keyboards{};  // the letter keyboard, Kana
    std::array<QLabel*, 2> ConfusionLabels{};  // the five most frequent, per mode
    QComboBox* HeatBox = nullptr;              // the keys coloured by まちがい or 速さ
    // にがて練習 of the letter keyboard's mode, and of カナ: the window closes and the
    // practice window starts it.
    QPushButton* NigateBtn = nullptr;
    QPushButton* NigateKanaBtn = nullptr;
    QTableWidget* DrillTable = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    void setPeriod(Period period);
    // Asks where to save (through the hook in tests) and writes the CSV there.
    void exportCsv();

    int showModal();
    void setVisible(bool visible) override;
    // What the learner asked to practise on closing (a にがて button, a key clicked).
    PracticeRequest practiceRequest() const { return request_; }
    void askPractice(InputMode mode, const QStringList& keys);
    // Opened where nobody would act on a request (from the information dialog): no
    // にがて buttons, and a key clicked asks nothing.
    void offerPractice(bool offered);
    static std::function<void(RecordDialog&)>& modalHookForTesting();
    // Stands in for the save dialog: returns the chosen file, or empty for Cancel.
    static std::function<QString()>& saveFileHookForTesting();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();
    void fillKinds(const QString& newest);
    void showKind(const QString& kind);  // a chart of the catalogue, by its name
    void offerOtherChart(const QString& kind);
    // The chart of one measure other than the time, each drill of the kind a line.
    void offerMeasures(const QString& kind);
    void showMeasure(const QString& kind, ChartMeasure measure);
    void putChart(std::unique_ptr<QChart> chart);
    void placeTargetLabel(QChart* chart, int target);
    void fitToScreen();
    void placeWeakKeys();
    void fitWeakSheet();
    void showReadout(QPointF at, QPoint global);  // at: in the chart view's viewport
    void hideReadout();
    void fillWeakKeys();
    void fillTable(const QList<DrillRow>& rows);

    InputMode keyboardMode(int m) const;

    std::unique_ptr<RecordStore> store_;
    PracticeRequest request_;
    bool practiceOffered_ = true;
    QList<ProgressLine> lines_;
    std::unique_ptr<QChart> pendingChart_;
    QGraphicsEllipseItem* hoverRing_ = nullptr;  // of the chart last built
    QWidget* weakKeys_ = nullptr;                // the sheet's controls
    QGridLayout* weakGrid_ = nullptr;
    QHBoxLayout* periodRow_ = nullptr;
    QHBoxLayout* legendUnder_ = nullptr;
    QLabel* hoverHint_ = nullptr;  // how to read and use the heat maps
    QWidget* legend_ = nullptr;    // the heat map's colours, in the period row or under it
    bool legendBeside_ = true;
    QDateTime now_;
    int chosenMeasure_ = -1;  // the ChartMeasure the learner chose; -1: each chart's first
    bool empty_ = true;
    bool chartShown_ = false;
    bool fitted_ = false;
    bool weakFilled_ = false;
    bool tableSized_ = false;
};
