#pragma once
#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>

#include "core/drill/info_content.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TAnima;

// A label that reports a click of the left mouse button.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The information dialog: instructions, the best times of all eight drills and
// the learner's current level. Made anew for every opening.
class TSetForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetForm(QWidget* owner = nullptr);
    ~TSetForm() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;  // ローマ字: its best times and the spellings preferred
    QPlainTextEdit* Memo1 = nullptr;

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    QGroupBox* GroupBox10 = nullptr;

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

    QLabel* Image1 = nullptr;
    QLabel* Label78 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label23 = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* CPanel = nullptr;  // a sunken panel whose caption is the current level
    TAnima* Anima1 = nullptr;
    QLabel* AllClearLabel = nullptr;
    TClickLabel* HomeUrlImage = nullptr;
    TClickLabel* MailLabel = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* KirokuBtn = nullptr;  // opens the record window, beside the close button
    QList<QPixmap> ImageList1;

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
        int level;  // LevelIndex of the drill
        bool kana;  // the Kana drill of that level
        std::array<QLabel*, 3> labels;
    };
    // In the order of the ranking tab: per level the alphanumeric, then the kana drill.
    std::array<RankBox, 8> rankBoxes() const;

    static QString emptyRankText();  // "--分 --秒"
    static QStringList memoLines();  // the instructions of the first tab

    // Fills the dialog: the page to open, the 24 best times and the rank.
    void setContent(const InfoContent& content);
    // The page shown now, 1..4 as stored.
    int shownPage() const;

    void FormShow();
    void HomeUrlImageClick();
    void MailLabelClick();
    void KirokuBtnClick();

    // Shows the dialog modally until it is closed. When a test has set the hook, the
    // dialog is shown without a modal loop, the hook plays the person, and whatever
    // the hook left open is closed afterwards.
    int showModal();
    static std::function<void(TSetForm&)>& modalHookForTesting();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void paintPicturesForScreen();
};
