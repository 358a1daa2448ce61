/*
 * Keeps the times of the first and the latest unwritten change, set and cleared so that
 * lastChange_ holds a time whenever firstWaiting_ does.
 */
#include "core/recovery/recovery_schedule.h"

#include <algorithm>

namespace tessel2 {

void RecoverySchedule::changed(Clock::time_point now) {
    if (!firstWaiting_) firstWaiting_ = now;
    lastChange_ = now;
}

void RecoverySchedule::written() {
    firstWaiting_.reset();
    lastChange_.reset();
}

std::optional<RecoverySchedule::Clock::time_point> RecoverySchedule::due() const {
    if (!firstWaiting_) return std::nullopt;
    // Changes every second from 0 s to 29 s: min(29 + 2, 0 + 30) gives 30 s.
    return std::min(*lastChange_ + QuietTime, *firstWaiting_ + LongestWait);
}

}  // namespace tessel2
