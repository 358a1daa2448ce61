#pragma once

#include <QObject>
#include <QTimer>

#include "commands/frame/recovery_commands.h"

namespace tessel2 {

class TMainForm;

// The main window's recovery file: a timer that writes it when RecoveryKeeper
// says it is due, set anew after every command and window event (follow).
class RecoveryTimer : public QObject {
    Q_OBJECT
public:
    RecoveryTimer(TMainForm& mainForm, RecoveryFiles files);

    const RecoveryFiles& files() const { return keeper_.files(); }
    // After a command or window event: notes a change and sets the timer;
    // with nothing left to keep, the file goes (a save, a close, Exit).
    void follow();
    // Changes wait to be written: the timer runs.
    bool pending() const { return timer_.isActive(); }

private:
    void writeDue();

    TMainForm& mainForm_;
    RecoveryKeeper keeper_;
    QTimer timer_;
};

}  // namespace tessel2
