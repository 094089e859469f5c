// The window for a screen reader: names for what only pictures and colours show, and
// the question line read as one text. Nothing here changes what is drawn.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/drill/spoken_display.h"
#include "core/keyboard/input_modes.h"
#include "ui/practice/practice_window.h"
#include "ui/widgets/lamp.h"

namespace {

bool isSlot(const QObject* o) { return o->objectName().startsWith(QLatin1String("WL_")); }

// The question line's panel. Its sixteen one-character slots, most of them empty, are
// left out of the tree: the panel's own name reads the line whole.
class LinePanelAccessible : public QAccessibleWidget {
public:
    explicit LinePanelAccessible(QWidget* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> all = children();
        if (index < 0 || index >= all.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(all.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return int(children().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> children() const {
        QList<QWidget*> shown;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !isSlot(w)) shown << w;
        }
        return shown;
    }
};

QAccessibleInterface* linePanelFactory(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->objectName() == QLatin1String("MainPanel") &&
        qobject_cast<PracticeWindow*>(object->parent()))
        return new LinePanelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// Qt speaks every setting as a change, equal or not: only a real change is set.
void name(QWidget* w, const QString& text) {
    if (w->accessibleName() != text) w->setAccessibleName(text);
}
void describe(QWidget* w, const QString& text) {
    if (w->accessibleDescription() != text) w->setAccessibleDescription(text);
}

QString joined(const QString& a, const QString& b, const QString& between) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a + between + b;
}

}  // namespace

void PracticeWindow::nameControls() {
    // Before anything asks for the panel's interface, which is then kept.
    static const bool installed = (QAccessible::installFactory(&linePanelFactory), true);
    Q_UNUSED(installed);

    MainImage->setAccessibleName(QStringLiteral("キーボードの絵"));
    MainImage2->setAccessibleName(QStringLiteral("キーボードの絵（カナ）"));
    HandHidariImage->setAccessibleName(QStringLiteral("左手の絵"));
    HandMigiImage->setAccessibleName(QStringLiteral("右手の絵"));
    static const std::array<const char16_t*, 6> fingers{u"", u"親指", u"人差し指", u"中指", u"薬指", u"小指"};
    for (std::size_t f = 1; f <= 5; ++f) {
        HidariYubi[f]->setAccessibleName(QStringLiteral("左手の") + QString::fromUtf16(fingers[f]));
        MigiYubi[f]->setAccessibleName(QStringLiteral("右手の") + QString::fromUtf16(fingers[f]));
    }
    MaruImage->setAccessibleName(QStringLiteral("押すキーのしるし"));
    MaruImage2->setAccessibleName(QStringLiteral("Shift のしるし"));
    MatigaeLabel->setAccessibleName(QStringLiteral("まちがい"));

    // A ".." button does what the mode's big button beside it does.
    const auto same = [](QPushButton* b, InputMode mode) {
        b->setAccessibleName(modeInfo(mode).typedName() + QStringLiteral("にする"));
        b->setAccessibleDescription(QStringLiteral("「") + modeInfo(mode).typedName() +
                                    QStringLiteral("」のボタンと同じです"));
    };
    same(RomaBtnP, InputMode::Alphanumeric);
    same(KanaBtnP, InputMode::Kana);
    same(RomajiBtnP, InputMode::Romaji);
    KirikaeBtn->setAccessibleName(QStringLiteral("つぎのレベルへ"));

    // The figures keep their text as the name; what they count is said beside it.
    MondaiKazuLabel->setAccessibleDescription(QStringLiteral("答えた問題の数"));
    MissLabel->setAccessibleDescription(QStringLiteral("ミスの数"));
    TimeLabel->setAccessibleDescription(QStringLiteral("タイム"));
}

void PracticeWindow::renderSpeech() {
    const DrillDisplay& d = session_->display();
    const SpokenDisplay spoken = speak(d);

    // Each new question, message or hint changes the name, which a screen reader speaks.
    name(MainPanel, joined(spoken.line, spoken.hint, QStringLiteral("。")));
    // Heard as it comes, after the line's own message.
    name(MeasuresLabel, spoken.measures);
    describe(MainPanel, joined(spoken.hint, d.note, QStringLiteral("　")));
    for (QLabel* picture : {MainImage, MainImage2, HandHidariImage, HandMigiImage, MaruImage})
        describe(picture, spoken.hint);
    // Its text is coloured markup; the letters are what is read.
    name(RomajiGuide, d.guideTyped + d.guideRest);

    const std::array<Lamp*, 4> lamps{nullptr, LED1, LED2, LED3};
    for (const InputModeInfo& mode : inputModes())
        name(lamps.at(std::size_t(mode.lamp)),
             spokenLamp(mode.mode, d.level.modeCleared.at(std::size_t(mode.lamp - 1))));
}
