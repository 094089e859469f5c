#pragma once
#include <QWidget>
#include <array>

class QLabel;
class QRadioButton;
class QTabWidget;

// The information dialog's 表示 tab: the size of every window, among the sizes whose
// practice window fits the screen. Choosing one closes the dialog; its owner then keeps
// the size and starts the program again at it.
class SizeTab : public QWidget {
    Q_OBJECT
public:
    // Made and added to the dialog's pages, after the pages already there.
    static SizeTab* addTo(QTabWidget* pages);

    std::array<QRadioButton*, 4> SizeChoices{};  // 100, 125, 150, 200 %
    QLabel* SizeNote = nullptr;
    QLabel* FitNote = nullptr;  // shown when the screen has no room for some size

    // The size chosen while the dialog was open; 0 when none was.
    int chosen() const { return chosen_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    explicit SizeTab(QWidget* parent = nullptr);
    void offerWhatFits();
    void choose(int percent);

    int chosen_ = 0;
};
