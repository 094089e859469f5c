#pragma once
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <array>

#include "ui/practice/practice_window.h"
#include "ui/widgets/lamp.h"

// The practice window's controls, found by their object names as a person finds
// them by sight; index 0 of the arrays is unused.
struct FormView {
    QLabel* MainImage2;
    QLabel* MainImage;
    QLabel* HandHidariImage;
    QLabel* HandMigiImage;
    std::array<QLabel*, 6> HidariYubi{};
    std::array<QLabel*, 6> MigiYubi{};
    QLabel* MaruImage;
    QLabel* MaruImage2;
    QLabel* TimeLabel;
    QGroupBox* SiroutoKanaBox;
    QFrame* MainPanel;
    QGroupBox* LevelBox;
    QPushButton* CloseBtn;
    QGroupBox* SiroutoAbcBox;
    QPushButton* HelpBtn;
    QPushButton* RestartBtn;
    std::array<QLabel*, 17> WL{};
    QLabel* MatigaeLabel;
    QFrame* LevelRule;
    Lamp* LED1;
    Lamp* LED2;
    Lamp* LED3;
    QToolButton* RomaBtn;
    QToolButton* KanaBtn;
    QPushButton* RomaBtnP;
    QPushButton* KanaBtnP;
    QToolButton* RomajiBtn;
    QPushButton* RomajiBtnP;
    QLabel* RomajiGuide;
    std::array<QFrame*, 5> LevelPanel{};
    std::array<QLabel*, 5> LevelLabel{};
    QPushButton* KirikaeBtn;
    QLabel* MondaiKazuLabel;
    QLabel* KazuLabel;
    QLabel* MissLabel;
    QLabel* BatuLabel;
    QLabel* MokuhyouLabel;
    std::array<QLabel*, 4> RL{};
    std::array<QLabel*, 4> RankLabel{};
    QTimer* SeikaiTimer;
    QTimer* EndTimer;
    QTimer* TypeTimer;
    QTimer* HintTimer;
};

// Every control must be there under its name: a missing one fails the test at once.
FormView ui(const PracticeWindow& form);
