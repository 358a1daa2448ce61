/*
 * Finds the files that ended runs left behind: recoveryFileName puts a process's id, start and
 * boot into the file's name, writerOf reads them back, and isRunning checks them against /proc.
 * list() walks the folder that way, reads the files whose writers have ended and sets the damaged
 * ones aside; restore() and remove() then act on one of its entries. write(), removeOwn() and
 * restore() share ownPath_, so a restored file becomes the one that this run's next write
 * replaces.
 */
#include "core/recovery/recovery_store.h"

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "core/io/files.h"
#include "core/recovery/recovery_file.h"

namespace tessel2 {

namespace {

namespace fs = std::filesystem;

// What /proc/PID/stat tells of a process: its state letter and its start.
struct ProcessStat {
    char state = '?';
    std::uint64_t startTicks = 0;
};

std::optional<ProcessStat> statOf(const std::string& procPath) {
    std::string text;
    try {
        text = readWholeFile(procPath, LargestSmallFile);
    } catch (const Error&) {
        return std::nullopt;  // no such process
    }
    // "PID (NAME) STATE PPID ...": the name may hold blanks and parentheses;
    // the start time is the 20th field after it.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::vector<std::string_view> fields;
    // Starting after the last parenthesis keeps the name out of the count: "7 (a) b) S 1" leaves "
    // S 1", whose first field is the state.
    std::string_view rest = std::string_view(text).substr(close + 1);
    while (!rest.empty()) {
        const size_t start = rest.find_first_not_of(" \n");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        // With no blank left find gives npos, and the field is all that remains.
        const size_t end = std::min(rest.find(' '), rest.size());
        fields.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    // Field 0 is the state letter, so the 20th field, the start, has index 19.
    if (fields.size() < 20 || fields[0].size() != 1) return std::nullopt;
    ProcessStat stat;
    stat.state = fields[0][0];
    if (std::from_chars(fields[19].data(), fields[19].data() + fields[19].size(), stat.startTicks).ec != std::errc{})
        return std::nullopt;
    return stat;
}

// Keeps the hex digits and drops the hyphens of the kernel's id, which gives the 32 digits that
// isHexId asks for; empty when the id cannot be read.
std::string currentBootId() {
    std::string id;
    try {
        for (const char c : readWholeFile("/proc/sys/kernel/random/boot_id", LargestSmallFile))
            if (std::isxdigit(static_cast<unsigned char>(c))) id += c;
    } catch (const Error&) {
    }
    return id;
}

bool isHexId(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A damaged file's new name beside it: NAME.damaged, or NAME.damaged-2 and on
// when that is taken.
std::string setAside(const std::string& path) {
    std::string target = path + ".damaged";
    for (int n = 2; ::access(target.c_str(), F_OK) == 0; ++n) target = path + ".damaged-" + std::to_string(n);
    moveFile(path, target);
    return target;
}

// Carries both texts of the error on into the new name, so that one message tells the damage and
// where the file went.
Error toldSetAside(const Error& damage, const std::string& target) {
    return Error(damage.japanese() + "\"" + target + "\" に移しました。", damage.english() + "; moved to " + target);
}

}  // namespace

ProcessIdentity currentProcess() {
    ProcessIdentity self;
    self.pid = static_cast<int>(::getpid());
    // Read through the same statOf as in isRunning, so the ticks written into a name and those
    // compared later are the same measure.
    if (const auto stat = statOf("/proc/self/stat")) self.startTicks = stat->startTicks;
    self.bootId = currentBootId();
    return self;
}

bool isRunning(const ProcessIdentity& p) {
    if (p.bootId != currentBootId()) return false;  // every process of another boot has ended
    const auto stat = statOf("/proc/" + std::to_string(p.pid) + "/stat");
    // The start tells a reused id apart: a file of process 4321 started at tick 1000 is not held
    // by a 4321 started at 5000. Z and X are processes that have ended but still have an entry.
    return stat && stat->startTicks == p.startTicks && stat->state != 'Z' && stat->state != 'X';
}

std::string recoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is passed over like a missing one, as the folder would otherwise
    // depend on the working directory.
    if (state && fs::path(state).is_absolute()) return (fs::path(state) / "Tessel2" / "recovery").string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without a usable HOME the password database names the home folder, and the root stands
        // in when it has no entry for the user.
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "/";
    }
    return (fs::path(home) / ".local" / "state" / "Tessel2" / "recovery").string();
}

std::string recoveryFileName(const ProcessIdentity& p) {
    return std::to_string(p.pid) + "-" + std::to_string(p.startTicks) + "-" + p.bootId + ".ts2";
}

std::optional<ProcessIdentity> writerOf(const std::string& fileName) {
    std::string_view name = fileName;
    if (!name.ends_with(".ts2")) return std::nullopt;
    name.remove_suffix(4);
    ProcessIdentity p;
    const char* end = name.data() + name.size();
    auto [afterPid, pidError] = std::from_chars(name.data(), end, p.pid);
    if (pidError != std::errc{} || p.pid <= 0 || afterPid == end || *afterPid != '-') return std::nullopt;
    auto [afterStart, startError] = std::from_chars(afterPid + 1, end, p.startTicks);
    if (startError != std::errc{} || afterStart == end || *afterStart != '-') return std::nullopt;
    p.bootId = std::string(afterStart + 1, end);
    // Building the name again refuses spellings that parse but that recoveryFileName never writes:
    // "007-5-..." reads as process 7, whose name starts "7-5-". Each accepted name thus stands for
    // one identity and back.
    if (!isHexId(p.bootId) || recoveryFileName(p) != fileName) return std::nullopt;
    return p;
}

namespace {

// The writer of the temporary file of a recovery file being written
// (".NAME.XXXXXX", as the atomic writer names it).
std::optional<ProcessIdentity> writerOfTemporary(const std::string& fileName) {
    constexpr size_t Suffix = 7;  // ".XXXXXX"
    if (fileName.size() < 1 + Suffix || fileName[0] != '.' || fileName[fileName.size() - Suffix] != '.')
        return std::nullopt;
    // Drops the leading dot and the seven characters at the end: ".7-5-ID.ts2.abcdef" becomes
    // "7-5-ID.ts2", which writerOf then checks in full.
    return writerOf(fileName.substr(1, fileName.size() - 1 - Suffix));
}

}  // namespace

// ownPath_ is built from the members, since the parameters have been moved from by then; this
// relies on folder_ and self_ being declared before it.
RecoveryFiles::RecoveryFiles(std::string folder, ProcessIdentity self)
    : folder_(std::move(folder)),
      self_(std::move(self)),
      ownPath_((fs::path(folder_) / recoveryFileName(self_)).string()) {}

void RecoveryFiles::write(const AppState& s, std::chrono::system_clock::time_point now) const {
    try {
        // Asked for at each write, so a folder deleted while the program runs is made again.
        makePrivateFolders(folder_);
        writeRecoveryFile(ownPath_, s, now);
    } catch (const Error& e) {
        throw Error("変更を復元用に書き残せません: " + e.japanese(),
                    "cannot keep the changes for recovery: " + e.english());
    }
}

void RecoveryFiles::removeOwn() const { removeFileIfPresent(ownPath_); }

RecoveryListing RecoveryFiles::list() const {
    RecoveryListing listing;
    DIR* dir = ::opendir(folder_.c_str());
    // A folder that cannot be opened, such as one not made yet, gives an empty listing and no
    // error.
    if (!dir) return listing;
    // Names are gathered first and the folder closed before anything is renamed or removed:
    // whether readdir shows entries that change during the walk is unspecified.
    std::vector<std::pair<std::string, ProcessIdentity>> ended;
    std::vector<std::string> leftOver;
    while (const dirent* entry = ::readdir(dir)) {
        // Copied, because the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (const auto writer = writerOf(name)) {
            if (*writer != self_ && !isRunning(*writer)) ended.emplace_back(name, *writer);
        } else if (const auto writing = writerOfTemporary(name)) {
            if (*writing != self_ && !isRunning(*writing)) leftOver.push_back(name);
        }
    }
    ::closedir(dir);
    // A write its program did not live to finish: never a recovery file.
    for (const std::string& name : leftOver) ::unlink((fs::path(folder_) / name).c_str());
    for (auto& [name, writer] : ended) {
        const std::string path = (fs::path(folder_) / name).string();
        try {
            // The whole file is read though only three of its fields are kept: reading it is what
            // finds the damage.
            const RecoveredDataset file = readRecoveryFile(path);
            listing.entries.push_back({path, std::move(writer), file.written, file.filePath, file.fileTitle});
        } catch (const Error& damage) {
            try {
                listing.setAside.push_back(toldSetAside(damage, setAside(path)));
            } catch (const Error& cannotMove) {
                // A file that cannot be renamed is told in the same list instead of ending the
                // loop, so the remaining files are still listed.
                listing.setAside.push_back(cannotMove);
            }
        }
    }
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.written > b.written; });
    return listing;
}

void RecoveryFiles::restore(const RecoveryEntry& entry, AppState& s) const {
    // The rename comes before the read: once the file has this run's name, other programs' list()
    // passes over it while this run lives, and an entry already taken is found out here.
    if (!moveFile(entry.path, ownPath_))
        throw Error("復元用のファイル \"" + entry.path + "\" は、ほかの Tessel2 が先に復元しました。",
                    entry.path + ": another Tessel2 has already restored this recovery file");
    RecoveredDataset recovered;
    try {
        recovered = readRecoveryFile(ownPath_);
    } catch (const Error& damage) {
        throw toldSetAside(damage, setAside(ownPath_));
    }
    // Reached only after a complete read, so a damaged file leaves the state untouched. The file
    // stays at ownPath_, and the restored changes remain on disk until the next write or
    // removeOwn().
    adoptRecovered(s, recovered);
}

void RecoveryFiles::remove(const RecoveryEntry& entry) const { removeFileIfPresent(entry.path); }

}  // namespace tessel2
