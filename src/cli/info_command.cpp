#include <iostream>

#include "cli/cli_support.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/geo/georeference.h"
#include "core/render/range_scan.h"
#include "core/text/numbers.h"

namespace tessel2::cli {

namespace {

void printInfo(const std::string& path) {
    AppState s;
    openDataset(s, path);
    const Header h = datasetHeader(s);
    // The lowest and highest finite value, as the range scans of the maps take them.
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
    // Where the grid lies, from its sidecars: the top-left corner, easting
    // (or longitude) first, and the cell size, in the units of the CRS.
    if (const auto& g = s.Georef) {
        const std::string crs = crsLabel(g->crs);
        std::cout << "crs: " << (crs.empty() ? "unnamed" : crs) << '\n'
                  << "origin: " << plainShortestText(g->originX) << ", " << plainShortestText(g->originY) << '\n'
                  << "cell_size: " << plainShortestText(g->cellWidth) << " x " << plainShortestText(g->cellHeight)
                  << '\n';
    }
}

}  // namespace

void addInfoCommand(CLI::App& app) {
    auto* command = app.add_subcommand("info", "Print the header of a .ts2 file, the lowest and highest value and where the grid lies");
    auto path = std::make_shared<std::string>();
    command->add_option("FILE", *path, "The .ts2 data file")->required();
    command->callback([path] { printInfo(*path); });
}

}  // namespace tessel2::cli
