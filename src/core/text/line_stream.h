#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/io/files.h"

namespace tessel2 {

// Walks the lines of a file through a buffer of fixed size, as LineReader
// walks a text held in memory: the same lines, line ends (LF or CR LF; CR
// alone when the first line ends so) and final 0x1A. Only a line longer than
// the buffer makes it grow. number() is the 1-based number of the line last
// returned.
class LineStream {
public:
    static constexpr size_t DefaultBufferBytes = 256 * 1024;

    explicit LineStream(ByteStream& source, size_t bufferBytes = DefaultBufferBytes);

    // The next line without its line end; it stays valid until the next call.
    // False at the end, and for a line that does not end within the limit.
    bool next(std::string_view& line);
    int number() const { return number_; }
    // Where the next line starts in the source: the bytes taken by the lines
    // returned so far, their line ends included.
    std::uint64_t offset() const { return bufferStart_ + begin_; }
    // Whether the lines end in a CR alone (known once a line was returned).
    bool crOnly() const { return crOnly_; }

    // The buffer grows to hold a long line up to `bytes` only; a line that
    // does not end within it ends the walk, and lineTooLong() says so.
    void limitLineBytes(size_t bytes) { limit_ = bytes; }
    bool lineTooLong() const { return tooLong_; }

private:
    // Moves what is left to the front of the buffer (growing it when that
    // fills it) and reads more behind it; at the end, drops a final 0x1A.
    void fill();
    // Whether the first line end is known: CR alone splits at every CR.
    bool decideLineEnds();

    ByteStream& source_;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_;
    size_t begin_ = 0, end_ = 0;     // the bytes read and not yet returned
    std::uint64_t bufferStart_ = 0;  // the source's offset of the buffer's first byte
    bool atEnd_ = false;
    size_t limit_ = SIZE_MAX;
    bool tooLong_ = false;
    bool decided_ = false;
    bool crOnly_ = false;
    int number_ = 0;
};

}  // namespace tessel2
