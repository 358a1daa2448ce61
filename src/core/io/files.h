#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <ctime>
#include <vector>

#include "core/error.h"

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

// "-" names standard output as a target of the writers below, and standard
// input to the readers that take it (the data file's): a pipe of the
// command-line tool. Any other name is a file.
bool isStandardStream(const std::string& path);

// Writes bytes to path so that the target is replaced only by a complete file:
// the bytes go to a temporary file in the target's folder, which is flushed to
// disk and then renamed over the target. On failure the temporary file is
// removed, the previous target stays as it was, and Error says why.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The same for a file written in pieces: the pieces go to the temporary
// file as they come, and commit() puts it in place. A writer destroyed
// before its commit (a failure on the way) removes the temporary file and
// leaves the target as it was.
//
// A target that is a symbolic link is written through it, as cp does: the
// file it leads to is replaced, and the link stays. Standard output ("-")
// gets the bytes at the commit, held in memory until then. The writer
// refuses, before it writes a byte, a target that protectFromOutputs named
// (OutputOverInput) and, after keepExistingFiles(), one that is there.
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
    std::string target_;  // path_, or the file its symbolic links lead to
    std::string folder_, name_, temp_;
    timespec started_{};
    int fd_ = -1;
    bool tempPending_ = false;  // the temporary file is there and not yet renamed
    std::string held_;          // the bytes for standard output
};

// What this process's outputs may not replace. The command-line tool
// protects every file it reads, so that no output of a command overwrites
// one of its inputs, by whatever name (a symbolic or a hard link: the same
// device and inode); with --no-clobber it keeps every file that is there.
// A target refused so throws before anything is written. The window does
// neither: saving over the open file is what File Save does.
void protectFromOutputs(const std::string& path);
void keepExistingFiles();
// The error of an output that would replace a protected input.
class OutputOverInput : public ChoiceError {
public:
    using ChoiceError::ChoiceError;
};

// On SIGINT, SIGTERM and SIGHUP the temporary files of the outputs being
// written are removed before the signal ends the process as it would have
// (a signal the process was started ignoring stays ignored).
void removeTemporariesOnSignals();

// For tests: called after every change StagedOutputs::commit makes to a
// target (a rename or a removal) with the number of changes made so far,
// so that a test can stop a process there as a kill would.
void setCommitStepHook(void (*hook)(int steps));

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

// Whether two paths name one file that is there: the same device and inode,
// whatever links lead to it.
bool sameFile(const std::string& a, const std::string& b);

// Makes a folder and those above it that are missing, each new one open to
// its user alone; throws Error naming the folder when it cannot.
void makePrivateFolders(const std::string& path);

// Renames a file, replacing one of the new name; false when there is no
// file of the old name; throws Error naming the file when it cannot.
bool moveFile(const std::string& from, const std::string& to);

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

// Bytes read front to back from a descriptor that stays open (standard
// input: a pipe, a terminal, a redirected file), named `name` in messages.
class DescriptorStream : public ByteStream {
public:
    DescriptorStream(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    const std::string& path() const override { return name_; }
    size_t readSome(void* buffer, size_t n) override;

private:
    int fd_;
    std::string name_;
};
// Standard input, named "<stdin>" in messages.
std::unique_ptr<ByteStream> standardInput();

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
