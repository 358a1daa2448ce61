#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <ctime>

namespace tessel2 {

// A file name's extension in lower case, with its dot (".tif"), or "".
std::string lowerExtension(const std::string& path);

// Reads a whole file into memory; throws Error naming the file when it cannot
// (a folder, a device or a named pipe in its place is refused at once), when
// it holds more than `largest` bytes (told from its size before a byte is
// read, or as it grows while it is read) and when there is no memory for it.
// Each reader passes the largest file its format can need.
std::string readWholeFile(const std::string& path, std::uint64_t largest);

// The largest file a reader of small files takes whole: a legend, a lookup
// table, a sidecar, one file of the survey's older meshes are some KB, the
// largest a few hundred.
inline constexpr std::uint64_t LargestSmallFile = std::uint64_t{16} << 20;

// Writes bytes to path so that the target is replaced only by a complete file:
// the bytes go to a temporary file in the target's folder, which is flushed to
// disk and then renamed over the target. On failure the temporary file is
// removed, the previous target stays as it was, and Error says why.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The same for a file written in pieces: the pieces go to the temporary
// file as they come, and commit() puts it in place. A writer destroyed
// before its commit (a failure on the way) removes the temporary file and
// leaves the target as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    [[noreturn]] void abandon(int err);

    std::string path_;
    std::string folder_, name_, temp_;
    timespec started_{};
    int fd_ = -1;
};

// Removes a file when it is there (a file that is not there is no error);
// throws Error naming the file when it cannot.
void removeFileIfPresent(const std::string& path);

// Bytes read front to back in chunks (a large text read without holding it,
// an entry of an archive as it is inflated). Every failure throws Error
// naming the source.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual const std::string& path() const = 0;
    // Reads the next bytes in order, at most n; 0 at the end.
    virtual size_t readSome(void* buffer, size_t n) = 0;
};

// Bytes read either at given offsets (a window of a large raster) or front
// to back in chunks.
class ByteSource : public ByteStream {
public:
    virtual std::uint64_t size() const = 0;
    // Reads exactly n bytes at offset; a source that ends before them is an error.
    virtual void readAt(std::uint64_t offset, void* buffer, size_t n) const = 0;
};

// A file opened for reading.
class InputFile : public ByteSource {
public:
    explicit InputFile(const std::string& path);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& path() const override { return path_; }
    std::uint64_t size() const override { return size_; }
    void readAt(std::uint64_t offset, void* buffer, size_t n) const override;
    size_t readSome(void* buffer, size_t n) override;

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Bytes in memory read as a file named `path` of `size` bytes: the bytes,
// then zeros (as a sparse file reads) up to `size`.
class MemorySource : public ByteSource {
public:
    MemorySource(std::string path, std::string_view bytes, std::uint64_t size);
    MemorySource(std::string path, std::string_view bytes) : MemorySource(std::move(path), bytes, bytes.size()) {}

    const std::string& path() const override { return path_; }
    std::uint64_t size() const override { return size_; }
    void readAt(std::uint64_t offset, void* buffer, size_t n) const override;
    size_t readSome(void* buffer, size_t n) override;

private:
    std::string path_;
    std::string_view bytes_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

}  // namespace tessel2
