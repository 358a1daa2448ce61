/*
 * Holds an import's cells until they are committed, and gives the readers shared means of parsing
 * fields, measuring extents, making names and reporting errors. A reader starts with
 * newImportResult, writes through ImportCells::row, which prepares a row on first use, and returns
 * the result; commitImport then copies it into the program's state. Input that is refused throws
 * an Error naming the path, and the line where there is one.
 */
#include "core/import/import_result.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/dataset/dataset_files.h"
#include "core/text/cp932.h"
#include "core/text/numbers.h"

namespace tessel2 {

ImportCells::ImportCells(int xCount, int yCount, ImportMask mask, float background)
    : xCount_(xCount), yCount_(yCount), mask_(mask), background_(background), filled_(static_cast<size_t>(yCount)) {}

ImportCells::Row ImportCells::row(int y) {
    const size_t cells = static_cast<size_t>(xCount_) * static_cast<size_t>(yCount_);
    const bool masked = mask_ == ImportMask::Masked;
    // The arrays are allocated uninitialised, so a row holds garbage until the block below fills
    // it; filled_ tells value() and missing() which rows may be read.
    if (!values_) {
        values_ = std::make_unique_for_overwrite<float[]>(cells);
        if (masked) missing_ = std::make_unique_for_overwrite<std::uint8_t[]>(cells);
    }
    const size_t first = at(1, y), n = static_cast<size_t>(xCount_);
    // A second call for the same row skips the fill and keeps what was written, so several records
    // can add to one row.
    if (!filled_[static_cast<size_t>(y - 1)]) {
        filled_[static_cast<size_t>(y - 1)] = 1;
        // -0.0 compares equal to 0 but has its sign bit set, so it must go through fill_n.
        if (background_ == 0 && !std::signbit(background_))
            std::memset(&values_[first], 0, n * sizeof(float));  // +0 is all zero bytes
        else
            std::fill_n(&values_[first], n, background_);
        if (masked) std::memset(&missing_[first], 1, n);
    }
    return {{&values_[first], n}, masked ? std::span<std::uint8_t>(&missing_[first], n) : std::span<std::uint8_t>()};
}

void ImportCells::clearMask() {
    mask_ = ImportMask::ClearMask;
    missing_.reset();
}

float ImportCells::value(int x, int y) const {
    return filled_[static_cast<size_t>(y - 1)] ? values_[at(x, y)] : background_;
}

bool ImportCells::missing(int x, int y) const {
    if (mask_ != ImportMask::Masked) return false;
    // The row flag is tested first: in an unfilled row missing_ is uninitialised, or still null if
    // nothing was written.
    return !filled_[static_cast<size_t>(y - 1)] || missing_[at(x, y)];
}

void commitImport(AppState& s, const ImportResult& result) {
    // The header goes first because the loops below take their bounds from the state. Its counts
    // must match the cells, as newImportResult sets them.
    s.setHeader(result.header);
    const ImportCells& cells = result.cells;
    const bool masked = cells.mask() == ImportMask::Masked;
    s.MaskData.fill(masked ? -1 : 0);
    for (int x = 1; x <= s.XCount; ++x)
        for (int y = 1; y <= s.YCount; ++y) {
            s.Data[x][y] = cells.value(x, y);
            if (masked && !cells.missing(x, y)) s.MaskData[x][y] = 0;
        }
    s.MaskActive = masked;
    s.FileTitle = result.fileTitle;
    s.FilePath = result.filePath;
    s.Georef = result.georef;
}

ImportResult newImportResult(int xCount, int yCount, ImportMask mask, std::string variableName,
                             std::string unitName, float background) {
    ImportResult r;
    r.header.VariableName = std::move(variableName);
    r.header.UnitName = std::move(unitName);
    r.header.HeaderFlag = 1;
    r.header.XCount = xCount;
    r.header.YCount = yCount;
    r.cells = ImportCells(xCount, yCount, mask, background);
    return r;
}

std::string_view columns(std::string_view line, int first, int width) {
    const size_t start = static_cast<size_t>(first - 1);
    // substr throws when the start lies past the end, so this case returns empty text. Columns 5
    // to 8 of a six-byte line give its last two bytes.
    if (start >= line.size()) return {};
    return line.substr(start, static_cast<size_t>(width));
}

float arcKm(long double degrees, long double latitude) {
    constexpr long double radian = std::numbers::pi_v<long double> / 180;
    // One degree on a meridian is 111.18 km; at latitude 60 the cosine halves it to 55.59.
    return static_cast<float>(6370.0L * std::cos(latitude * radian) * degrees * radian);
}

void setCornerExtents(Header& h, long double south, long double west, long double north, long double east) {
    const float latSW = static_cast<float>(south), lonSW = static_cast<float>(west);
    const float latNE = static_cast<float>(north), lonNE = static_cast<float>(east);
    h.XSizeKm = roundToHundredths(arcKm(static_cast<long double>(lonNE) - lonSW, latSW));
    h.YSizeKm = roundToHundredths(arcKm(static_cast<long double>(latNE) - latSW));
}

float roundToHundredths(float km) {
    // km * 100 is exact in long double (24 + 7 bits), so only the tie rule decides.
    const long long hundredths = std::llround(static_cast<long double>(km) * 100);
    const long long whole = std::llabs(hundredths);
    char text[32];
    char* p = text;
    // The sign is written apart because whole / 100 would lose it: -0.05 gives -5 hundredths, then
    // "-", "0" and ".05".
    if (hundredths < 0) *p++ = '-';
    p = std::to_chars(p, text + sizeof text - 3, whole / 100).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + whole % 100 / 10);
    *p++ = static_cast<char>('0' + whole % 10);
    // Reading the text back gives the float nearest to the decimal: 182.1425 becomes 18214, then
    // "182.14".
    float value = 0;
    std::from_chars(text, p, value);
    return value;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string firstCharacters(std::string_view utf8, size_t n) {
    size_t end = 0;
    for (size_t count = 0; end < utf8.size(); ++end) {
        // Bytes of the form 10xxxxxx continue a character. The loop stops at the first byte of
        // character n + 1, so with n = 1 a leading three-byte character ends the text at offset 3,
        // unsplit.
        const bool startsCharacter = (static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80;
        if (startsCharacter && count++ == n) break;
    }
    return std::string(utf8.substr(0, end));
}

std::string safeFileTitle(std::string_view title) {
    std::string safe;
    for (size_t i = 0; i < title.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(title[i]);
        // A dot is copied only when no dot follows it, so no ".." can survive: "a...b" becomes
        // "a_.b".
        if (c == '.' && i + 1 < title.size() && title[i + 1] == '.') {
            safe += '_';
            ++i;
        } else if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) {
            safe += '_';
        } else {
            safe += static_cast<char>(c);
        }
    }
    return safe;
}

std::string regionNameFromField(std::string_view cp932) {
    // Walk the characters; a lead byte in the last position has lost its partner.
    size_t end = 0;
    while (end < cp932.size()) {
        const unsigned char c = static_cast<unsigned char>(cp932[end]);
        // A trail byte can have the same value as a lead byte, so the walk starts at the beginning
        // and steps over whole pairs. A1 to DF are single-byte characters.
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (!lead) {
            ++end;
        } else if (end + 1 < cp932.size()) {
            end += 2;
        } else {
            break;
        }
    }
    std::string name = cp932ToUtf8(cp932.substr(0, end));
    name = name.substr(0, name.find(' '));
    // Searched after conversion, since in CP932 the blank's bytes 81 40 could also match a trail
    // byte followed by "@".
    name = name.substr(0, name.find("　"));
    return name;
}

long readElevationFields(std::string_view line, int first, int n, float* metres, std::uint8_t* missing) {
    long invalid = 0;
    for (int x = 0; x < n; ++x) {
        const std::string_view field = line.substr(static_cast<size_t>(first - 1 + 5 * x), 5);
        // Skipped fields rely on the background and missing mark being set beforehand, as
        // ImportCells::row does in a masked import.
        if (field == "-9999") continue;
        const auto value = parseNumber(field);
        if (!value) {
            ++invalid;
            continue;
        }
        missing[x] = 0;
        // Tenths to metres: "12345" becomes 1234.5.
        metres[x] = static_cast<float>(static_cast<float>(*value) / 10.0L);
    }
    return invalid;
}

std::string centreRegionName(int lat, int lon) {
    return std::string(lon >= 0 ? "E" : "W") + std::to_string(std::abs(lon)) + (lat >= 0 ? "N" : "S") +
           std::to_string(std::abs(lat));
}

ImportNotice invalidFieldsNotice(const std::string& path, long count, const std::string& effectJa,
                                 const std::string& effectEn) {
    const std::string n = std::to_string(count);
    return {"ファイル \"" + path + "\" には数値でない値の欄が " + n + " 個ありました。" + effectJa,
            path + ": " + n + " value fields held no number; " + effectEn};
}

void failImport(const std::string& path, const std::string& japanese, const std::string& english) {
    throw Error("ファイル \"" + path + "\": " + japanese, path + ": " + english);
}

void failImportLine(const std::string& path, long line, const std::string& japanese, const std::string& english) {
    const std::string n = std::to_string(line);
    throw Error("ファイル \"" + path + "\" の " + n + " 行目: " + japanese, path + ": line " + n + ": " + english);
}

std::string_view nextFixedLine(LineReader& lines, const std::string& path, long linesNeeded, size_t length) {
    std::string_view line;
    // When next fails, the reader's line number serves as the count of lines found. Longer lines
    // pass, their extra bytes left in the view.
    if (!lines.next(line)) failTooFewLines(path, lines.number(), linesNeeded);
    if (line.size() < length) failShortLine(path, lines.number(), line.size(), length);
    return line;
}

std::vector<std::string_view> fixedLines(LineReader& lines, const std::string& path, long count, size_t length) {
    std::vector<std::string_view> result;
    result.reserve(static_cast<size_t>(count));
    // These are views, not copies, so they are usable only while the text behind them stays in
    // place.
    for (long i = 0; i < count; ++i) result.push_back(nextFixedLine(lines, path, count, length));
    return result;
}

void failTooFewLines(const std::string& path, long have, long needed) {
    failImport(path, std::to_string(have) + " 行しかありません（" + std::to_string(needed) + " 行必要です）。",
               "the file has " + std::to_string(have) + " lines; it needs " + std::to_string(needed));
}

void failShortLine(const std::string& path, long line, size_t length, size_t needed) {
    failImportLine(path, line,
                   std::to_string(length) + " バイトしかありません（" + std::to_string(needed) + " バイト必要です）。",
                   "the line is " + std::to_string(length) + " bytes long; it needs " + std::to_string(needed));
}

}  // namespace tessel2
