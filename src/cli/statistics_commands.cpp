// tessel2-cli histogram and scattergram: the counts of the 統計 menu, printed,
// and the windows' pictures as Save Picture writes them.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/cli_support.h"
#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/render/range_scan.h"
#include "core/stats/histogram.h"
#include "core/stats/scattergram.h"
#include "core/text/json.h"
#include "imageio/image_io.h"
#include "imageio/window_pictures.h"

namespace tessel2::cli {

namespace {

// An empty path passes, since the histogram's picture is optional.
void checkPictureName(const std::string& path) {
    if (!path.empty() && !isPictureName(path))
        throw UsageError("OUT は .bmp か .png で終わる名前にしてください: " + path, "OUT must end in .bmp or .png: " + path);
}

// A bound or width as the dialogs keep it: a 32-bit float.
float floatOption(double value, const char* option) {
    // Checked before the cast, because converting a double beyond the float range is undefined:
    // 1e39 is refused here. NaN needs the isfinite test, as its comparison with FLT_MAX is false.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        throw UsageError(std::string(option) + " は 32 ビットの浮動小数点数に収まる有限の数にしてください。",
                         std::string(option) + " must be a finite number a 32-bit float holds");
    return static_cast<float>(value);
}

// A number as the windows write it, or JSON's null where there is none.
std::string jsonNumber(const std::optional<long double>& v) {
    // JSON has no NaN or infinity, so those become null like a missing value.
    return v && std::isfinite(*v) ? FormatLabel(*v) : "null";
}
std::string textNumber(const std::optional<long double>& v) { return v ? FormatLabel(*v) : "none"; }

// The dataset (and mask) as File Open and Open Mask leave them.
void openWithMask(AppState& s, const std::string& input, const std::string& mask) {
    // The mask goes onto a dataset that is already open, so this order matters.
    openDataset(s, input);
    if (!mask.empty()) loadMaskFile(s, mask);
}

// Without --freq-limit the field stays empty, and histogram takes the limit from the counts
// instead.
struct HistogramOptions {
    std::string input, output, mask;
    double min = 0, max = 0, width = 0;
    int xdiv = 2, ydiv = 2;
    std::optional<int> freqLimit;
    bool json = false;
};

// Checks the numbers, loads the data, then fills s step by step, because countHistogram and
// drawHistogramWindow take their settings from it. The picture is written first if asked for, and
// the counts are printed after it as JSON or as tab-separated lines.
void histogram(const HistogramOptions& o) {
    checkPictureName(o.output);
    const float lower = floatOption(o.min, "--min"), upper = floatOption(o.max, "--max");
    const float width = floatOption(o.width, "--width");
    // Tested after narrowing to float: a width of 1e-50 is positive as a double but becomes 0 as a
    // float, and is refused here.
    if (!(width > 0)) throw UsageError("--width は正の数にしてください。", "--width must be positive");
    // The three values can each be valid and still make no axis together, so the error names all
    // three options.
    try {
        checkHistogramAxis(lower, upper, width);
    } catch (const Error& e) {
        throw UsageError("--min、--max、--width: " + e.japanese(), "--min, --max and --width: " + e.english());
    }

    AppState s;
    openWithMask(s, o.input, o.mask);
    // The steps of the menu command: the range scan, the first dialog's
    // values, the count, the second dialog's values.
    const auto range = scanRange(s, s.Data, {.mask = true});
    // When the scan finds no value, RangeMin and RangeMax are left alone, and the printed extremes
    // become none, or null in JSON.
    if (range) {
        s.RangeMin = range->lowest;
        s.RangeMax = range->highest;
    }
    // The axis and the class width must be in s before the count below, which is given nothing
    // else.
    s.AxisXMin = lower;
    s.AxisXMax = upper;
    s.ClassWidth = width;
    s.XDivisions = o.xdiv;
    const HistogramCounts counts = countHistogram(s);
    s.MaxFrequency = counts.MaxFrequency;
    // Follows the count, as the default is the largest frequency found. With nothing counted that
    // is 0, and the limit becomes 1 so that the axis keeps a height.
    s.FreqLimit = o.freqLimit.value_or(std::max(1, s.MaxFrequency));
    s.YDivisions = o.ydiv;
    // Comes before the printing, so a picture that cannot be written throws before any count
    // reaches standard output.
    if (!o.output.empty()) writeImage(o.output, paintStatisticsWindow(drawHistogramWindow(s, counts)));

    // Class k runs from edge k - 1 to edge k, so class 1 starts at edge 0 and neighbouring classes
    // share an edge.
    const auto edge = [&](int k) { return histogramClassEdge(s.AxisXMin, s.ClassWidth, k); };
    std::optional<long double> lowest, highest;
    if (range) {
        lowest = range->lowest;
        highest = range->highest;
    }
    const std::vector<FigureLine> figures = histogramFigureLines(counts.figures);
    if (o.json) {
        std::string classes;
        // Classes count from 1, and so do the counters; counters[0] is not printed as a class.
        for (int k = 1; k <= counts.classCount; ++k)
            classes += (k > 1 ? ", " : "") + JsonObject()
                                                 .add("lower", jsonNumber(edge(k - 1)))
                                                 .add("upper", jsonNumber(edge(k)))
                                                 .add("count", std::to_string(counts.counters[k]))
                                                 .text();
        JsonObject out;
        out.add("min", jsonNumber(lowest))
            .add("max", jsonNumber(highest))
            .add("classes", "[" + classes + "]")
            .add("max_frequency", std::to_string(counts.MaxFrequency));
        for (const FigureLine& f : figures) {
            // The figures' keys are written with hyphens for the text form. JSON gets underscores,
            // in line with max_frequency, so the key is copied and changed here.
            std::string key = f.key;
            std::replace(key.begin(), key.end(), '-', '_');
            out.add(key, f.number.value_or("null"));
        }
        std::cout << out.text() << '\n';
        return;
    }
    std::cout << "min\t" << textNumber(lowest) << "\nmax\t" << textNumber(highest) << '\n';
    for (int k = 1; k <= counts.classCount; ++k)
        std::cout << histogramClassLine(s.AxisXMin, s.ClassWidth, k, counts.counters[k]) << '\n';
    std::cout << "max-frequency\t" << counts.MaxFrequency << '\n';
    // The figures come last, as lines of the same two fields as min, max and
    // max-frequency: every line before them is where it always was.
    for (const FigureLine& f : figures) std::cout << f.key << '\t' << f.number.value_or("none") << '\n';
}

struct ScattergramOptions {
    std::string input, second, output, mask;
    std::vector<double> x, y;
    int xdiv = 2, ydiv = 2;
    bool json = false;
};

// Loads two datasets of one size, counts their pairs on the given axes, writes the picture and
// then prints the totals.
void scattergram(const ScattergramOptions& o) {
    checkPictureName(o.output);
    // Indexing x and y is sound because both options are required with exactly two values.
    // Converting them here refuses a bad bound before any file is opened.
    const ScattergramAxes axes{floatOption(o.x[0], "--x"), floatOption(o.x[1], "--x"), floatOption(o.y[0], "--y"),
                               floatOption(o.y[1], "--y"), o.xdiv, o.ydiv};
    AppState s;
    openWithMask(s, o.input, o.mask);
    // Must follow the first dataset and precede the scan of WorkData below.
    loadSecondFile(s, o.second);
    // The extremes the dialog would show, as the menu command leaves them.
    if (const auto r = scanRange(s, s.Data, {.mask = true})) {
        // These are the data's own extremes. They stay apart from the axis bounds, which come from
        // --x and --y, so the axes may be narrower or wider than the data.
        s.RangeMin = r->lowest;
        s.RangeMax = r->highest;
    }
    if (const auto r = scanRange(s, s.WorkData, {.mask = true})) {
        s.Range2Min = r->lowest;
        s.Range2Max = r->highest;
    }
    // countDensity and the window drawing take the axes from s, so they are copied over before
    // both.
    s.AxisXMin = axes.AxisXMin;
    s.AxisXMax = axes.AxisXMax;
    s.AxisYMin = axes.AxisYMin;
    s.AxisYMax = axes.AxisYMax;
    s.XDivisions = axes.XDivisions;
    s.YDivisions = axes.YDivisions;
    const DensityCounts counts = countDensity(s);
    // Written before the totals are printed, so a failed write leaves standard output empty.
    writeImage(o.output, paintStatisticsWindow(drawScattergramWindow(s, counts)));
    if (o.json)
        std::cout << JsonObject()
                         .add("pairs", std::to_string(counts.pairs))
                         .add("max_count", std::to_string(counts.M))
                         .text()
                  << '\n';
    else
        std::cout << "pairs\t" << counts.pairs << "\nmax-count\t" << counts.M << '\n';
}

// Shared by both commands. The bound int must already hold 2, as default_str alters just the help
// text.
CLI::Option* addDivisions(CLI::App* command, const std::string& name, int& divisions, const std::string& what) {
    return command->add_option(name, divisions, "Dotted lines divide the " + what + " into 2, 3 or 4 parts")
        ->check(CLI::IsMember({2, 3, 4}))
        ->default_str("2");
}

}  // namespace

