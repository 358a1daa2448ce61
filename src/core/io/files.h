#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessel2 {

// Reads a whole file into memory; throws Error naming the file when it cannot.
std::string readWholeFile(const std::string& path);

// Writes bytes to path so that the target is replaced only by a complete file:
// the bytes go to a temporary file in the target's folder, which is flushed to
// disk and then renamed over the target. On failure the temporary file is
// removed, the previous target stays as it was, and Error says why.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// A file opened for reading, either at given offsets (a window of a large
// raster) or front to back in chunks (a large text read without holding it).
// Every failure throws Error naming the file.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& path() const { return path_; }
    std::uint64_t size() const { return size_; }
    // Reads exactly n bytes at offset; a file that ends before them is an error.
    void readAt(std::uint64_t offset, void* buffer, size_t n) const;
    // Reads the next bytes in file order, at most n; 0 at the end of the file.
    size_t readSome(void* buffer, size_t n);

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace tessel2
