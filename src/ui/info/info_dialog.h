#pragma once
#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>

#include "core/progress/info_content.h"
#include "ui/info/click_label.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class Animation;
class SizeTab;
class SoundTab;

// The information dialog: instructions, the best times of all eight drills and
// the learner's current level. Made anew for every opening.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit InfoDialog(QWidget* owner = nullptr);
    ~InfoDialog() override;

    QTabWidget* Pages = nullptr;
    QWidget* InstructionsTab = nullptr;
    QWidget* RankingTab = nullptr;
    QWidget* AboutTab = nullptr;
    QWidget* RomajiTab = nullptr;   // ローマ字: its best times and the spellings preferred
    SoundTab* SoundPage = nullptr;  // 音: the sounds chosen (sound_tab.cpp)
    SizeTab* ViewTab = nullptr;     // 表示: the size of the windows (size_tab.h)
    QPlainTextEdit* Instructions = nullptr;

    QGroupBox* AboutBox = nullptr;
    QGroupBox* LevelBox = nullptr;
    QGroupBox* SiroutoAbcBox = nullptr;
    QGroupBox* SiroutoKanaBox = nullptr;
    QGroupBox* SyodanAbcBox = nullptr;
    QGroupBox* SyodanKanaBox = nullptr;
    QGroupBox* SihanAbcBox = nullptr;
    QGroupBox* SihanKanaBox = nullptr;
    QGroupBox* MeijinAbcBox = nullptr;
    QGroupBox* MeijinKanaBox = nullptr;

    QLabel* Sirouto_Label_E1 = nullptr;
    QLabel* Sirouto_Label_E2 = nullptr;
    QLabel* Sirouto_Label_E3 = nullptr;
    QLabel* Sirouto_Label_K1 = nullptr;
    QLabel* Sirouto_Label_K2 = nullptr;
    QLabel* Sirouto_Label_K3 = nullptr;
    QLabel* Syodan_Label_E1 = nullptr;
    QLabel* Syodan_Label_E2 = nullptr;
    QLabel* Syodan_Label_E3 = nullptr;
    QLabel* Syodan_Label_K1 = nullptr;
    QLabel* Syodan_Label_K2 = nullptr;
    QLabel* Syodan_Label_K3 = nullptr;
    QLabel* Sihan_Label_E1 = nullptr;
    QLabel* Sihan_Label_E2 = nullptr;
    QLabel* Sihan_Label_E3 = nullptr;
    QLabel* Sihan_Label_K1 = nullptr;
    QLabel* Sihan_Label_K2 = nullptr;
    QLabel* Sihan_Label_K3 = nullptr;
    QLabel* Meijin_Label_E1 = nullptr;
    QLabel* Meijin_Label_E2 = nullptr;
    QLabel* Meijin_Label_E3 = nullptr;
    QLabel* Meijin_Label_K1 = nullptr;
    QLabel* Meijin_Label_K2 = nullptr;
    QLabel* Meijin_Label_K3 = nullptr;

    QLabel* ProgramIcon = nullptr;
    QLabel* AboutLabel = nullptr;
    QFrame* LevelRule = nullptr;
    QLabel* LevelCaption = nullptr;
    QFrame* LevelCaptionRule = nullptr;
    QLabel* CPanel = nullptr;  // a sunken panel whose caption is the current level
    Animation* Trophy = nullptr;
    QLabel* AllClearLabel = nullptr;
    ClickLabel* HomeUrlImage = nullptr;
    ClickLabel* MailLabel = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* KirokuBtn = nullptr;     // opens the record window, beside the close button
    QPushButton* CourseBtn = nullptr;     // コース: closes the dialog for the course window
    QPushButton* SentencesBtn = nullptr;  // 文章: closes the dialog for 文章練習
    QList<QPixmap> TrophyFrames;

    // The ローマ字 tab: a box of three best times per level, and the spellings the guide
    // shows first (し shi, ち chi, つ tsu, ふ fu, じ ji, ん nn).
    std::array<QGroupBox*, 4> RomajiBoxes{};
    std::array<std::array<QLabel*, 3>, 4> RomajiRankLabels{};
    QGroupBox* SpellingBox = nullptr;
    std::array<QCheckBox*, 6> SpellingChecks{};
    static const std::array<QString, 6>& spellingChoices();
    // The spellings ticked now, in the order of the choices.
    QStringList preferredSpellings() const;

    // One group box of the ranking tab: its drill and the labels of "_1", "_2", "_3".
    struct RankBox {
        QGroupBox* box;
        int level;  // the drill's level, 0..3
        bool kana;  // the Kana drill of that level
        std::array<QLabel*, 3> labels;
    };
    // In the order of the ranking tab: per level the alphanumeric, then the kana drill.
    std::array<RankBox, 8> rankBoxes() const;

    static QString emptyRankText();  // "--分 --秒"
    static QStringList memoLines();  // the instructions of the first tab
    static QString versionText();    // "Ver1.0": the project's version as the about tab shows it

    // Fills the dialog: the page to open, the 24 best times and the rank.
    void setContent(const InfoContent& content);
    // The page shown now, 1..6 as stored.
    int shownPage() const;
    // F1 asks for help: the instructions, whichever page was left open last.
    void turnToInstructions();

    void fillBeforeShowing();
    void openSupportPage();
    void writeMail();
    void askForRecord();
    // コース was clicked: the dialog closes, and its owner opens the course.
    void askForCourse();
    bool courseAsked() const { return courseAsked_; }
    // 文章 was clicked: the dialog closes, and its owner opens 文章練習.
    void askForSentences();
    bool sentencesAsked() const { return sentencesAsked_; }

    // Shows the dialog modally until it is closed. When a test has set the hook, the
    // dialog is shown without a modal loop, the hook plays the person, and whatever
    // the hook left open is closed afterwards.
    int showModal();
    static std::function<void(InfoDialog&)>& modalHookForTesting();

signals:
    // きろく was clicked: the owner opens the record window over the dialog, as it does
    // for F2.
    void recordAsked();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool courseAsked_ = false;
    bool sentencesAsked_ = false;
    void buildControls();
    void paintPicturesForScreen();
};
