#include "cli/cli_support.h"

#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"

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

}  // namespace tessel2::cli
