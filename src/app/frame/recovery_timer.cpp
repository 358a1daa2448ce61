/*
 * Turns the keeper's due time into a single-shot timer: follow() hands the session to the keeper,
 * then rearms or stops the timer, and writeDue() writes through the main form's run().
 */
#include "app/frame/recovery_timer.h"

#include <algorithm>

#include "app/frame/main_form.h"

namespace tessel2 {

RecoveryTimer::RecoveryTimer(TMainForm& mainForm, RecoveryFiles files)
    : mainForm_(mainForm), keeper_(std::move(files)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryTimer::writeDue);
}

void RecoveryTimer::follow() {
    const auto now = RecoveryKeeper::Clock::now();
    keeper_.follow(mainForm_.session(), now);
    const auto due = keeper_.due();
    // A change that waits on a dialog is written once it is done.
    if (!due || mainForm_.session().History.changing) return timer_.stop();
    // Rounded up, so 1.2 ms waits 2, not 1; a due time already past gives 0 instead of a negative
    // interval.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(*due - now, RecoveryKeeper::Clock::duration{}));
    timer_.start(static_cast<int>(wait.count()));
}

void RecoveryTimer::writeDue() {
    mainForm_.run([this](Session& session) { keeper_.write(session, std::chrono::system_clock::now()); });
}

}  // namespace tessel2
