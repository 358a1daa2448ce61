#include "cli/cli_support.h"

#include <cctype>
#include <filesystem>

#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/mask/mask_file.h"
#include "core/text/numbers.h"

namespace tessel2::cli {

void openDataset(AppState& s, const std::string& path) {
    loadDataset(s, readDataFile(path));
    // The Data View shows the extents with FormatValue and keeps what it shows;
    // the operations then work with those values, and so does the tool.
    s.XSizeKm = ShownValue(s.XSizeKm);
    s.YSizeKm = ShownValue(s.YSizeKm);
    s.FilePath = path;
    s.FileTitle = fileTitleOf(path);
}

namespace {

// The dataset's counts, or the message the program shows for a file that does not fit.
void checkCounts(const AppState& s, const DataFile& file, const std::string& path, const char* what) {
    if (file.header.XCount == s.XCount && file.header.YCount == s.YCount) return;
    throw Error("要素数が一致しません。", path + ": " + what + " has " + std::to_string(file.header.XCount) + " x " +
                                            std::to_string(file.header.YCount) + " cells, the dataset " +
                                            std::to_string(s.XCount) + " x " + std::to_string(s.YCount));
}

}  // namespace

void loadSecondFile(AppState& s, const std::string& path) {
    const DataFile file = readDataFile(path);
    checkCounts(s, file, path, "the grid");
    s.setSecondHeader(file.header);
    storeValues(file, s.WorkData);
}

void loadMaskFile(AppState& s, const std::string& path) {
    const DataFile file = readDataFile(path);
    checkCounts(s, file, path, "the mask");
    applyMaskFile(s, file);
}

bool isPictureName(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".bmp" || ext == ".png";
}

CLI::Option* addMaskOption(CLI::App* command, std::string& mask) {
    return command->add_option("--mask", mask, "Apply a mask file (.ts2 of the same size; negative values outside)");
}

}  // namespace tessel2::cli
