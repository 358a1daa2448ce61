// tessel2-cli mask: the mask New Mask makes for a polygon, written as Save
// Mask writes it.

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "core/dataset/dataset_files.h"
#include "core/mask/mask_drawing.h"
#include "core/text/numbers.h"

namespace tessel2::cli {

namespace {

// The option texts as typed. The polygon and clicks options exclude each other on the command
// line, and runMask follows the clicks whenever that text is not empty.
struct MaskOptions {
    std::string input, output, polygon, clicks;
};

// "A,B:C,D:..." as pairs of numbers; `read` converts one number or gives nothing.
template <typename T, typename Read>
std::vector<std::pair<T, T>> readPairs(const std::string& option, const std::string& text, Read read) {
    std::vector<std::pair<T, T>> pairs;
    size_t start = 0;
    for (;;) {
        // Without a further colon, find gives npos and min turns it into the text's length, so the
        // last pair ends there: "1,2:3,4" gives end 3, then 7.
        const size_t end = std::min(text.find(':', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const size_t comma = pair.find(',');
        const std::optional<T> a = comma == std::string::npos ? std::nullopt : read(pair.substr(0, comma));
        const std::optional<T> b = comma == std::string::npos ? std::nullopt : read(pair.substr(comma + 1));
        // An empty text or a trailing colon yields an empty pair, which has no comma and is
        // refused here. A returned list therefore holds at least one pair.
        if (!a || !b)
            throw UsageError(option + ": '" + pair + "' は二つの数 A,B ではありません。",
                             option + ": '" + pair + "' is not a pair of numbers A,B");
        pairs.emplace_back(*a, *b);
        if (pairs.size() > static_cast<size_t>(MaxPolygonVertices))
            throw UsageError(option + ": 多角形の頂点は " + std::to_string(MaxPolygonVertices) + " 個までです。",
                             option + ": a polygon has at most " + std::to_string(MaxPolygonVertices) + " vertices");
        if (end == text.size()) return pairs;
        start = end + 1;
    }
}

std::optional<float> readKm(const std::string& text) {
    const auto v = parseNumber(text);
    // The range is checked before the cast, since converting a value beyond float's range is
    // undefined. Infinities are refused too.
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*v);
}

// The option text is parsed before the dataset is opened, so a malformed pair is reported without
// reading the input.
void runMask(const MaskOptions& o) {
    const bool byClicks = !o.clicks.empty();
    const auto vertices = byClicks ? std::vector<std::pair<float, float>>{}
                                   : readPairs<float>("--polygon", o.polygon, readKm);
    const auto clicks = byClicks ? readPairs<std::int32_t>("--clicks", o.clicks, parseInteger)
                                 : std::vector<std::pair<std::int32_t, std::int32_t>>{};
    AppState s;
    openDataset(s, o.input);
    if (byClicks) {
        // The clicks on the New Mask picture, the last one with the right button.
        MaskDrawing drawing(s);
        s.MaskData.fill(s.XCount, s.YCount, -1);
        // Only the last click passes true: of three, the one with i = 2. readPairs returns no
        // empty list, so there is always a last one.
        for (size_t i = 0; i < clicks.size(); ++i)
            drawing.click(clicks[i].first, clicks[i].second, i + 1 == clicks.size());
    } else {
        TMaskPolygon polygon;
        for (const auto& [x, y] : vertices) polygon.add(x, y);
        // Every cell starts outside at -1. The callback below sets only the cells inside to 0, so
        // those it is not called for stay outside.
        s.MaskData.fill(s.XCount, s.YCount, -1);
        forEachCellInside(polygon, {s.XCount, s.YCount, s.XSizeKm, s.YSizeKm},
                          [&s](int x, int y) { s.MaskData[x][y] = 0; });
    }
    saveMask(o.output, s);
}

}  // namespace

void addMaskCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "mask", "Make the mask New Mask makes for a polygon (0 inside, -1 outside) and write it as Save Mask does");
    // The options write into this object during parsing, after this function has returned. The
    // callback's copy of the pointer keeps it alive until then.
    auto o = std::make_shared<MaskOptions>();
    command->add_option("IN", o->input, "The dataset (.ts2)")->required();
    auto* polygon = command->add_option(
        "--polygon", o->polygon,
        "Vertices X1,Y1:X2,Y2:... in km from the top left corner of cell [1][1], y downwards (at most 200)");
    auto* clicks = command->add_option(
        "--clicks", o->clicks,
        "Clicks PX1,PY1:PX2,PY2:... in pixels of the New Mask picture, the last one closing the polygon "
        "(at most 200)");
    polygon->excludes(clicks);
    command->add_option("-o,--output", o->output, "The mask file to write (.ts2)")->required();
    command->callback([o, polygon, clicks] {
        // excludes already rules out both options together, so only the case of neither is left to
        // check here.
        if (polygon->count() + clicks->count() == 0)
            throw UsageError("--polygon か --clicks を指定してください。", "give --polygon or --clicks");
        runMask(*o);
    });
}

}  // namespace tessel2::cli