// Each command has its own block, so the names command and o can be used again; the callbacks hold
// the options by shared pointer after the blocks end.
void addStatisticsCommands(CLI::App& app) {
    {
        auto* command = app.add_subcommand(
            "histogram",
            "Count the cells into equal classes (as 統計 > ﾋｽﾄｸﾞﾗﾑ does): prints the data minimum and maximum, "
            "one line per class (lower edge, upper edge, count) and the largest frequency, then the number of cells "
            "counted into the classes, their mean, population standard deviation and median");
        command->group("Statistics");
        auto o = std::make_shared<HistogramOptions>();
        command->add_option("IN", o->input, "The dataset (.ts2)")->required();
        command->add_option("--min", o->min, "Lower bound of the first class")->required();
        command->add_option("--max", o->max, "Right end of the value axis")->required();
        command->add_option("--width", o->width, "Class width (at most 200 classes)")->required();
        addDivisions(command, "--xdiv", o->xdiv, "value axis");
        // Stays optional so that an absent limit can be told from a typed one; the check refuses a
        // bad value during parsing.
        command
            ->add_option("--freq-limit", o->freqLimit,
                         "Frequency at the top of the picture (default: the largest, at least 1)")
            ->check(positiveWholeNumber("F"));
        addDivisions(command, "--ydiv", o->ydiv, "frequency axis");
        addMaskOption(command, o->mask);
        command->add_option("-o,--output", o->output, "Also write the Histogram window's picture: .bmp or .png");
        command->add_flag("--json", o->json, "Print the same as one JSON object");
        command->callback([o] { histogram(*o); });
    }
    {
        auto* command = app.add_subcommand(
            "scattergram",
            "Draw the density scattergram of IN (horizontal) against SECOND (vertical) as 統計 > 散布図 does: "
            "writes the Scattergram window's picture, prints the pairs plotted and the largest count per pixel");
        command->group("Statistics");
        auto o = std::make_shared<ScattergramOptions>();
        command->add_option("IN", o->input, "The dataset (.ts2): the horizontal axis")->required();
        command->add_option("SECOND", o->second, "A data file of the same size (.ts2): the vertical axis")->required();
        // Takes one argument such as 0,100, split at the comma; scattergram relies on there being
        // two values.
        command->add_option("--x", o->x, "Bounds A,B of the horizontal axis")->delimiter(',')->expected(2)->required();
        command->add_option("--y", o->y, "Bounds C,D of the vertical axis")->delimiter(',')->expected(2)->required();
        addDivisions(command, "--xdiv", o->xdiv, "horizontal axis");
        addDivisions(command, "--ydiv", o->ydiv, "vertical axis");
        addMaskOption(command, o->mask);
        command->add_option("-o,--output", o->output, "The Scattergram window's picture: .bmp or .png")->required();
        command->add_flag("--json", o->json, "Print the same as one JSON object");
        command->callback([o] { scattergram(*o); });
    }
}

}  // namespace tessel2::cli
