#include "core/io/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <utility>

#include "core/error.h"

namespace tessel2 {

namespace {

// The system's reason in English, and the same in Japanese for the common cases.
std::string reasonEn(int err) { return std::strerror(err); }

std::string reasonJa(int err) {
    switch (err) {
        case ENOENT: return "ファイルまたはフォルダが見つかりません";
        case EACCES:
        case EPERM: return "アクセスが拒否されました";
        case ENOSPC: return "ディスクの空き容量が不足しています";
        case EISDIR: return "フォルダです";
        case EROFS: return "読み取り専用の場所です";
        case ENOTDIR: return "途中にフォルダでないものがあります";
        case EFBIG: return "ファイルが大きすぎます";
        case EDQUOT: return "ディスクの割り当て容量を超えています";
        default: return std::strerror(err);
    }
}

[[noreturn]] void failRead(const std::string& path, int err) {
    throw Error("ファイル \"" + path + "\" を読み込めません（" + reasonJa(err) + "）。",
                path + ": cannot read file (" + reasonEn(err) + ")");
}

[[noreturn]] void failWrite(const std::string& path, int err) {
    throw Error("ファイル \"" + path + "\" に書き込めません（" + reasonJa(err) + "）。",
                path + ": cannot write file (" + reasonEn(err) + ")");
}

[[noreturn]] void failEnds(const std::string& path, std::uint64_t offset) {
    throw Error("ファイル \"" + path + "\" が途中で終わっています（" + std::to_string(offset) + " バイト目から先がありません）。",
                path + ": file ends at byte " + std::to_string(offset));
}

// "16 MB" for a whole number of megabytes, else the bytes.
std::string sizeText(std::uint64_t bytes, const char* unit) {
    return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + unit;
}

[[noreturn]] void failTooLarge(const std::string& path, std::uint64_t largest, std::uint64_t size) {
    throw Error("ファイル \"" + path + "\" は " + sizeText(largest, " バイト") + " を超えるため読みません（" +
                    std::to_string(size) + " バイト）。",
                path + ": the file is larger than " + sizeText(largest, " bytes") + " (" + std::to_string(size) +
                    " bytes); it is not read");
}

[[noreturn]] void failNoMemory(const std::string& path, std::uint64_t size) {
    throw Error("ファイル \"" + path + "\" を読み込むメモリが足りません（" + std::to_string(size) + " バイト）。",
                path + ": not enough memory to read the file (" + std::to_string(size) + " bytes)");
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The mode a newly created file gets (0666 less the umask), or the mode of the
// file being replaced, so that saving over a file keeps its permissions.
mode_t modeFor(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Temporary files of earlier saves of the same target that never reached
// their rename (the program was killed, the machine went down): the names
// ".<name>.XXXXXX" last written before this save began. A save still running
// elsewhere writes its temporary file later than that and keeps it.
void removeStaleTemporaries(const std::string& folder, const std::string& name, timespec before) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = "." + name + ".";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.size() != prefix.size() + 6 || !entryName.starts_with(prefix)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        const bool older = st.st_mtim.tv_sec < before.tv_sec ||
                           (st.st_mtim.tv_sec == before.tv_sec && st.st_mtim.tv_nsec < before.tv_nsec);
        if (older) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The name of standard output in messages.
const std::string StandardOutputName = "<stdout>";

// A file by device and inode: the same under every name it has.
struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileKey&) const = default;
};
std::vector<FileKey> protectedFiles;
bool keepExisting = false;

// The file a path's symbolic links lead to, or the path itself when it is no link.
std::string linkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p(path);
    std::error_code error;
    for (int hop = 0; hop < 40 && fs::is_symlink(p, error); ++hop) {
        const fs::path next = fs::read_symlink(p, error);
        if (error) break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p.string();
}

[[noreturn]] void failKept(const std::string& path) {
    throw Error("ファイル \"" + path + "\" はすでにあるため、書き込みません（--no-clobber）。",
                path + ": the file is there and is kept (--no-clobber); nothing was written");
}

// Refuses to replace or remove `file` (the file a target's links lead to)
// when it is a protected input or, with keepExistingFiles(), when it is there.
void requireReplaceable(const std::string& path, const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 && ::lstat(file.c_str(), &st) != 0) return;  // not there
    const FileKey key{st.st_dev, st.st_ino};
    for (const FileKey& input : protectedFiles)
        if (input == key)
            throw OutputOverInput("出力 \"" + path + "\" はこのコマンドが読む入力と同じファイルです。入力は上書きしません。",
                                  path + ": the output is a file this command reads; an input is never replaced");
    if (keepExisting) failKept(path);
}

// The temporary files being written, for the signal handler: a fixed table
// that a handler may walk (lock-free atomic pointers to the writers' names).
constexpr size_t TemporarySlots = 64;
std::atomic<const char*> pendingTemporaries[TemporarySlots];
static_assert(std::atomic<const char*>::is_always_lock_free);

void notePending(const char* temp) {
    for (auto& slot : pendingTemporaries) {
        const char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, temp)) return;
    }
    // More outputs at once than the table holds: this one is left to the
    // clean-up of the next save of its target.
}

