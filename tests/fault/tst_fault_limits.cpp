// The window against limits of the machine: a file-size limit below the settings
// file, a FIFO in the settings file's place, and memory running out in a handler.
// Each is told in a box, and the window goes back to waiting for Space.
#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "app/startup.h"
#include "drill_keys.h"
#include "ui/shell/pico_application.h"

using namespace drill;

namespace {

// One drill under its target from Space to the end of the result sequence.
void playDrill(PracticeWindow& form) {
    space(form);
    for (int s = 0; s < 40; ++s)
        form.session().clockTick();
    for (int n = 0; n < 100 && !ui(form).EndTimer->isActive(); ++n)
        typeExpected(form);
    for (int tick = 0; tick < 12 && ui(form).EndTimer->isActive(); ++tick)
        form.session().resultTick();
}

class Throwing : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::bad_alloc();
        return QObject::event(e);
    }
};

}  // namespace

class TestLimits : public QObject {
    Q_OBJECT
private slots:
    void fileSizeLimitFailsLikeFullDisk();
    void fifoInPlaceOfSettings();
    void outOfMemoryToldInPlainWords();
};

// ulimit -f below the size of the settings file: the best time cannot be stored,
// which is told; the program lives on and the file is as it was.
void TestLimits::fileSizeLimitFailsLikeFullDisk() {
    TempProgramDir dir;
    QByteArray old = "[Level]\r\nMode=1\r\n";
    while (old.size() < 16384)
        old += "; notes the learner keeps beside the settings\r\n";
    dir.writeSettings(old);
    RecordingBoxes boxes;
    auto form = showForm();

    letFileSizeLimitFailWrites();
    struct rlimit saved = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    limited.rlim_cur = 8192;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    playDrill(*form);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    QCOMPARE(boxes.texts(), QStringList{QDir::toNativeSeparators(dir.settingsPath()) +
                                        QStringLiteral(" に書き込めません.")});
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Error);
    QCOMPARE(lineText(*form), StartPrompt);
    QVERIFY(form->session().waitingForStart());
    QVERIFY(buttonsEnabled(*form));
    QCOMPARE(dir.settings(), old);
    QCOMPARE(QDir(dir.programDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Picoram.ini"});
}

// Before, the window never showed: open() waited for a writer for good.
void TestLimits::fifoInPlaceOfSettings() {
    TempProgramDir dir;
    QCOMPARE(::mkfifo(QFile::encodeName(dir.settingsPath()).constData(), 0600), 0);
    RecordingBoxes boxes;
    auto form = showForm();
    QVERIFY(form->isVisible());
    QCOMPARE(lineText(*form), StartPrompt);
    QCOMPARE(form->session().level(), 0);
    QCOMPARE(form->session().mode(), InputMode::Alphanumeric);
    QVERIFY(boxes.boxes.isEmpty());

    form->close();  // two values to write, one box
    QCOMPARE(boxes.texts(), QStringList{QDir::toNativeSeparators(dir.settingsPath()) +
                                        QStringLiteral(" に書き込めません.")});
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(dir.settingsPath()).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

void TestLimits::outOfMemoryToldInPlainWords() {
    RecordingBoxes boxes;
    const QString told = QStringLiteral("メモリが足りないため、この操作を続けられません.");
    runHandler([] { throw std::bad_alloc(); });
    Throwing target;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&target, &event);  // through the application's net
    QCOMPARE(boxes.texts(), (QStringList{told, told}));
    QCOMPARE(boxes.boxes[1].caption, QStringLiteral("ピコラム"));
}

int main(int argc, char** argv) {
    PicoApplication app(argc, argv);
    TestLimits test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fault_limits.moc"
