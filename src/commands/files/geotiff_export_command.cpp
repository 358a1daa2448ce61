#include "commands/files/geotiff_export_command.h"

#include <filesystem>

#include "gis/geotiff_export.h"

namespace tessel2 {

namespace {

constexpr const char* GeoTiffFilter = "GeoTIFFﾌｧｲﾙ(*tif)|*tif";

}  // namespace

void FileExportGeoTiffItemClick(Session& session) {
    AppState& s = session.s;
    session.SaveDialog.filter = GeoTiffFilter;
    session.SaveDialog.defaultExt = "tif";
    // The dataset's name as a GeoTIFF, unless a file has it: that may be the
    // raster the dataset was imported from.
    const std::string proposed = std::filesystem::path(s.FilePath).replace_extension(".tif").string();
    session.SaveDialog.fileName = std::filesystem::exists(proposed) ? "" : proposed;
    const auto path = session.ui.runSaveDialog(session.SaveDialog);
    if (!path) return;
    BusyCursor busy(session.ui);
    gis::writeDatasetGeoTiff(*path, s);
}

}  // namespace tessel2
