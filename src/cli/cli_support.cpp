#include "cli/cli_support.h"

#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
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

}  // namespace tessel2::cli
