#pragma once

#include <cstring>
#include <string_view>

namespace tessel2 {

// The byte 0x1A that older systems put at the end of a text file.
inline constexpr char EndOfFileMark = '\x1A';

// A text without the end-of-file mark: a single 0x1A at its very end is no
// part of the text.
inline std::string_view withoutEndOfFileMark(std::string_view text) {
    if (!text.empty() && text.back() == EndOfFileMark) text.remove_suffix(1);
    return text;
}

// The first `end` among n bytes, or null. Most lines of the data files are
// short: their first bytes are looked at directly, the rest by memchr.
inline const char* findLineEnd(const char* text, size_t n, char end) {
    const size_t near = n < 32 ? n : 32;
    for (size_t i = 0; i < near; ++i)
        if (text[i] == end) return text + i;
    return n > near ? static_cast<const char*>(std::memchr(text + near, end, n - near)) : nullptr;
}

// Walks a text held in memory one line at a time, dropping the line end.
// Lines end in LF or CR LF; a text whose first line ends in a CR alone (as
// older Macintosh editors write) is split at every CR instead. A final 0x1A
// is ignored. number() is the 1-based number of the line last returned.
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(withoutEndOfFileMark(text)) {
        // The first line end: a CR before the first LF, else that LF (two
        // memchr, not a search for either byte at every byte: the first line
        // of a file that is no text may be the whole file).
        const char* begin = rest_.data();
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', rest_.size()));
        const size_t beforeLf = lf ? static_cast<size_t>(lf - begin) : rest_.size();
        const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', beforeLf));
        crOnly_ = cr && (cr + 1 == begin + rest_.size() || cr[1] != '\n');
    }

    // A reader of part of a text whose line ends are known: `text` starts at
    // a line's start (after `linesBefore` lines) and ends after a line end or
    // where the whole text ends.
    LineReader(std::string_view text, bool crOnly, int linesBefore)
        : rest_(text), crOnly_(crOnly), number_(linesBefore) {}

    bool next(std::string_view& line) {
        if (rest_.empty()) return false;
        const char* start = rest_.data();
        const void* end = std::memchr(start, crOnly_ ? '\r' : '\n', rest_.size());
        size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - start) : rest_.size();
        rest_.remove_prefix(end ? length + 1 : length);
        if (crOnly_) {
            if (!rest_.empty() && rest_.front() == '\n') rest_.remove_prefix(1);
        } else if (length > 0 && start[length - 1] == '\r') {
            --length;
        }
        line = std::string_view(start, length);
        ++number_;
        return true;
    }
    int number() const { return number_; }
    // The bytes not yet returned.
    size_t bytesLeft() const { return rest_.size(); }
    std::string_view rest() const { return rest_; }
    bool crOnly() const { return crOnly_; }
    // Where the line that holds byte `at` of rest() ends: the start of the
    // next line, or the end of the text.
    size_t nextLineStart(size_t at) const {
        const size_t end = rest_.find(crOnly_ ? '\r' : '\n', at);
        if (end == std::string_view::npos) return rest_.size();
        return end + 1 + (crOnly_ && end + 1 < rest_.size() && rest_[end + 1] == '\n');
    }

private:
    std::string_view rest_;
    bool crOnly_ = false;
    int number_ = 0;
};

// A text without the blank lines (nothing but blanks, TABs and line ends) at
// its end, which text editors add: a list of lines ends at its last line
// that holds something.
inline std::string_view withoutTrailingBlankLines(std::string_view text) {
    const std::string_view body = withoutEndOfFileMark(text);
    LineReader lines(body);
    size_t end = 0;
    for (std::string_view line; lines.next(line);)
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) end = body.size() - lines.bytesLeft();
    return body.substr(0, end);
}

}  // namespace tessel2
