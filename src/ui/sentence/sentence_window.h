#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "core/drill/drill_measures.h"
#include "core/drill/drill_runner.h"
#include "core/progress/sentence_standing.h"
#include "ui/shell/key_event.h"

class QLabel;
class QPushButton;
class QRadioButton;
class SentenceView;
class SettingsMap;

// 文章練習: a window of its own over the practice window, hosting a runner of its own.
// The mode is the practice window's (カナ or ローマ字); a length is chosen (5 or 10
// sentences, 1, 3 or 5 minutes), and Space starts, as in the practice window. The best
// three of the length chosen, by characters a minute, stand above the sentence; under
// it the counters, the measures of the last drill, and the keyboard with the hint.
class SentenceWindow : public QDialog {
    Q_OBJECT
public:
    SentenceWindow(SettingsMap& settings, InputMode mode, QWidget* owner = nullptr);
    ~SentenceWindow() override;

    DrillRunner& runner() const { return *runner_; }
    int lengthIndex() const { return length_; }
    void chooseLength(int index);

    // Shows the window until it is closed. With the hook set, it is shown without a
    // loop, the hook plays the person, and whatever it left open is closed.
    int showModal();
    static std::function<void(SentenceWindow&)>& modalHookForTesting();
    // What the end of a drill shows: 「45 文字/分　3.2 打鍵/秒　正確率 96%」 and where it
    // stands against the school targets (40 and 60 characters a minute).
    static QString measuresLine(const DrillMeasures& m);

    // Controls, found by these object names too.
    SentenceView* View = nullptr;
    QLabel* ModeLabel = nullptr;
    std::array<QRadioButton*, 5> LengthBtn{};
    QLabel* BestLabel = nullptr;
    QLabel* CountLabel = nullptr;
    QLabel* MissLabel = nullptr;
    QLabel* TimeLabel = nullptr;
    QLabel* MissMark = nullptr;
    QLabel* MeasuresLabel = nullptr;
    QLabel* KeyboardImage = nullptr;
    QLabel* Ring = nullptr;
    QLabel* ShiftRing = nullptr;
    QLabel* HintLabel = nullptr;
    QPushButton* CloseBtn = nullptr;

signals:
    // A drill ended: for the learner's record.
    void drillFinished(const DrillResult& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void render();
    void showBest();

    SettingsMap& settings_;
    InputMode mode_;
    SentenceStanding standing_;
    DrillRunner* runner_ = nullptr;
    KeyTranslator keys_;
    int length_ = 0;
};
