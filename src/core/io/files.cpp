#include "core/io/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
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

std::string readWholeFile(const std::string& path) {
    struct stat st {};
    FileDescriptor fd = openForReading(path, st);

    // Room for the size the file has; a file that grows meanwhile is read to
    // its end all the same, through a small piece, so that a file read whole
    // takes exactly its own size.
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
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
        if (full) bytes.append(more, static_cast<size_t>(n));
        have += static_cast<size_t>(n);
    }
    bytes.resize(have);
    return bytes;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter file(path);
    file.write(bytes);
    file.commit();
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ignored;
    if (fs::is_directory(target, ignored)) failWrite(path, EISDIR);
    folder_ = (target.has_parent_path() ? target.parent_path() : fs::path(".")).string();
    // A hidden name beside the target: ".<name>.XXXXXX".
    name_ = target.filename().string();
    temp_ = (fs::path(folder_) / ("." + name_)).string() + ".XXXXXX";
    ::clock_gettime(CLOCK_REALTIME, &started_);
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) failWrite(path, errno);
    tempPending_ = true;
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (tempPending_) ::unlink(temp_.c_str());
}

void AtomicFileWriter::abandon(int err) {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    ::unlink(temp_.c_str());
    tempPending_ = false;
    failWrite(path_, err);
}

void AtomicFileWriter::write(std::string_view bytes) {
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
    if (::fchmod(fd_, modeFor(path_)) != 0) abandon(errno);
    if (::fsync(fd_) != 0) abandon(errno);
    if (::close(std::exchange(fd_, -1)) != 0) abandon(errno);
}

void AtomicFileWriter::putInPlace() {
    if (::rename(temp_.c_str(), path_.c_str()) != 0) abandon(errno);
    tempPending_ = false;
    removeStaleTemporaries(folder_, name_, started_);
}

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
    steps_.push_back({path, nullptr});
}

void StagedOutputs::commit() {
    // Every file complete on disk before the first target changes.
    for (Step& step : steps_)
        if (step.file) step.file->finish();
    for (Step& step : steps_) {
        if (step.file)
            step.file->putInPlace();
        else
            removeFileIfPresent(step.path);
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

void removeFileIfPresent(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    const int err = errno;
    throw Error("ファイル \"" + path + "\" を削除できません（" + reasonJa(err) + "）。",
                path + ": cannot remove file (" + reasonEn(err) + ")");
}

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