void forgetPending(const char* temp) {
    for (auto& slot : pendingTemporaries) {
        const char* mine = temp;
        if (slot.compare_exchange_strong(mine, nullptr)) return;
    }
}

extern "C" void removePendingAndRaise(int signal) {
    for (auto& slot : pendingTemporaries)
        if (const char* temp = slot.load()) ::unlink(temp);
    // The handler was reset on entry (SA_RESETHAND): the signal, raised again,
    // ends the process as it would have once the handler returns.
    ::raise(signal);
}

void (*commitStepHook)(int) = nullptr;

// rename() that keeps a file already at `to` (EEXIST), as one step where the
// file system takes RENAME_NOREPLACE.
int renameKeeping(const char* from, const char* to) {
    const int renamed = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    if (renamed == 0 || errno != EINVAL) return renamed;
    struct stat st {};
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

// Opens a file for reading. Only a regular file is read: a folder, a device
// or a named pipe in its place is refused (a pipe without a writer would
// block, a device such as /dev/zero never ends), and opening does not wait.
FileDescriptor openForReading(const std::string& path, struct stat& st) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) failRead(path, errno);
    if (::fstat(fd.get(), &st) != 0) failRead(path, errno);
    if (S_ISDIR(st.st_mode)) failRead(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        throw Error("ファイル \"" + path + "\" を読み込めません（通常のファイルではありません）。",
                    path + ": cannot read file (not a regular file)");
    return fd;
}

}  // namespace

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string readWholeFile(const std::string& path, std::uint64_t largest) {
    struct stat st {};
    FileDescriptor fd = openForReading(path, st);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > largest) failTooLarge(path, largest, size);

    // Room for the size the file has; a file that grows meanwhile is read to
    // its end all the same, through a small piece, so that a file read whole
    // takes exactly its own size.
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        failNoMemory(path, size);
    }
    size_t have = 0;
    char more[4096];
    for (;;) {
        const bool full = have == bytes.size();
        const ssize_t n = full ? ::read(fd.get(), more, sizeof more)
                               : ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            failRead(path, errno);
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
        if (!full) continue;
        if (have > largest) failTooLarge(path, largest, have);
        try {
            bytes.append(more, static_cast<size_t>(n));
        } catch (const std::bad_alloc&) {
            failNoMemory(path, have);
        }
    }
    bytes.resize(have);
    return bytes;
}

