#include <filesystem>
#include <iostream>

#include "cli/cli_support.h"
#include "core/dataset/ascii_grid.h"
#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"

namespace tessel2::cli {

namespace {

struct ConvertOptions {
    std::string input;
    std::string output;
    std::string maskOut;
};

bool hasExtension(const std::string& path, const char* extension) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == extension;
}

void convert(const ConvertOptions& o) {
    const bool writeAscii = hasExtension(o.output, ".asc");
    if (!writeAscii && !hasExtension(o.output, ".ts2"))
        throw UsageError("OUT must end in .ts2 or .asc: " + o.output);

    AppState s;
    if (hasExtension(o.input, ".asc")) {
        const AsciiGrid grid = readAsciiGrid(o.input);
        loadDataset(s, grid.file);
        // Cells without data are 0 in the dataset and outside in its mask.
        size_t i = 0;
        for (int y = 1; y <= s.YCount; ++y)
            for (int x = 1; x <= s.XCount; ++x) s.MaskData[x][y] = grid.missing[i++] ? -1.0f : 0.0f;
        if (grid.missingCount > 0)
            std::cerr << o.input << ": " << grid.missingCount << " cells without data (NODATA_value or NaN) were set to 0\n";
    } else {
        openDataset(s, o.input);
    }

    if (writeAscii)
        writeAsciiGrid(o.output, s.header(), s.Data);
    else
        saveDataset(o.output, s);
    if (!o.maskOut.empty()) saveMask(o.maskOut, s);
}

}  // namespace

void addConvertCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "convert", "Convert between .ts2 and ESRI ASCII grid (.asc); the format follows each file's extension");
    auto o = std::make_shared<ConvertOptions>();
    command->add_option("IN", o->input, "Input file: .ts2, or .asc (ESRI ASCII grid)")->required();
    command->add_option("-o,--output", o->output, "Output file: .ts2 or .asc")->required();
    command->add_option("--mask-out", o->maskOut,
                        "Also write a mask file (.ts2): 0 inside, -1 where the input had NODATA_value");
    command->callback([o] { convert(*o); });
}

}  // namespace tessel2::cli
