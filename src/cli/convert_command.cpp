/*
 * Converts a dataset between file formats by loading it into an AppState and writing it out again.
 * Before anything is read, convert settles both formats from the file names and --format and
 * refuses combinations it cannot serve. Both input branches leave values, mask and georeference in
 * the same state, so the writers need not know which format the data came from. The outputs are
 * staged and take effect with a single commit at the end.
 */
#include <iostream>

#include "cli/cli_support.h"
#include "core/dataset/ascii_grid.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/geo/sidecars.h"
#include "gis/geotiff_export.h"

namespace tessel2::cli {

namespace {

struct ConvertOptions {
    std::string input;
    std::string output;
    std::string format;  // of -o -
    std::string maskOut;
    std::string mask;
};

// The comparison is with the lowered extension, so `extension` has to be written in lower case
// with its dot.
bool hasExtension(const std::string& path, const char* extension) { return lowerExtension(path) == extension; }

void convert(const ConvertOptions& o) {
    const std::string format = outputFormat(o.output, o.format);
    const bool writeAscii = format == ".asc";
    const bool writeGeoTiff = isGeoTiffName(o.output);
    const bool readAscii = hasExtension(o.input, ".asc");
    // Standard input has no extension to judge by; it passes this test and, not being .asc, is
    // read as a .ts2 by openDataset.
    if (!readAscii && !hasExtension(o.input, ".ts2") && !isStandardStream(o.input))
        throw UsageError("IN は .ts2 か .asc で終わる名前にしてください: " + o.input +
                             "（GeoTIFF などのラスタは import gdal で読み込めます）",
                         "IN must end in .ts2 or .asc: " + o.input + "; import gdal reads rasters (GeoTIFF, HGT, ...)");
    // This comes before the general test of OUT, which would also fail on an empty format but
    // would ask for a file extension instead of --format.
    if (isStandardStream(o.output) && format.empty())
        throw UsageError("-o -（標準出力）には --format ts2 か --format asc で形式を指定してください。",
                         "-o - (standard output) needs its format: --format ts2 or --format asc");
    if (!writeAscii && !writeGeoTiff && format != ".ts2")
        throw UsageError("OUT は .ts2 か .asc、GeoTIFF なら .tif で終わる名前にしてください: " + o.output,
                         "OUT must end in .ts2 or .asc, or .tif for a GeoTIFF: " + o.output);
    requireSeparateOutputs({{"--output", o.output}, {"--mask-out", o.maskOut}});

    AppState s;
    prepareOutput(o.output);
    if (readAscii) {
        const AsciiGrid grid = readAsciiGrid(o.input);
        // Loading sets XCount and YCount, which bound the mask loop below, so it has to come
        // first.
        loadDataset(s, grid.file);
        // Cells without data are 0 in the dataset and outside in its mask.
        size_t i = 0;
        // The missing flags are one flat list, row after row with x running fastest, while the
        // mask is indexed from 1 with x first. Swapping the loops would scramble the mask: in a
        // grid 3 columns wide, flag 3 belongs to x 1, y 2.
        for (int y = 1; y <= s.YCount; ++y)
            for (int x = 1; x <= s.XCount; ++x) s.MaskData[x][y] = grid.missing[i++] ? -1.0f : 0.0f;
        // A grid without gaps leaves the mask filled with 0 but not in force.
        s.MaskActive = grid.missingCount > 0;
        if (grid.missingCount > 0) {
            const std::string count = std::to_string(grid.missingCount);
            printNote({o.input + ": データのないセル（NODATA_value または NaN）" + count + " 個を 0 にしました。",
                       o.input + ": " + count + " cells without data (NODATA_value or NaN) were set to 0"});
        }
        // With a .prj beside it, the grid's corner and spacing place it.
        Notice note;
        if (auto crs = readProjectionFile(o.input, note)) {
            // The whole frame is copied first and the coordinate system set on it afterwards; the
            // other way round, the copy would overwrite it. Without a readable .prj the grid's
            // frame is not taken over at all.
            s.Georef = grid.frame;
            s.Georef->crs = std::move(*crs);
            s.Georef->crsFile = projectionFilePath(o.input);
        }
        // Printed whether or not a coordinate system was found, since the note may explain why
        // none was used; an empty one prints nothing.
        printNote(note);
    } else {
        openDataset(s, o.input);
    }
    // This follows both input branches, so that --mask replaces the mask that came with the input,
    // be it from a sidecar or from missing cells.
    if (!o.mask.empty()) loadMaskFile(s, o.mask);

    StagedOutputs out;
    if (writeAscii)
        writeAsciiGrid(out, o.output, s.header(), s.Data, s.Georef, s.maskInForce());
    else if (writeGeoTiff)
        gis::writeDatasetGeoTiff(out, o.output, s);
    else
        saveDataset(out, o.output, s);
    if (!o.maskOut.empty()) saveMask(out, o.maskOut, s);
    // One commit covers OUT and the mask file; if staging either of them throws, this line is not
    // reached.
    out.commit();
}

}  // namespace

void addConvertCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "convert",
        "Convert between .ts2 and ESRI ASCII grid (.asc), or write a GeoTIFF (.tif); the format follows each file's "
        "extension. The georeference goes along: the .ts2's sidecars (.t2w, .prj), the .asc's corner and .prj, the "
        "GeoTIFF's own; without one, a local frame in metres");
    // Shared with the callback, which runs during parsing, after this function has returned.
    auto o = std::make_shared<ConvertOptions>();
    command->add_option("IN", o->input, "Input file: .ts2, or .asc (ESRI ASCII grid); - reads a .ts2 from standard input")
        ->required();
    command->add_option("-o,--output", o->output,
                        "Output file: .ts2, .asc, or .tif (GeoTIFF: Float32, DEFLATE, tiled); - writes a .ts2 or an "
                        ".asc to standard output, as --format says (the data alone: no .t2w or .prj beside it)")
        ->required();
    command->add_option("--format", o->format, "The format of -o -: ts2 or asc")->check(CLI::IsMember({"ts2", "asc"}));
    // addMaskOption supplies a general help text; it is replaced here because in a conversion the
    // mask also decides which cells become nodata.
    addMaskOption(command, o->mask)
        ->description("Take this mask (.ts2 of the same size, negative values outside) instead of the one IN has "
                      "(the .ts2's IN.t2m, the .asc's NODATA_value): the cells outside become the GeoTIFF's and "
                      "the ASCII grid's nodata (-9999), and a .ts2 OUT gets it as its OUT.t2m");
    command->add_option("--mask-out", o->maskOut,
                        "Also write a mask file (.ts2): 0 inside, -1 where the input had NODATA_value");
    command->callback([o] { convert(*o); });
}

}  // namespace tessel2::cli
