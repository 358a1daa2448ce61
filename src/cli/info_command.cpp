#include <iostream>

#include "cli/cli_support.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/render/range_scan.h"

namespace tessel2::cli {

namespace {

void printInfo(const std::string& path) {
    const DataFile file = readDataFile(path);
    const Header& h = file.header;
    // The lowest and highest finite value, as the range scans of the maps take them.
    AppState s;
    loadDataset(s, file);
    const auto range = scanRange(s, s.Data, {});
    const std::string low = range ? FormatValue(range->lowest) : "none (no finite value)";
    const std::string high = range ? FormatValue(range->highest) : "none (no finite value)";
    std::cout << "region: " << h.RegionName << '\n'
              << "variable: " << h.VariableName << '\n'
              << "unit: " << h.UnitName << '\n'
              << "flag: " << h.HeaderFlag << '\n'
              << "count: " << h.XCount << " x " << h.YCount << '\n'
              << "size_km: " << FormatValue(h.XSizeKm) << " x " << FormatValue(h.YSizeKm) << '\n'
              << "min: " << low << '\n'
              << "max: " << high << '\n';
}

}  // namespace

void addInfoCommand(CLI::App& app) {
    auto* command = app.add_subcommand("info", "Print the header of a .ts2 file and the lowest and highest value");
    auto path = std::make_shared<std::string>();
    command->add_option("FILE", *path, "The .ts2 data file")->required();
    command->callback([path] { printInfo(*path); });
}

}  // namespace tessel2::cli