bool isStandardStream(const std::string& path) { return path == "-"; }

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter file(path);
    file.write(bytes);
    file.commit();
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path) {
    if (isStandardStream(path)) return;
    namespace fs = std::filesystem;
    target_ = linkTarget(path);
    const fs::path target(target_);
    std::error_code ignored;
    if (fs::is_directory(target, ignored)) failWrite(path, EISDIR);
    requireReplaceable(path, target_);
    folder_ = (target.has_parent_path() ? target.parent_path() : fs::path(".")).string();
    // A hidden name beside the target: ".<name>.XXXXXX".
    name_ = target.filename().string();
    temp_ = (fs::path(folder_) / ("." + name_)).string() + ".XXXXXX";
    ::clock_gettime(CLOCK_REALTIME, &started_);
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) failWrite(path, errno);
    tempPending_ = true;
    notePending(temp_.c_str());
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (tempPending_) {
        ::unlink(temp_.c_str());
        forgetPending(temp_.c_str());
    }
}

void AtomicFileWriter::abandon(int err) {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    ::unlink(temp_.c_str());
    forgetPending(temp_.c_str());
    tempPending_ = false;
    failWrite(path_, err);
}

void AtomicFileWriter::write(std::string_view bytes) {
    if (isStandardStream(path_)) {
        held_ += bytes;
        return;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void AtomicFileWriter::finish() {
    if (isStandardStream(path_)) return;
    if (::fchmod(fd_, modeFor(target_)) != 0) abandon(errno);
    if (::fsync(fd_) != 0) abandon(errno);
    if (::close(std::exchange(fd_, -1)) != 0) abandon(errno);
}

void AtomicFileWriter::putInPlace() {
    if (isStandardStream(path_)) {
        for (std::string_view left = held_; !left.empty();) {
            const ssize_t n = ::write(STDOUT_FILENO, left.data(), left.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failWrite(StandardOutputName, errno);
            left.remove_prefix(static_cast<size_t>(n));
        }
        held_.clear();
        return;
    }
    // With --no-clobber a file that came meanwhile is kept all the same.
    const int renamed = keepExisting ? renameKeeping(temp_.c_str(), target_.c_str()) : ::rename(temp_.c_str(), target_.c_str());
    if (renamed != 0) {
        if (errno != EEXIST) abandon(errno);
        ::unlink(temp_.c_str());
        forgetPending(temp_.c_str());
        tempPending_ = false;
        failKept(path_);
    }
    tempPending_ = false;
    forgetPending(temp_.c_str());
    removeStaleTemporaries(folder_, name_, started_);
}

void protectFromOutputs(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) protectedFiles.push_back({st.st_dev, st.st_ino});
}

void keepExistingFiles() { keepExisting = true; }

void removeTemporariesOnSignals() {
    struct sigaction action {};
    action.sa_handler = removePendingAndRaise;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (const int signal : signals) sigaddset(&action.sa_mask, signal);
    for (const int signal : signals) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

void setCommitStepHook(void (*hook)(int steps)) { commitStepHook = hook; }

void StagedOutputs::claim(const std::string& path) {
    std::string identity = fileIdentity(path);
    for (const std::string& other : claimed_)
        if (other == identity)
            throw Error("ファイル \"" + path + "\" に二度書き込むことになります。",
                        path + ": the command would write this file twice");
    claimed_.push_back(std::move(identity));
}

AtomicFileWriter& StagedOutputs::stage(const std::string& path) {
    claim(path);
    steps_.push_back({path, std::make_unique<AtomicFileWriter>(path)});
    return *steps_.back().file;
}

void StagedOutputs::stage(const std::string& path, std::string_view bytes) { stage(path).write(bytes); }

void StagedOutputs::stageRemoval(const std::string& path) {
    claim(path);
    requireReplaceable(path, path);
    steps_.push_back({path, nullptr});
}

void StagedOutputs::commit() {
    // Every file complete on disk before the first target changes.
    for (Step& step : steps_)
        if (step.file) step.file->finish();
    int changes = 0;
    for (Step& step : steps_) {
        if (step.file)
            step.file->putInPlace();
        else
            removeFileIfPresent(step.path);
        if (commitStepHook) commitStepHook(++changes);
    }
    steps_.clear();
    claimed_.clear();
}

std::string fileIdentity(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : resolved).string();
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

void makePrivateFolders(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path made;
    for (const fs::path& part : fs::path(path)) {
        made /= part;
        struct stat st {};
        if (part.empty() || (::stat(made.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) continue;
        if (::mkdir(made.c_str(), 0700) == 0) continue;
        const int err = errno == EEXIST ? ENOTDIR : errno;  // a file in the folder's place
        throw Error("フォルダ \"" + made.string() + "\" を作れません（" + reasonJa(err) + "）。",
                    made.string() + ": cannot make folder (" + reasonEn(err) + ")");
    }
}

bool moveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    const int err = errno;
    if (err == ENOENT && ::access(from.c_str(), F_OK) != 0) return false;
    throw Error("ファイル \"" + from + "\" を \"" + to + "\" に移せません（" + reasonJa(err) + "）。",
                from + ": cannot rename to " + to + " (" + reasonEn(err) + ")");
}

void removeFileIfPresent(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    const int err = errno;
    throw Error("ファイル \"" + path + "\" を削除できません（" + reasonJa(err) + "）。",
                path + ": cannot remove file (" + reasonEn(err) + ")");
}

size_t DescriptorStream::readSome(void* buffer, size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, n);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) failRead(name_, errno);
    }
}

std::unique_ptr<ByteStream> standardInput() { return std::make_unique<DescriptorStream>(STDIN_FILENO, "<stdin>"); }

InputFile::InputFile(const std::string& path) : path_(path) {
    struct stat st {};
    fd_ = openForReading(path, st).release();
    size_ = static_cast<std::uint64_t>(st.st_size);
}

InputFile::~InputFile() { ::close(fd_); }

void InputFile::readAt(std::uint64_t offset, void* buffer, size_t n) const {
    char* p = static_cast<char*>(buffer);
    while (n > 0) {
        const ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) continue;
            failRead(path_, errno);
        }
        if (got == 0) failEnds(path_, offset);
        p += got;
        n -= static_cast<size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
}

