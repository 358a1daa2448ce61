#include "commands/imports/raster_imports.h"

#include "commands/imports/import_steps.h"
#include "core/dataset/grid.h"
#include "gis/raster_import.h"

namespace tessel2 {

namespace {

std::string str(long long n) { return std::to_string(n); }

// The window of the raster the choices give: its cells, a centre cell, or
// neither, the whole raster at the reduction that fits it (or around its
// middle at the reduction given).
ImportResult readRasterWindow(const gis::RasterFile& raster, const ImportChoices& c) {
    const long long w = raster.width(), h = raster.height();
    RasterWindow window;
    if (c.window) {
        window = *c.window;
        window.reduce = c.reduce.value_or(1);
    } else if (c.cell) {
        window = centredWindow(w, h, c.cell->col, c.cell->row, c.reduce.value_or(1), c.input());
    } else if (c.reduce) {
        window = centredWindow(w, h, w / 2, h / 2, *c.reduce, c.input());
    } else {
        window = wholeRasterWindow(w, h, c.input());
    }
    return raster.read(c.band, window);
}

ImportResult readRaster(const ImportChoices& c) { return readRasterWindow(gis::RasterFile(c.input()), c); }

void importRaster(Session& session, const ImportFormat& format, const std::optional<std::string>& file) {
    session.OpenDialog.fileName.clear();
    const auto path = BeginImport(session, format.filter, file);
    if (!path) return;
    BusyCursor busy(session.ui);
    const gis::RasterFile raster(*path);
    const long long w = raster.width(), h = raster.height();
    ImportChoices choices{.inputs = {*path}, .window = RasterWindow{0, 0, w, h, 1}};
    if (w > MaxGridCount || h > MaxGridCount) {
        const auto entries = session.ui.runRasterWindowDialog(rasterWindowDialogTexts(w, h));
        if (!entries) {
            session.OpenDialog.filter = DataFileFilter;
            return;
        }
        choices = {.inputs = {*path}, .cell = RasterCell{entries->col, entries->row}, .reduce = entries->reduce};
    }
    FinishWindowImport(session, format, [&] { return readRasterWindow(raster, choices); });
}

constexpr ImportFormat Gdal{
    .item = {menu::ImportGdalItem, 2, "GDALラスタ（GeoTIFFなど）(&G)", "", true, ImportGdalItemClick},
    .kind = "gdal",
    .reads = "any raster GDAL opens: GeoTIFF, HGT, ...",
    .filter = "ﾗｽﾀﾌｧｲﾙ(*.*)|*.*",
    .import = importRaster,
    .read = readRaster,
    .center = CenterForm::Cell,
    .bandAndWindow = true,
    .reduce = true,
    .extensions = "*",
    .masked = MaskedResult::BySource,
};

constexpr ImportFormat RasterImports[] = {Gdal};

}  // namespace

RasterWindowDialogTexts rasterWindowDialogTexts(long long width, long long height) {
    return {"ラスタの大きさ：" + str(width) + " × " + str(height) + " セル",
            "中心の列（0 ～ " + str(width - 1) + "）",
            "中心の行（0 ～ " + str(height - 1) + "）",
            "縮小率（1 以上）",
            str(width / 2),
            str(height / 2),
            str(fittingReduction(width, height))};
}

void ImportGdalItemClick(Session& session) { importFromMenu(session, Gdal); }

std::span<const ImportFormat> rasterImports() { return RasterImports; }

}  // namespace tessel2
