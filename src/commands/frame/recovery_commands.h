#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "commands/frame/session.h"
#include "core/recovery/recovery_schedule.h"
#include "core/recovery/recovery_store.h"

namespace tessel2 {

// Keeps the changes of the open dataset that wait to be saved in this run's
// recovery file, by RecoverySchedule's rule, so that a run that is killed,
// or dies with the machine, loses none of them; the file goes once nothing
// waits any more (the dataset saved, closed, or undone to its saved state).
//
// The window calls follow() after every command and window event and
// write() when due() has come (a timer).
class RecoveryKeeper {
public:
    using Clock = RecoverySchedule::Clock;
    explicit RecoveryKeeper(RecoveryFiles files) : files_(std::move(files)) {}

    const RecoveryFiles& files() const { return files_; }

    // Notes a change of the dataset since the last call; with nothing left
    // to keep, removes this run's file.
    void follow(const Session& session, Clock::time_point now);
    // When the file is to be written next; nothing while no change waits.
    std::optional<Clock::time_point> due() const { return schedule_.due(); }
    // Writes the file, unless a change is running (it is written after it).
    // A write that fails is told once a run, on the status line; the editing
    // goes on, and the next change tries again.
    void write(Session& session, std::chrono::system_clock::time_point now);

private:
    RecoveryFiles files_;
    RecoverySchedule schedule_;
    std::optional<std::uint64_t> followed_;  // the revision last followed while changes waited
    bool failureTold_ = false;
};

// The question for a recovery file: "前回終了したときに保存されていなかった
// 変更があります（FILE、時刻）。復元しますか？", the file the dataset came from
// and when the recovery file was written, in local time.
std::string recoveryQuestion(const RecoveryEntry& entry);

// At start: the changes that earlier runs left unsaved, the newest first,
// each with recoveryQuestion. はい opens it as the dataset (after the save
// question of a dataset that is open), modified, saved by 名前を付けて保存,
// which proposes the file it came from; いいえ keeps the file for a later
// start; 破棄 removes it. Files that are damaged are told and set aside.
void OfferRecoveredDatasets(Session& session, const RecoveryFiles& files);

}  // namespace tessel2
