#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/error.h"

namespace tessel2 {

// A running program as its recovery file is named after it: its process id,
// when it started (clock ticks after boot, /proc/PID/stat) and the boot it
// runs in. A process id alone is taken again by other programs once its
// process ends; with its start time and the boot it names one process only,
// so a file is never taken from a program still running, whichever build or
// installation of the program it is, and never left for good because an
// unrelated program got the id.
struct ProcessIdentity {
    int pid = 0;
    std::uint64_t startTicks = 0;
    std::string bootId;  // 32 hex digits
    bool operator==(const ProcessIdentity&) const = default;
};

ProcessIdentity currentProcess();
// Whether that process is still running (one that has ended but was not yet
// waited for is not).
bool isRunning(const ProcessIdentity& process);

// The user's folder of recovery files: $XDG_STATE_HOME/Tessel2/recovery
// where XDG_STATE_HOME names an absolute folder, else
// ~/.local/state/Tessel2/recovery.
std::string recoveryFolder();

// A recovery file that a run which has ended left behind.
struct RecoveryEntry {
    std::string path;
    ProcessIdentity writer;
    std::chrono::system_clock::time_point written;
    std::string filePath, fileTitle;  // the file its dataset came from
};

struct RecoveryListing {
    std::vector<RecoveryEntry> entries;  // the newest first
    std::vector<Error> setAside;         // the files found damaged and renamed, each told
};

// The recovery files of one folder, as this run sees them: its own file
// (named after it), and those of runs that have ended.
class RecoveryFiles {
public:
    explicit RecoveryFiles(std::string folder, ProcessIdentity self = currentProcess());

    const std::string& ownPath() const { return ownPath_; }

    // Writes this run's file (the folder is made when missing). Throws Error
    // saying that the changes could not be kept for recovery, and why.
    void write(const AppState& s, std::chrono::system_clock::time_point now) const;
    // Removes this run's file (after a save, a close, at the end).
    void removeOwn() const;

    // The files of runs that are no longer running. A file that is cut or
    // no recovery file is renamed (NAME.damaged), left for a person to look
    // at, and told; the temporary file of a write that such a run did not
    // finish is removed; the files of running programs are not touched.
    RecoveryListing list() const;

    // Takes an entry as this run's own file (one rename: of two programs that
    // try at once, one gets it) and makes its dataset the state's. Throws
    // Error when another program took it first or when it is damaged (then
    // it is set aside as list() does); the state is then as it was.
    void restore(const RecoveryEntry& entry, AppState& s) const;
    // Removes an entry that the user discarded.
    void remove(const RecoveryEntry& entry) const;

private:
    std::string folder_;
    ProcessIdentity self_;
    std::string ownPath_;
};

// The file name a process's recovery file has: "PID-START-BOOT.ts2".
std::string recoveryFileName(const ProcessIdentity& process);
// The process a file name names; nothing for any other name.
std::optional<ProcessIdentity> writerOf(const std::string& fileName);

}  // namespace tessel2
