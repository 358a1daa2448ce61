#pragma once

#include <chrono>
#include <optional>

namespace tessel2 {

// When the recovery file is written: once the changes have paused for
// QuietTime, and while they go on without such a pause, no later than
// LongestWait after the first change not yet written. The window's timer
// tells it each change and each write and asks when the next write is due;
// the clock is the caller's, so the rule is tested with times of its own.
class RecoverySchedule {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration QuietTime = std::chrono::seconds(2);
    static constexpr Clock::duration LongestWait = std::chrono::seconds(30);

    // The dataset changed (an edit, an undo, a redo).
    void changed(Clock::time_point now);
    // The changes so far are on disk, or need not be (the dataset was saved,
    // closed, or undone back to the state saved).
    void written();
    // When the next write is due; nothing while no change waits.
    std::optional<Clock::time_point> due() const;

private:
    std::optional<Clock::time_point> firstWaiting_, lastChange_;
};

}  // namespace tessel2
