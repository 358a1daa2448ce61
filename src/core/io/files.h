#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <ctime>
#include <vector>

namespace tessel2 {

// A file name's extension in lower case, with its dot (".tif"), or "".
std::string lowerExtension(const std::string& path);

// Reads a whole file into memory; throws Error naming the file when it cannot
// (a folder, a device or a named pipe in its place is refused at once).
std::string readWholeFile(const std::string& path);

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
    void commit() {
        finish();
        putInPlace();
    }
    // commit() in its two steps, for files put in place together: finish()
    // completes the temporary file (the target's mode, flushed to disk),
    // putInPlace() renames it over the target.
    void finish();
    void putInPlace();

    const std::string& path() const { return path_; }

private:
    [[noreturn]] void abandon(int err);

    std::string path_;
    std::string folder_, name_, temp_;
    timespec started_{};
    int fd_ = -1;
    bool tempPending_ = false;  // the temporary file is there and not yet renamed
};

// The files one command writes, written as one: each goes to its own
// temporary file as AtomicFileWriter writes it, and commit() puts them in
// place only once every one of them is complete. A set destroyed before its
// commit (a failure on the way: a folder that cannot be written, a full disk)
// removes its temporary files, and every target stays as it was.
//
// commit() takes the files, and the removals, in the order they were staged:
// a data file staged after its sidecars (or after the removal of stale ones)
// is the last to change, so that a run stopped between two renames, or a
// rename that fails (every file is complete by then), never leaves a new
// data file beside old sidecars.
class StagedOutputs {
public:
    StagedOutputs() = default;
    StagedOutputs(const StagedOutputs&) = delete;
    StagedOutputs& operator=(const StagedOutputs&) = delete;

    // A file written in pieces, or whole.
    AtomicFileWriter& stage(const std::string& path);
    void stage(const std::string& path, std::string_view bytes);
    // A file removed at the commit, where it is there.
    void stageRemoval(const std::string& path);
    void commit();

private:
    // Refuses a second output to the same file: one would be lost.
    void claim(const std::string& path);

    struct Step {
        std::string path;
        std::unique_ptr<AtomicFileWriter> file;  // none: a removal
    };
    std::vector<Step> steps_;
    std::vector<std::string> claimed_;
};

// A writer of staged outputs used alone: `stage(out)` on a set of its own,
// then its commit.
template <class Stage>
void writeAlone(Stage&& stage) {
    StagedOutputs out;
    stage(out);
    out.commit();
}

// The name by which two paths are the same file: absolute, with ".", ".."
// and symbolic links resolved as far as the path exists.
std::string fileIdentity(const std::string& path);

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
    // Reads the bytes at offset up to n or the end, whichever comes first,
    // and returns how many. Safe to call from several threads at once.
    virtual size_t readSomeAt(std::uint64_t offset, void* buffer, size_t n) const = 0;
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
    size_t readSomeAt(std::uint64_t offset, void* buffer, size_t n) const override;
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
    size_t readSomeAt(std::uint64_t offset, void* buffer, size_t n) const override;
    size_t readSome(void* buffer, size_t n) override;

private:
    std::string path_;
    std::string_view bytes_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

}  // namespace tessel2
