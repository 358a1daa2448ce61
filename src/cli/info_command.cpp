#include <cmath>
#include <iostream>

#include "cli/cli_support.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/geo/georeference.h"
#include "core/render/range_scan.h"
#include "core/text/json.h"
#include "core/text/numbers.h"

namespace tessel2::cli {

namespace {

struct InfoOptions {
    std::string path, mask;
    bool json = false;
};

// A value as the data file writes it, or JSON's null for one that is not finite.
std::string jsonValue(float v) { return std::isfinite(v) ? FormatValue(v) : "null"; }

// The cells outside the mask, and the share of all cells that hold a finite
// value inside it, in percent: what gdalinfo -json calls the valid percent.
struct CellCounts {
    long long masked = 0;
    long double validPercent = 0;
};

CellCounts countCells(const AppState& s) {
    long long masked = 0, valid = 0;
    for (int x = 1; x <= s.XCount; ++x)
        for (int y = 1; y <= s.YCount; ++y) {
            if (!s.takesPart(x, y))
                ++masked;
            else if (std::isfinite(s.Data[x][y]))
                ++valid;
        }
    const long long cells = static_cast<long long>(s.XCount) * s.YCount;
    return {masked, 100.0L * valid / cells};
}

void printJson(const AppState& s, const std::optional<ValueRange>& range) {
    const Header h = datasetHeader(s);
    const CellCounts cells = countCells(s);
    JsonObject info;
    info.add("region", jsonString(h.RegionName))
        .add("variable", jsonString(h.VariableName))
        .add("unit", jsonString(h.UnitName))
        .add("flag", std::to_string(h.HeaderFlag))
        .add("counts", jsonArray({std::to_string(h.XCount), std::to_string(h.YCount)}))
        .add("size_km", jsonArray({jsonValue(h.XSizeKm), jsonValue(h.YSizeKm)}))
        .add("min", range ? FormatValue(range->lowest) : "null")
        .add("max", range ? FormatValue(range->highest) : "null")
        .add("masked_cells", std::to_string(cells.masked))
        .add("valid_percent", FormatLabel(cells.validPercent));
    if (const auto& g = s.Georef) {
        const auto epsg = epsgCode(g->crs);
        info.add("crs", JsonObject()
                            .add("name", jsonString(crsLabel(g->crs)))
                            .add("epsg", epsg ? std::to_string(*epsg) : "null")
                            .add("wkt", jsonString(g->crs))
                            .text())
            .add("origin", jsonArray({plainShortestText(g->originX), plainShortestText(g->originY)}))
            .add("cell_size", jsonArray({plainShortestText(g->cellWidth), plainShortestText(g->cellHeight)}));
    } else {
        info.add("crs", "null").add("origin", "null").add("cell_size", "null");
    }
    std::cout << info.text() << '\n';
}

void printInfo(const InfoOptions& o) {
    AppState s;
    openDataset(s, o.path);
    if (!o.mask.empty()) loadMaskFile(s, o.mask);
    // The lowest and highest finite value, as the range scans of the maps take them.
    const auto range = scanRange(s, s.Data, {.mask = true});
    if (o.json) return printJson(s, range);
    const Header h = datasetHeader(s);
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
    // With a mask in force, min and max are those of the cells inside it.
    if (s.MaskActive) std::cout << "masked: " << countCells(s).masked << " cells\n";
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
    auto o = std::make_shared<InfoOptions>();
    command->add_option("FILE", o->path, "The .ts2 data file; - reads it from standard input")->required();
    addMaskOption(command, o->mask)
        ->description("Take only the cells inside a mask file (.ts2 of the same size; negative values outside)");
    command->add_flag("--json", o->json,
                      "Print one JSON object: region, variable, unit (strings), flag, counts [x, y], size_km [x, y], "
                      "min and max (null without a finite value), masked_cells, valid_percent (the cells with a "
                      "finite value inside the mask, in percent of all), crs {name, epsg (null without an EPSG "
                      "code), wkt}, origin [x, y] (the top-left corner) and cell_size [width, height], in the "
                      "CRS's units; crs, origin and cell_size are null without a georeference");
    command->callback([o] { printInfo(*o); });
}

}  // namespace tessel2::cli
