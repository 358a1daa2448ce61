#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/dataset/header.h"
#include "core/error.h"
#include "core/text/line_reader.h"

namespace tessel2 {

// What an import does with the mask.
enum class ImportMask {
    Masked,     // MaskData -1 everywhere (border included), 0 in every cell that got a value; mask in force
    ClearMask,  // MaskData 0 everywhere, no mask in force
};

// A remark on an import that went through, shown to the user afterwards
// (fields that held no number, records that addressed no cell).
struct ImportNotice {
    std::string japanese;
    std::string english;
};

// The cells an import reader makes, row by row. The storage for the whole
// grid is taken (not filled) when the reader first writes; a row is filled
// with the background value and, in a masked import, marked as without data
// the first time the reader writes to it, and a row the file never reaches
// reads as background without having been filled. A reader's work thus grows
// with its file, not with the grid it makes (two records of a land-use file
// fill 20 rows of 800 cells, not 800 x 800).
class ImportCells {
public:
    ImportCells() = default;
    ImportCells(int xCount, int yCount, ImportMask mask, float background);

    // Cells 1..xCount of row y (1-based) for writing, cell x at [x - 1];
    // `missing` (1: no data) is empty unless the import is masked.
    struct Row {
        std::span<float> values;
        std::span<std::uint8_t> missing;
    };
    Row row(int y);

    float value(int x, int y) const;
    // Whether cell (x, y) has no data; never in an import that is not masked.
    bool missing(int x, int y) const;
    ImportMask mask() const { return mask_; }
    // For a reader that learns only at the end that every cell had data and
    // the source declares no missing value: the import clears the mask.
    void clearMask();

private:
    size_t at(int x, int y) const { return static_cast<size_t>(y - 1) * static_cast<size_t>(xCount_) + static_cast<size_t>(x - 1); }

    int xCount_ = 0, yCount_ = 0;
    ImportMask mask_ = ImportMask::ClearMask;
    float background_ = 0;
    std::vector<std::uint8_t> filled_;         // per row: 1 once written to
    std::unique_ptr<float[]> values_;          // row after row; a row is valid once filled
    std::unique_ptr<std::uint8_t[]> missing_;  // likewise, with Masked
};

// Everything an import reader makes of its file, in scratch storage: the
// program's state changes only when the caller commits it.
struct ImportResult {
    Header header;  // HeaderFlag 1, the counts those of `cells`
    ImportCells cells;
    std::string fileTitle;  // FileTitle: the name File > Save As proposes
    std::string filePath;   // FilePath: where File > Save As proposes it
    std::optional<Georeference> georef;  // where the cells lie, when the source says
    std::vector<ImportNotice> notices;
};

// The centre the user asked for puts the window outside the file's data.
// Its Japanese text is the program's range message.
class OutsideDataError : public Error {
public:
    using Error::Error;
};

// Makes an import the dataset: header and Data, MaskData and MaskActive as
// the result says, FilePath, FileTitle and the georeference.
void commitImport(AppState& s, const ImportResult& result);

// Starts a result of xCount by yCount cells, all `background` and (when
// masked) all missing, with HeaderFlag 1 and the given names.
ImportResult newImportResult(int xCount, int yCount, ImportMask mask, std::string variableName,
                             std::string unitName, float background = 0);

// ---- Helpers the readers share.

// The text of `width` bytes from the 1-based byte column `first` of a line
// (shorter where the line ends earlier).
std::string_view columns(std::string_view line, int first, int width);

// Ground extent in km of an arc of `degrees` on a sphere of 6370 km, along a
// parallel at `latitude` degrees (0: along a meridian). Computed in extended
// precision and held as a float.
float arcKm(long double degrees, long double latitude = 0);

// XSizeKm and YSizeKm of a grid between its south-west and north-east
// corners in degrees, as the elevation meshes compute them: the corners held
// as floats, the width along the southern parallel, each extent rounded to
// hundredths of a km.
void setCornerExtents(Header& h, long double south, long double west, long double north, long double east);

// Rounds a size in km to two decimals the way the sizes of imported data are
// rounded: written in fixed notation with two decimals (halves away from
// zero) and read back as a float.
float roundToHundredths(float km);

// The folder part of a path, up to and including its last "/" (empty when
// there is none).
std::string folderOf(const std::string& path);

// The first n characters of a UTF-8 text (the whole text when it is shorter).
std::string firstCharacters(std::string_view utf8, size_t n);

// A name taken from a file's contents or name made fit to be the last part of
// a path: path separators ("/", "\"), ".." and control characters become "_",
// so the path it ends stays in the folder it is put in.
std::string safeFileTitle(std::string_view title);

// A region name field of CP932 bytes as text: a double-byte character cut off
// by the field's end is dropped, the rest converted; then the text is cut at
// its first half-width blank, then at its first full-width blank.
std::string regionNameFromField(std::string_view cp932);

// The n five-byte elevation fields of a mesh line from the 1-based column
// `first`, in tenths of a metre: each value in metres goes to metres[x] and
// clears missing[x]; "-9999" and fields that hold no number leave both as
// they are. Returns how many fields held no number (the caller has checked
// the line's length).
long readElevationFields(std::string_view line, int first, int n, float* metres, std::uint8_t* missing);

// "E139N35", "W77S12": the region name of a window centred on whole degrees.
std::string centreRegionName(int lat, int lon);

// The notice for value fields that were neither numbers nor the no-data
// text; `effectJa` / `effectEn` say what became of them.
ImportNotice invalidFieldsNotice(const std::string& path, long count, const std::string& effectJa,
                                 const std::string& effectEn);

// Errors that name the file (and the line, when there is one).
[[noreturn]] void failImport(const std::string& path, const std::string& japanese, const std::string& english);
[[noreturn]] void failImportLine(const std::string& path, long line, const std::string& japanese,
                                 const std::string& english);
// The next line of a file of fixed lines: a file that ends before
// `linesNeeded` lines, or a line shorter than `length` bytes, is an error.
std::string_view nextFixedLine(LineReader& lines, const std::string& path, long linesNeeded, size_t length);
// The first `count` lines of a file of fixed lines, each checked as
// nextFixedLine checks it: a file too short is refused before the caller
// makes room for the grid.
std::vector<std::string_view> fixedLines(LineReader& lines, const std::string& path, long count, size_t length);
// A file with fewer lines, or a line with fewer bytes, than the format needs.
[[noreturn]] void failTooFewLines(const std::string& path, long have, long needed);
[[noreturn]] void failShortLine(const std::string& path, long line, size_t length, size_t needed);

}  // namespace tessel2
