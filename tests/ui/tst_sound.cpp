// The 音 tab as the learner meets it: every sound off at first, chosen with a tick and a
// volume, kept in the settings file, and a plain word when nothing can be heard.
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "ui/info/info_dialog.h"
#include "ui/info/sound_tab.h"
#include "ui/practice/practice_window.h"
#include "ui/sound/sound_player.h"
#include "test_support.h"

// Drives the information dialog from a practice window through a modal hook, works the ticks,
// sliders and try buttons of its sound page, and compares what the page shows, what it signals and
// what reaches the settings file. Each case gets its own program folder, opens the window with
// showForm and enters the dialog through openInfo, whose callback ends by clicking the close
// button. The dialog hook and the sound module folder are set through static functions, so they
// would outlast a case; cleanup puts both back.
Q_DECLARE_METATYPE(SoundCue)

namespace {
// QVERIFY in a helper returns from the helper alone: a picture that cannot be saved marks the test
// failed, but the caller runs on.
void snapshot(const QPixmap& picture, const QString& name) {
    const QString dir = qEnvironmentVariable("PICORAM_SNAPSHOT_DIR");
    if (!dir.isEmpty()) QVERIFY(picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// The callback runs inside form.openInfo(), while the dialog is up. A check that fails in it
// leaves the callback only, so the code after openInfo still runs.
void openInfo(PracticeWindow& form, const std::function<void(InfoDialog&)>& person) {
    bool seen = false;
    InfoDialog::modalHookForTesting() = [&](InfoDialog& d) {
        seen = true;
        person(d);
    };
    form.openInfo();
    // The hook holds references to locals of this function, so it is cleared before QVERIFY, which
    // may return early. A dialog that never called the hook is caught by `seen`.
    InfoDialog::modalHookForTesting() = nullptr;
    QVERIFY(seen);
}

// Cuts from the heading to the end of the file, not to the next heading, so an exact comparison
// also demands that [Sound] is the last section. Empty when there is no such section.
QByteArray soundSection(const QByteArray& settings) {
    const qsizetype at = settings.indexOf("[Sound]");
    return at < 0 ? QByteArray() : settings.mid(at);
}
}  // namespace

class TestSound : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramDir> dir_;

private slots:
    void initTestCase() {
        // No test may beep on a developer's desktop: no server is ever reached.
        qputenv("PULSE_SERVER", "unix:/nonexistent/picoram-test");
    }
    void init() { dir_ = std::make_unique<TempProgramDir>(); }
    // Runs after a failed case too, so a check that returned early cannot pass its hook or module
    // folder on to the next case.
    void cleanup() {
        InfoDialog::modalHookForTesting() = nullptr;
        SoundPlayer::setModuleDirForTesting(QString());
        dir_.reset();
    }

    void chosenOnTheTabAndKept() {
        // The settings begin without a [Sound] section, so the ticks and volumes checked below are
        // the defaults.
        const QByteArray before("[Level]\r\nMode=1\r\n");
        dir_->writeSettings(before);
        auto form = showForm();
        openInfo(*form, [](InfoDialog& d) {
            d.Pages->setCurrentWidget(d.SoundPage);
            QCOMPARE(d.Pages->tabText(d.Pages->currentIndex()), QStringLiteral("音"));
            QStringList captions;
            // Checks, Volumes and TryButtons share one index, that of the cue; the captions are
            // gathered in that order and compared as a list after the loop.
            for (std::size_t i = 0; i < SoundCueCount; ++i) {
                captions << d.SoundPage->Checks[i]->text();
                QVERIFY(!d.SoundPage->Checks[i]->isChecked());
                QCOMPARE(d.SoundPage->Volumes[i]->value(), SoundChoice::DefaultVolume);
                QVERIFY(d.SoundPage->Checks[i]->isVisible());
                QVERIFY(d.SoundPage->TryButtons[i]->isVisible());
            }
            QCOMPARE(captions, (QStringList{"正しいキー", "まちがい", "練習のおわり", "新記録"}));
            snapshot(d.grab(), QStringLiteral("setdlg_5_sound"));
            // Looked at, nothing chosen: the file stays as it was.
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        });
        QVERIFY(soundSection(dir_->settings()).isEmpty());
        // The start of the file must survive byte for byte, its CRLF line ends included; what
        // follows it may change, as long as no [Sound] section appears.
        QVERIFY(dir_->settings().startsWith(before));

        openInfo(*form, [](InfoDialog& d) {
            QCOMPARE(d.Pages->currentWidget(), d.SoundPage);  // the page left open
            const std::size_t miss = indexOf(SoundCue::Miss);
            QTest::mouseClick(d.SoundPage->Checks[miss], Qt::LeftButton);
            d.SoundPage->Volumes[miss]->setValue(30);
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        });
        QVERIFY(dir_->settings().contains("ActivePage=5"));
        // One changed cue writes the whole section: two keys for each of the four cues, the
        // untouched ones with tick 0 and volume 60.
        QCOMPARE(soundSection(dir_->settings()),
                 QByteArray("[Sound]\r\nRightKey=0\r\nRightKeyVolume=60\r\nMiss=1\r\nMissVolume=30\r\n"
                            "DrillEnd=0\r\nDrillEndVolume=60\r\nNewBest=0\r\nNewBestVolume=60\r\n"));
        QCOMPARE(form->sound().choices()[indexOf(SoundCue::Miss)], (SoundChoice{true, 30}));

        // A new start reads them back.
        form.reset();
        // The first window was destroyed before this one is built, so the choice can only come
        // from the file, not from a window still alive.
        form = showForm();
        QCOMPARE(form->sound().choices()[indexOf(SoundCue::Miss)], (SoundChoice{true, 30}));
        openInfo(*form, [](InfoDialog& d) {
            QVERIFY(d.SoundPage->Checks[indexOf(SoundCue::Miss)]->isChecked());
            QVERIFY(!d.SoundPage->Checks[indexOf(SoundCue::RightKey)]->isChecked());
            QCOMPARE(d.SoundPage->Volumes[indexOf(SoundCue::Miss)]->value(), 30);
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        });
    }

    // A volume is heard as it is chosen, at the value chosen; opening the tab plays nothing.
    void volumeHeardAsChosen() {
        // Only one volume is given. The keys left out fall back to their defaults: the new best
        // stays off, and the right key is tried at DefaultVolume below.
        dir_->writeSettings("[Sound]\r\nNewBestVolume=20\r\n");
        auto form = showForm();
        openInfo(*form, [](InfoDialog& d) {
            d.Pages->setCurrentWidget(d.SoundPage);
            QSignalSpy tried(d.SoundPage, &SoundTab::tried);
            QSlider* volume = d.SoundPage->Volumes[indexOf(SoundCue::NewBest)];
            QCOMPARE(volume->value(), 20);
            // Setting the choices from code moves the slider from 20 to 25 but must not emit
            // tried; only the learner's own action may sound.
            SoundChoices shown = d.SoundPage->choices();
            shown[indexOf(SoundCue::NewBest)].volume = 25;
            d.SoundPage->setChoices(shown);
            QVERIFY(tried.isEmpty());
            // A click right of the handle steps the volume up.
            QTest::mouseClick(volume, Qt::LeftButton, {}, QPoint(volume->width() - 4, volume->height() / 2));
            // One page step is 10, so 25 becomes 35. The single signal carries the new value,
            // which means it is sent after the slider has moved.
            QCOMPARE(volume->value(), 35);
            QCOMPARE(tried.size(), 1);
            QCOMPARE(tried[0][0].value<SoundCue>(), SoundCue::NewBest);
            QCOMPARE(tried[0][1].toInt(), 35);
            QTest::mouseClick(d.SoundPage->TryButtons[indexOf(SoundCue::RightKey)], Qt::LeftButton);
            QCOMPARE(tried.size(), 2);
            QCOMPARE(tried[1][0].value<SoundCue>(), SoundCue::RightKey);
            QCOMPARE(tried[1][1].toInt(), SoundChoice::DefaultVolume);
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        });
        // Tried is not chosen: the new best stays off, its volume kept as moved.
        QCOMPARE(form->sound().choices()[indexOf(SoundCue::NewBest)], (SoundChoice{false, 35}));
    }

    // ▶ where nothing can be heard: the tab says why, in words, and nothing else breaks.
    void tryWithoutSound_data() {
        // `module` chooses whether the sound module can be found; `says` is only the beginning of
        // the message expected.
        QTest::addColumn<bool>("module");
        QTest::addColumn<QString>("says");
        QTest::newRow("no sound server") << true << QStringLiteral("音を出");
        QTest::newRow("no sound module")
            << false << QStringLiteral("音の部品 libpicoram_sound.so が見つかりません。");
    }
    void tryWithoutSound() {
        QFETCH(bool, module);
        QFETCH(QString, says);
        QTemporaryDir empty;
        // An empty temporary folder gives the row without a module. The folder is set before the
        // window is built and put back in cleanup.
        SoundPlayer::setModuleDirForTesting(module ? QStringLiteral(PICORAM_BINARY_DIR) : empty.path());
        auto form = showForm();
        openInfo(*form, [&](InfoDialog& d) {
            d.Pages->setCurrentWidget(d.SoundPage);
            QVERIFY(!d.SoundPage->ProblemLabel->isVisible());
            QTest::mouseClick(d.SoundPage->TryButtons[indexOf(SoundCue::Miss)], Qt::LeftButton);
            // The message need not be there when the click returns, so the check is repeated while
            // events are processed, for up to ten seconds.
            QTRY_VERIFY_WITH_TIMEOUT(d.SoundPage->ProblemLabel->isVisible(), 10000);
            QVERIFY2(d.SoundPage->ProblemLabel->text().startsWith(says),
                     qPrintable(d.SoundPage->ProblemLabel->text()));
            snapshot(d.grab(), QStringLiteral("setdlg_5_sound_problem"));
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        });
        // Told again at the next opening, without another try.
        openInfo(*form, [&](InfoDialog& d) {
            // This is a second opening from the same window, and no button has been clicked in it:
            // the message was kept from the first.
            QVERIFY(d.SoundPage->ProblemLabel->text().startsWith(says));
            QTest::mouseClick(d.CloseButton, Qt::LeftButton);
        });
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
