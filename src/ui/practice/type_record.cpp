// The learner's record seen from the practice window: what was asked and pressed in
// a drill, the drill handed to the recorder after it ends, and the record window.
#include <QLabel>

#include "core/record/recorder.h"
#include "ui/practice/type_unit.h"
#include "ui/record/record_form.h"
#include "ui/shell/message_boxes.h"

void TTypeForm::setUpRecorder()
{
    Recorder = new TRecorder({}, this);
    Recorder->setObjectName(QStringLiteral("Recorder"));
    connect(Recorder, &TRecorder::failed, this, [this](const QString& message) { boxes().information(this, message); });
}

// The key the learner was asked, as the question line shows it, and the key pressed,
// as its legend reads; noted before the judging moves the line on.
void TTypeForm::noteKey(bool right)
{
    QLabel* slot = LevelIndex <= 1 ? WL[8] : (LinePos >= 1 && LinePos <= 16 ? WL[LinePos] : nullptr);
    if (!slot || slot->text().isEmpty())
        return;
    const QString asked = isRoma() ? slot->text().toUpper() : slot->text();
    if (right)
        DrillRecord.noteRight(asked);
    else
        DrillRecord.noteMiss(asked, pressedSeen_);
}

void TTypeForm::notePress(QChar c)
{
    // In kana mode a held modifier names the key itself ("7 ssShift"); the character of
    // a shifted key depends on the layout.
    QChar key = c;
    bool shift = false;
    if (ShiftedKeyText.indexOf(QLatin1Char(' ')) == 1) {
        key = ShiftedKeyText.at(0);
        shift = ShiftedKeyText.contains(QLatin1String("ssShift"));
    }
    pressedSeen_ = keyAsSeen(InputMode, key, shift);
}

void TTypeForm::recordDrill()
{
    DrillRecord.level = LevelIndex;
    DrillRecord.mode = InputMode;
    DrillRecord.seconds = TotalSeconds;
    DrillRecord.misses = MissCount();
    DrillRecord.ranked = DrillRecord.misses <= 5;
    if (!DrillRecord.when.isValid())
        DrillRecord.when = QDateTime::currentDateTime();
    Recorder->record(DrillRecord);
}

void TTypeForm::OpenRecord()
{
    Recorder->flush();
    TRecordForm record(Recorder->path(), this);
    record.showModal();
    if (MainPanel)
        MainPanel->setFocus();
}
