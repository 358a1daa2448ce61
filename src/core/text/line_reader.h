#pragma once

#include <cstring>
#include <string_view>

namespace tessel2 {

// Walks a text held in memory one line at a time, dropping the line end
// (LF or CR LF). number() is the 1-based number of the line last returned.
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    bool next(std::string_view& line) {
        if (rest_.empty()) return false;
        const char* start = rest_.data();
        const void* lf = std::memchr(start, '\n', rest_.size());
        size_t length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : rest_.size();
        rest_.remove_prefix(lf ? length + 1 : length);
        if (length > 0 && start[length - 1] == '\r') --length;
        line = std::string_view(start, length);
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
};

}  // namespace tessel2