size_t InputFile::readSomeAt(std::uint64_t offset, void* buffer, size_t n) const {
    char* p = static_cast<char*>(buffer);
    size_t have = 0;
    while (have < n) {
        const ssize_t got = ::pread(fd_, p + have, n - have, static_cast<off_t>(offset + have));
        if (got < 0) {
            if (errno == EINTR) continue;
            failRead(path_, errno);
        }
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    return have;
}

size_t InputFile::readSome(void* buffer, size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, n);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) failRead(path_, errno);
    }
}

MemorySource::MemorySource(std::string path, std::string_view bytes, std::uint64_t size)
    : path_(std::move(path)), bytes_(bytes), size_(std::max<std::uint64_t>(size, bytes.size())) {}

void MemorySource::readAt(std::uint64_t offset, void* buffer, size_t n) const {
    if (offset > size_ || n > size_ - offset) failEnds(path_, std::min(offset, size_));
    char* p = static_cast<char*>(buffer);
    const size_t inBytes = offset < bytes_.size() ? std::min<std::uint64_t>(n, bytes_.size() - offset) : 0;
    if (inBytes > 0) std::memcpy(p, bytes_.data() + offset, inBytes);
    std::memset(p + inBytes, 0, n - inBytes);
}

size_t MemorySource::readSomeAt(std::uint64_t offset, void* buffer, size_t n) const {
    const size_t got = offset < size_ ? static_cast<size_t>(std::min<std::uint64_t>(n, size_ - offset)) : 0;
    if (got > 0) readAt(offset, buffer, got);
    return got;
}

size_t MemorySource::readSome(void* buffer, size_t n) {
    const size_t got = static_cast<size_t>(std::min<std::uint64_t>(n, size_ - position_));
    readAt(position_, buffer, got);
    position_ += got;
    return got;
}

}  // namespace tessel2
