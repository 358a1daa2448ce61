#include "core/import/dem_tuples.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/import/import_result.h"
#include "core/import/raster_window.h"
#include "core/text/numbers.h"
#include "core/text/utf8.h"

namespace tessel2 {

namespace {

// A tuple longer than this is no "kind,number" of the survey's files (theirs
// take some 20 bytes); it is refused rather than kept across pieces.
constexpr size_t LongestTuple = 1024;

// The value that marks a cell without a value, whatever its kind.
constexpr float NoValue = -9999.0f;

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Whether a kind read straight from the file's bytes is text the XML parser
// would pass on as it stands: UTF-8 characters, none of them a control
// character, U+FFFE, U+FFFF or the "]" that may end a CDATA mark.
bool plainKind(std::string_view kind) {
    while (!kind.empty()) {
        const unsigned char c = static_cast<unsigned char>(kind.front());
        if (c < 0x20 || c == ']') return false;
        const size_t n = utf8SequenceLength(kind);
        if (n == 0) return false;
        if (n == 3 && c == 0xEF && static_cast<unsigned char>(kind[1]) == 0xBF &&
            static_cast<unsigned char>(kind[2]) >= 0xBE)
            return false;
        kind.remove_prefix(n);
    }
    return true;
}

}  // namespace

DemTupleReader::DemTupleReader(std::vector<float>& values, long long capacity, std::string source)
    : values_(values), capacity_(capacity), source_(std::move(source)) {
    // Room for the grid's cells, taken as the tuples arrive (up to 64 MB
    // ahead; a list that declares more grows as it goes).
    values_.reserve(static_cast<size_t>(std::clamp(capacity, 0LL, 1LL << 24)));
}

void DemTupleReader::read(std::string_view piece) {
    const char* p = piece.data();
    const char* end = p + piece.size();
    if (!kept_.empty()) {
        const char* stop = std::find_if(p, end, isSpace);
        if (kept_.size() + static_cast<size_t>(stop - p) > LongestTuple)
            failTuple(kept_ + std::string(p, std::min(stop, p + 40)));
        kept_.append(p, stop);
        if (stop == end) return;
        const std::string tuple = std::move(kept_);
        kept_.clear();
        readTuples(tuple.data(), tuple.data() + tuple.size(), false, true);
        p = stop;
    }
    const char* rest = readTuples(p, end, false, false).at;
    if (static_cast<size_t>(end - rest) > LongestTuple) failTuple(std::string_view(rest, 40));
    kept_.assign(rest, end);
}

DemTupleReader::Plain DemTupleReader::readPlain(std::string_view bytes) {
    const Stop stop = readTuples(bytes.data(), bytes.data() + bytes.size(), true, false);
    return {static_cast<size_t>(stop.at - bytes.data()), stop.cutOff};
}

void DemTupleReader::finish() {
    if (kept_.empty()) return;
    const std::string tuple = std::move(kept_);
    kept_.clear();
    readTuples(tuple.data(), tuple.data() + tuple.size(), false, true);
}

DemTupleReader::Stop DemTupleReader::readTuples(const char* p, const char* end, bool plain, bool atEnd) {
    // In plain text "<" and "&" are markup; in decoded text they are characters.
    const auto endsToken = [plain](char c) { return isSpace(c) || (plain && (c == '<' || c == '&')); };
    for (;;) {
        while (p < end && isSpace(*p)) ++p;
        if (p == end) return {end, false};
        const char* tuple = p;

        // The kind, up to the comma; most tuples have the kind of the one before.
        const char* comma;
        const size_t known = lastKind_.size();
        if (known > 0 && static_cast<size_t>(end - p) > known && p[known] == ',' &&
            std::memcmp(p, lastKind_.data(), known) == 0) {
            comma = p + known;
        } else {
            comma = p;
            while (comma < end && *comma != ',' && !endsToken(*comma)) ++comma;
            if (comma == end) {
                if (atEnd) failTuple(std::string_view(tuple, static_cast<size_t>(end - tuple)));
                return {tuple, true};
            }
            if (plain && (*comma == '<' || *comma == '&')) return {tuple, false};
            if (*comma != ',' || comma == tuple) failTuple(std::string_view(tuple, static_cast<size_t>(comma - tuple)));
            if (plain) {
                const std::string_view kind(tuple, static_cast<size_t>(comma - tuple));
                if (!plainKind(kind)) return {tuple, false};
                lastKind_.assign(kind);
            }
        }

        // The value, up to white space (or, in plain text, markup).
        const char* number = comma + 1;
        const char* stop = number;
        while (stop < end && !endsToken(*stop)) ++stop;
        if (stop == end && !atEnd) return {tuple, true};
        if (plain && stop < end && !isSpace(*stop)) {
            // An end tag closes the text; other markup or a reference may
            // continue the number, so the parser reads this tuple.
            if (*stop == '<' && stop + 1 == end) return {tuple, true};
            if (*stop != '<' || stop[1] != '/') return {tuple, false};
        }
        const std::string_view text(number, static_cast<size_t>(stop - number));
        const FloatText value = parseFloatToken(text);
        if (value.status != FloatText::Number || !std::isfinite(value.value))
            failTuple(std::string_view(tuple, static_cast<size_t>(stop - tuple)));
        if (count() == capacity_)
            failImport(source_, "タプルがグリッドのセルの数（" + std::to_string(capacity_) + "）より多くあります。",
                       "the tuple list holds more tuples than the grid's " + std::to_string(capacity_) + " cells");
        values_.push_back(value.value == NoValue ? std::numeric_limits<float>::quiet_NaN() : value.value);
        p = stop;
    }
}

void DemTupleReader::failTuple(std::string_view tuple) const {
    const std::string n = std::to_string(count() + 1);
    const std::string shown = "\"" + headerText(firstCharacters(tuple, 40)) + "\"";
    failImport(source_, n + " 個目のタプル " + shown + " が「種別,数値」の形ではありません。",
               "tuple " + n + " " + shown + " is not \"kind,number\"");
}

}  // namespace tessel2
