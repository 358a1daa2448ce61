#include "cli/cli_support.h"

#include <cctype>
#include <filesystem>

#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/text/numbers.h"

namespace tessel2::cli {

void openDataset(AppState& s, const std::string& path) {
    loadDataset(s, readDataFile(path));
    // The Data View shows the extents with FormatValue and keeps what it shows;
    // the operations then work with those values, and so does the tool.
    s.XSizeKm = readLeadingFloat(FormatValue(s.XSizeKm)).value_or(s.XSizeKm);
    s.YSizeKm = readLeadingFloat(FormatValue(s.YSizeKm)).value_or(s.YSizeKm);
    s.FilePath = path;
    s.FileTitle = fileTitleOf(path);
}

bool isPictureName(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".bmp" || ext == ".png";
}

void addMaskOption(CLI::App* command, std::string& mask) {
    command->add_option("--mask", mask, "Apply a mask file (.ts2 of the same size; negative values outside)");
}

void loadMaskFile(AppState& s, const std::string& path) {
    const DataFile file = readDataFile(path);
    if (file.header.XCount != s.XCount || file.header.YCount != s.YCount)
        throw Error("要素数が一致しません。", path + ": the mask has " + std::to_string(file.header.XCount) + " x " +
                                                 std::to_string(file.header.YCount) + " cells, the dataset " +
                                                 std::to_string(s.XCount) + " x " + std::to_string(s.YCount));
    storeValues(file, s.MaskData);
    s.MaskActive = true;
}

}  // namespace tessel2::cli
