#include "cli/cli_support.h"

#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"

namespace tessel2::cli {

void openDataset(AppState& s, const std::string& path) {
    loadDataset(s, readDataFile(path));
    s.FilePath = path;
    s.FileTitle = fileTitleOf(path);
}

}  // namespace tessel2::cli
