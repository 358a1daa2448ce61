#include "core/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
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

}  // namespace

std::string readWholeFile(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) failRead(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) failRead(path, errno);
    if (S_ISDIR(st.st_mode)) failRead(path, EISDIR);

    std::string bytes;
    bytes.resize(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0);
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) bytes.resize(bytes.size() + 65536);
        const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            failRead(path, errno);
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    bytes.resize(have);
    return bytes;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    if (fs::is_directory(target)) failWrite(path, EISDIR);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A hidden name beside the target: ".<name>.XXXXXX".
    std::string temp = (folder / target.filename()).string();
    temp.insert(temp.size() - target.filename().string().size(), 1, '.');
    temp += ".XXXXXX";

    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) failWrite(path, errno);

    auto abandon = [&](int err) {
        ::close(fd.release());
        ::unlink(temp.c_str());
        failWrite(path, err);
    };

    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fchmod(fd.get(), modeFor(path)) != 0) abandon(errno);
    if (::fsync(fd.get()) != 0) abandon(errno);
    if (::close(fd.release()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        failWrite(path, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        failWrite(path, err);
    }
}

InputFile::InputFile(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) failRead(path, errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd_);
        failRead(path, err);
    }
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
        if (got == 0)
            throw Error("ファイル \"" + path_ + "\" が途中で終わっています（" + std::to_string(offset) +
                            " バイト目から先がありません）。",
                        path_ + ": file ends at byte " + std::to_string(offset));
        p += got;
        n -= static_cast<size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
}

size_t InputFile::readSome(void* buffer, size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, n);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) failRead(path_, errno);
    }
}

}  // namespace tessel2
