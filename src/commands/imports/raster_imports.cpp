/*
 * Imports part or all of a raster through gis::RasterFile, in two ways. The menu command asks for
 * a centre and a reduction when the raster exceeds the grid limit, then reads through
 * FinishWindowImport. The batch reader takes its choices as given, refuses a lone reduction that
 * is too small, and adds a notice on what it took. Both turn their choices into a window with
 * windowOf.
 */
#include "commands/imports/raster_imports.h"

#include "commands/imports/import_steps.h"
#include "core/dataset/grid.h"
#include "core/error.h"
#include "gis/raster_import.h"

namespace tessel2 {

namespace {

std::string str(long long n) { return std::to_string(n); }

// The window of the raster the choices give: its cells, a centre cell, or
// neither, the whole raster at the reduction that fits it (or around its
// middle at the reduction given).
RasterWindow windowOf(const gis::RasterFile& raster, const ImportChoices& c) {
    // The order of the tests sets the precedence: a window wins over a cell, and a cell over a
    // lone reduction.
    const long long w = raster.width(), h = raster.height();
    // The reduction comes from c.reduce, not from the window's own reduce member.
    if (c.window) return {c.window->col, c.window->row, c.window->width, c.window->height, c.reduce.value_or(1)};
    if (c.cell) return centredWindow(w, h, c.cell->col, c.cell->row, c.reduce.value_or(1), c.input());
    // For 5000 × 3000 cells the middle is column 2500, row 1500.
    if (c.reduce) return centredWindow(w, h, w / 2, h / 2, *c.reduce, c.input());
    return wholeRasterWindow(w, h, c.input());
}

// Used by the menu command, whose choices hold a window or a cell, so neither the reduction check
// nor the notice of readRaster is needed.
ImportResult readRasterWindow(const gis::RasterFile& raster, const ImportChoices& c) {
    return raster.read(c.band, windowOf(raster, c));
}

// "5000 × 5000 cells", as the batch import's notes and messages say it.
std::string cellsText(long long w, long long h) { return str(w) + " × " + str(h) + " cells"; }
std::string cellsTextJa(long long w, long long h) { return str(w) + " × " + str(h) + " セル"; }

// A reduction given alone must fit the whole raster: the batch import would
// otherwise keep its middle without a word (the window dialog never gives
// one alone).
void requireFittingReduction(long long w, long long h, int k) {
    // A factor below 1 returns before any division, so 0 cannot divide. With 5000 × 5000 cells, 4
    // gives 1250 and is refused, while 5 gives 1000 and passes.
    if (k < 1 || (w / k <= MaxGridCount && h / k <= MaxGridCount)) return;
    const std::string fit = str(fittingReduction(w, h));
    throw ChoiceError("--reduce " + str(k) + " では " + cellsTextJa(w, h) + "のラスタが " + cellsTextJa(w / k, h / k) +
                          "になり、1200 × 1200 に収まりません。--reduce " + fit +
                          " 以上を与えるか、--window か --center で範囲を指定してください。",
                      "--reduce " + str(k) + " leaves the raster's " + cellsText(w, h) + " at " + str(w / k) + " × " +
                          str(h / k) + ", more than 1200 x 1200: give --reduce " + fit +
                          " or more, or take a part with --window or --center");
}

// What the batch import took of a raster it did not take whole at its own
// size, for a note: "5000 × 5000 cells reduced by 5 to 1000 × 1000".
ImportNotice windowNote(long long w, long long h, const RasterWindow& t) {
    const bool whole = t.col == 0 && t.row == 0 && t.width == w && t.height == h;
    // An empty notice means there is nothing to tell; readRaster drops it.
    if (whole && t.reduce == 1) return {};
    const std::string k = str(t.reduce);
    const std::string window = str(t.col) + "," + str(t.row) + "," + str(t.width) + "," + str(t.height);
    if (whole)
        return {cellsTextJa(w, h) + "を縮小率 " + k + " で " + cellsTextJa(t.xCount(), t.yCount()) + "にしました。",
                cellsText(w, h) + " reduced by " + k + " to " + str(t.xCount()) + " × " + str(t.yCount())};
    // The reduction is mentioned only when it is not 1. A window at 100,200 of 1200 × 1200 cells,
    // unreduced, gives "the window 100,200,1200,1200 of 5000 × 5000 cells taken".
    const std::string reducedJa = t.reduce == 1 ? "" : "（縮小率 " + k + " で " + cellsTextJa(t.xCount(), t.yCount()) + "）";
    const std::string reduced = t.reduce == 1 ? "" : ", reduced by " + k + " to " + str(t.xCount()) + " × " + str(t.yCount());
    return {cellsTextJa(w, h) + "のうち範囲 " + window + " を読みました" + reducedJa + "。",
            "the window " + window + " of " + cellsText(w, h) + " taken" + reduced};
}

ImportResult readRaster(const ImportChoices& c) {
    const gis::RasterFile raster(c.input());
    const long long w = raster.width(), h = raster.height();
    // Checked before any cells are read, and only when neither a window nor a cell says which part
    // is wanted.
    if (c.reduce && !c.window && !c.cell) requireFittingReduction(w, h, *c.reduce);
    const RasterWindow taken = windowOf(raster, c);
    ImportResult result = raster.read(c.band, taken);
    // Whoever gave an exact window knows what was taken, so it gets no notice.
    if (!c.window)
        if (ImportNotice note = windowNote(w, h, taken); !note.empty()) result.notices.push_back(std::move(note));
    return result;
}

void importRaster(Session& session, const ImportFormat& format, const std::optional<std::string>& file) {
    session.OpenDialog.fileName.clear();
    const auto path = BeginImport(session, format.filter, file);
    if (!path) return;
    BusyCursor busy(session.ui);
    // Opened before the dialog, which needs the raster's size, and outside the range check of
    // FinishWindowImport.
    const gis::RasterFile raster(*path);
    const long long w = raster.width(), h = raster.height();
    ImportChoices choices{.inputs = {*path}, .window = RasterWindow{0, 0, w, h, 1}};
    if (w > MaxGridCount || h > MaxGridCount) {
        const auto entries = session.ui.runRasterWindowDialog(rasterWindowDialogTexts(w, h));
        if (!entries) {
            // FinishImport is not reached after a cancel, so the filter is put back here.
            session.OpenDialog.filter = DataFileFilter;
            return;
        }
        // Replaces the choices as a whole: had the full window stayed, windowOf would prefer it to
        // the cell.
        choices = {.inputs = {*path}, .cell = RasterCell{entries->col, entries->row}, .reduce = entries->reduce};
    }
    // The captured references stay good because FinishWindowImport calls the reader before it
    // returns.
    FinishWindowImport(session, format, [&] { return readRasterWindow(raster, choices); });
}

// import serves the menu and read the batch import; the center, band, window and reduce entries
// match the choices readRaster looks at.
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

// Cells count from 0, so 5000 × 3000 cells show columns 0 to 4999 and rows 0 to 2999, with 2500,
// 1500 and a reduction of 5 filled in.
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
