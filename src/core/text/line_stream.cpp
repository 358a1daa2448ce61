/*
 * Reads a byte source in blocks and cuts it into lines that are views into one buffer. next()
 * first has decideLineEnds() settle the kind of line end, then looks for it in the unread bytes,
 * calling fill() and starting over whenever these do not decide the matter.
 */
#include "core/text/line_stream.h"

#include <algorithm>
#include <cstring>

#include "core/text/line_reader.h"

namespace tessel2 {

LineStream::LineStream(ByteStream& source, size_t bufferBytes)
    : source_(source), buffer_(new char[bufferBytes]), capacity_(bufferBytes) {}

void LineStream::fill() {
    if (atEnd_) return;
    // With begin_ 100 and end_ 256, 156 bytes move to the front and bufferStart_ grows by 100, so
    // offset() stays the same. Afterwards the buffer can be full only if the unread bytes take up
    // all of it.
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        bufferStart_ += begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity_) {
        if (capacity_ >= limit_) {
            tooLong_ = true;
            return;
        }
        std::unique_ptr<char[]> wider(new char[2 * capacity_]);
        std::memcpy(wider.get(), buffer_.get(), end_);
        buffer_ = std::move(wider);
        capacity_ *= 2;
    }
    const size_t got = source_.readSome(buffer_.get() + end_, capacity_ - end_);
    end_ += got;
    if (got == 0) {
        atEnd_ = true;
        // The mark can only follow the last line end, so it is still here.
        if (end_ > begin_ && buffer_[end_ - 1] == EndOfFileMark) --end_;
    }
}

bool LineStream::decideLineEnds() {
    const std::string_view rest(buffer_.get() + begin_, end_ - begin_);
    const size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        // At the end of a source with no line end, the rest is one line and crOnly_ stays false.
        if (!atEnd_) return false;
    } else if (rest[end] == '\r' && end + 1 == rest.size() && !atEnd_) {
        return false;  // a CR LF may be cut between two reads
    } else {
        crOnly_ = rest[end] == '\r' && (end + 1 == rest.size() || rest[end + 1] != '\n');
    }
    decided_ = true;
    return true;
}

bool LineStream::next(std::string_view& line) {
    for (;;) {
        if (tooLong_) return false;
        if (!decided_ && !decideLineEnds()) {
            fill();
            continue;
        }
        // Taken anew on each pass, because fill() may move the bytes or replace the buffer.
        const char* start = buffer_.get() + begin_;
        const size_t left = end_ - begin_;
        const char* found = findLineEnd(start, left, crOnly_ ? '\r' : '\n');
        size_t length;
        if (found) {
            length = static_cast<size_t>(found - start);
            if (crOnly_ && length + 1 == left && !atEnd_) {
                fill();  // whether an LF follows the CR
                continue;
            }
            begin_ += length + 1;
        } else if (atEnd_) {
            if (left == 0) return false;
            length = left;
            begin_ = end_;
        } else {
            fill();
            continue;
        }
        if (crOnly_) {
            // The LF of a CR LF in a CR-only text belongs to the line end. The wait above made
            // sure it is already in the buffer if there is one.
            if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
        } else if (length > 0 && start[length - 1] == '\r') {
            --length;
        }
        line = std::string_view(start, length);
        ++number_;
        return true;
    }
}

}  // namespace tessel2
