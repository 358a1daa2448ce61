#include "cli/cli_support.h"

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <filesystem>
#include <iostream>
#include <limits>

#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/geo/dataset_frame.h"
#include "core/geo/sidecars.h"
#include "core/io/files.h"
#include "core/mask/mask_file.h"
#include "core/text/numbers.h"
#include "gis/gdal_loader.h"
#include "gis/geotiff_export.h"
#include "imageio/image_io.h"

namespace tessel2::cli {

bool japaneseMessages() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return std::string_view(value).starts_with("ja");
    }
    return false;
}

std::string inUserLanguage(std::string_view japanese, std::string_view english) {
    static const bool inJapanese = japaneseMessages();
    return std::string(inJapanese ? japanese : english);
}

void printNote(const Notice& note) {
    if (note.empty()) return;
    std::cerr << "tessel2-cli: " << inUserLanguage("注: ", "note: ") << inUserLanguage(note.japanese, note.english)
              << '\n';
}

void openDataset(AppState& s, const std::string& path) {
    DataFileReader file(path);
    loadDataset(s, file);
    // The Data View shows the extents with FormatValue and keeps what it shows;
    // the operations then work with those values, and so does the tool.
    s.XSizeKm = ShownValue(s.XSizeKm);
    s.YSizeKm = ShownValue(s.YSizeKm);
    s.FilePath = path;
    s.FileTitle = fileTitleOf(path);
    const SidecarGeoreference sidecars = readSidecars(path);
    s.Georef = sidecars.georef;
    printNote(sidecars.note);
}

namespace {

// The dataset's counts, or the message the program shows for a file that does not fit.
void checkCounts(const AppState& s, const Header& file, const std::string& path, const char* what) {
    if (file.XCount == s.XCount && file.YCount == s.YCount) return;
    throw Error("要素数が一致しません。", path + ": " + what + " has " + std::to_string(file.XCount) + " x " +
                                            std::to_string(file.YCount) + " cells, the dataset " +
                                            std::to_string(s.XCount) + " x " + std::to_string(s.YCount));
}

}  // namespace

void loadSecondFile(AppState& s, const std::string& path) {
    DataFileReader file(path);
    checkCounts(s, file.header(), path, "the grid");
    loadSecondGrid(s, file);
}

void loadMaskFile(AppState& s, const std::string& path) {
    const DataFile file = readDataFile(path);
    checkCounts(s, file.header, path, "the mask");
    applyMaskFile(s, file);
}

bool isPictureName(const std::string& path) {
    const std::string ext = lowerExtension(path);
    return ext == ".bmp" || ext == ".png";
}

void loadDrapeFile(AppState& s, const std::string& path) {
    DataFileReader file(path);
    const Header& h = file.header();
    const int k = drapeFactor(h.XCount, h.YCount, s.XCount, s.YCount);
    if (k == 0)
        throw Error("要素数が一致しません。", path + ": the grid has " + std::to_string(h.XCount) + " x " +
                                                 std::to_string(h.YCount) + " cells, which do not cover the " +
                                                 std::to_string(s.XCount) + " x " + std::to_string(s.YCount) +
                                                 " dataset (factors 1, 2, 4, 5, 8, 10, 20)");
    loadEnlargedSecondGrid(s, file, k);
}

bool isGeoTiffName(const std::string& path) {
    const std::string ext = lowerExtension(path);
    return ext == ".tif" || ext == ".tiff";
}

void prepareOutput(const std::string& output) {
    if (isGeoTiffName(output)) gis::startLoadingGdal();
}

void writeMapPicture(StagedOutputs& out, const std::string& path, const RgbImage& picture, const AppState& s) {
    if (isGeoTiffName(path))
        gis::writePictureGeoTiff(out, path, picture, mapPictureFrame(s));
    else
        writeImage(out, path, picture);
}

CLI::Validator wholeNumberFrom(int lowest, int highest, const std::string& placeholder,
                               const std::string& description) {
    const std::string low = std::to_string(lowest), high = std::to_string(highest);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const auto n = parseInteger(text);
            if (n && *n >= lowest && *n <= highest) {
                text = std::to_string(*n);  // blanks around it, a sign: the parser reads the plain digits
                return {};
            }
            return inUserLanguage(placeholder + " は " + low + " から " + high + " までの整数で指定してください。",
                                  placeholder + " must be a whole number from " + low + " to " + high);
        },
        description);
}

CLI::Validator positiveWholeNumber(const std::string& placeholder) {
    return wholeNumberFrom(1, std::numeric_limits<std::int32_t>::max(), placeholder, "POSITIVE");
}

namespace {

// The files an output writes or removes, by its extension: a data file and
// its sidecars, an ASCII grid and its .prj, or the file alone.
std::vector<std::string> filesWrittenFor(const std::string& path) {
    std::vector<std::string> files{path};
    const std::string ext = lowerExtension(path);
    if (ext == ".ts2") {
        for (std::string& sidecar : sidecarPaths(path)) files.push_back(std::move(sidecar));
    } else if (ext == ".asc") {
        files.push_back(projectionFilePath(path));
    }
    return files;
}

}  // namespace

void requireSeparateOutputs(const std::vector<NamedOutput>& outputs) {
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (outputs[i].path.empty()) continue;
        const std::vector<std::string> mine = filesWrittenFor(outputs[i].path);
        for (size_t j = i + 1; j < outputs.size(); ++j) {
            if (outputs[j].path.empty()) continue;
            for (const std::string& theirs : filesWrittenFor(outputs[j].path))
                for (const std::string& file : mine)
                    if (fileIdentity(file) == fileIdentity(theirs)) {
                        const std::string& a = outputs[i].option;
                        const std::string& b = outputs[j].option;
                        throw UsageError(a + " と " + b + " が同じファイル " + theirs + " に書き込むことになります。",
                                         a + " and " + b + " would both write " + theirs);
                    }
        }
    }
}

CLI::Option* addMaskOption(CLI::App* command, std::string& mask) {
    return command->add_option("--mask", mask, "Apply a mask file (.ts2 of the same size; negative values outside)");
}

}  // namespace tessel2::cli
