#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/render/range_scan.h"

namespace tessel2::cli {

// The colour options the plane maps and the drapes share: the scale, the
// bounds, the missing-value answer, the dividing values, the legend file and
// the legend picture, said the same way by every subcommand.
struct ColourOptions {
    std::string scale;
    std::vector<float> range;  // LO,HI
    bool negativeMissing = false;
    std::vector<float> classes;  // D1,...,D7
    std::string legend;          // a legend file (.txt)
    std::string legendOut;       // the legend as a picture
};
struct ColourOptionHandles {
    CLI::Option* scale;
    CLI::Option* classes;
    CLI::Option* legend;
};
// Registers --scale (one of `scales`), --range, --negative-missing,
// --classes, --legend and --legend-out; the help texts name what they do for
// the subcommand's pictures.
struct ColourOptionHelp {
    const char* scale;
    const char* range;
    const char* negativeMissing;
    const char* classes;
    const char* legend;
    const char* legendOut;
};
ColourOptionHandles addColourOptions(CLI::App* command, ColourOptions& o, const std::vector<std::string>& scales,
                                     const ColourOptionHelp& help);
// Refuses a --legend-out that names no picture, and --classes whose values do
// not rise.
void checkColourOptions(const ColourOptions& o);

// The bounds given with --range, or those of the range scan.
void setBounds(const std::vector<float>& given, const std::optional<ValueRange>& scanned, float& lower, float& upper);

}  // namespace tessel2::cli
