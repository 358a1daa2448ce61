/*
 * Builds the plane maps, from grid cells to a picture with its legend and labels, and finds the
 * cell behind a pixel. Each drawing function sizes the window by the kind of map, turns cell
 * values into colours, alters those of cells outside the mask, and adds a legend in matching
 * colours. The map's height is fixed, so its width follows the region's proportions. The extents
 * are checked before any cell is painted, and a refused grid ends in an Error instead of a
 * picture. Pixel lookup searches the same truncated rectangles that CellRect gives.
 */
#include "core/render/plane_maps.h"

#include <algorithm>
#include <cmath>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/render/cell_painting.h"
#include "core/render/color_scales.h"

namespace tessel2 {

namespace {

// Converting a floating value outside int's range is undefined, so large values are cut off first.
// The negated comparisons also catch NaN, which takes the lower bound. Staying well inside int's
// range leaves room for the margins frame adds, since frame can run before the extents are
// checked.
int truncToInt(long double v) {
    if (!(v > -1e9L)) return -1000000000;
    if (!(v < 1e9L)) return 1000000000;
    return static_cast<int>(v);
}

// The map of the cells coloured by colourOf.
template <typename ColourOf>
RgbImage paintMap(const MapGrid& g, ColourOf colourOf) {
    checkPlaneMapExtents(g);
    return paintCells(g, colourOf);
}

PlaneMapPicture frame(const MapGrid& g, PlaneMapKind kind) {
    PlaneMapPicture p;
    p.kind = kind;
    const int W = MapWidth(g.XSizeKm, g.YSizeKm);
    // A region no wider than it is high keeps the width of a square map, 600 + 16, so the controls
    // under the map have room. 50 x 100 km gives a map 300 wide in a client area of 616; 200 x 100
    // km gives 1200 and 1216.
    const int continuousWidth = g.XSizeKm > g.YSizeKm ? W + 16 : 616;
    switch (kind) {
        case PlaneMapKind::Continuous:
            p.clientWidth = continuousWidth;
            p.clientHeight = 688;
            break;
        case PlaneMapKind::TwoVariables:
            p.clientWidth = continuousWidth;
            p.clientHeight = 728;
            break;
        case PlaneMapKind::Classes:
        case PlaneMapKind::Categories:
            p.clientWidth = W + 180;
            p.clientHeight = 616;
            break;
    }
    return p;
}

TColorTable scaleTable(PlaneScale scale) {
    switch (scale) {
        case PlaneScale::Gray: return GrayScale();
        case PlaneScale::Spectral: return SpectralScale();
        case PlaneScale::SpectralRing: return SpectralRingScale();
        case PlaneScale::NewAge: return NewAgeScale();
    }
    // Reached only by a value that is none of the enumerators.
    return GrayScale();
}

// "name(unit)" and, for a class legend's title, "name（unit）".
std::string withUnit(const VariableLabel& v) { return v.name + "(" + v.unit + ")"; }
std::string classTitle(const VariableLabel& v) { return v.name + "（" + v.unit + "）"; }

}  // namespace

int MapWidth(float xSizeKm, float ySizeKm) {
    // A region of 150 x 100 km gives 1.5 * 600 = 900 pixels.
    return truncToInt(static_cast<long double>(xSizeKm) / ySizeKm * PlaneMapHeight);
}

CellSpacing cellSpacingMetres(const MapGrid& g) { return cellSpacingMetres(g.XSizeKm, g.XCount, g.YSizeKm, g.YCount); }

void checkPlaneMapExtents(const MapGrid& g, const char* japaneseName, const char* englishName) {
    const bool positive = std::isfinite(g.XSizeKm) && std::isfinite(g.YSizeKm) && g.XSizeKm > 0 && g.YSizeKm > 0;
    // The width is computed only from usable extents. It can still truncate to 0, as for 1 x 1000
    // km (0.6 pixels), and such a map is refused too.
    const int width = positive ? MapWidth(g.XSizeKm, g.YSizeKm) : 0;
    if (positive && width >= 1 && width <= MaxMapWidth) return;
    const std::string extents = FormatValue(g.XSizeKm) + " km × " + FormatValue(g.YSizeKm) + " km";
    throw Error("地域の大きさ（" + extents + "）では" + std::string(japaneseName) +
                    "を描けません。X・Y方向の大きさは正の値で、" + "幅と高さの比が " +
                    std::to_string(MaxMapWidth / PlaneMapHeight) + " 倍以下でなければなりません。",
                "cannot draw " + std::string(englishName) + " of a region of " + FormatValue(g.XSizeKm) + " x " +
                    FormatValue(g.YSizeKm) + " km: both extents must be positive and the width at most " +
                    std::to_string(MaxMapWidth / PlaneMapHeight) + " times the height");
}

// The initialisers rely on the order in which the members are declared: width_ reads r_, so r_
// must stay before it. Both counts must be above zero. For a square region with 7 columns the
// pitch is 85.71 pixels, so each cell is 85 + 1 = 86 wide.
CellPixels::CellPixels(const MapGrid& g)
    // The ratio of the map's width to its height, in extended precision as
    // every pixel position is computed.
    : grid_(g),
      r_(static_cast<long double>(g.XSizeKm) / g.YSizeKm),
      width_(truncToInt(r_ * PlaneMapHeight / g.XCount) + 1),
      height_(PlaneMapHeight / g.YCount + 1) {}

// Truncates the exact position of each column instead of adding up rounded widths, so errors don't
// accumulate. With 7 columns in a square region, columns 1, 2 and 3 start at 0, 85 and 171.
int CellPixels::left(int x) const { return truncToInt(r_ * (x - 1) / grid_.XCount * PlaneMapHeight); }

int CellPixels::top(int y) const {
    return truncToInt(static_cast<long double>(y - 1) / grid_.YCount * PlaneMapHeight);
}

CellRectangle CellRect(const MapGrid& g, int x, int y) {
    const CellPixels pixels(g);
    const int left = pixels.left(x), top = pixels.top(y);
    return {left, top, left + pixels.width(), top + pixels.height()};
}

// Keeps the fractional pitch, unlike CellPixels, so that places between cell centres map smoothly.
CellsToPicture cellsToPicture(const MapGrid& g) {
    const long double r = static_cast<long double>(g.XSizeKm) / g.YSizeKm;
    return {static_cast<double>(r * PlaneMapHeight / g.XCount),
            static_cast<double>(static_cast<long double>(PlaneMapHeight) / g.YCount)};
}

namespace {

// The last of cells 1..count whose span [start(i), end(i)) holds p: start
// grows with i, so a guess from the cell pitch is moved to the last start at
// or before p. Nothing when p lies before the first cell or past that one's end.
template <typename Start, typename End>
std::optional<int> lastCellAt(int p, int count, long double pitch, Start start, End end) {
    // The negated test also refuses a pitch that is NaN.
    if (count < 1 || !(pitch > 0)) return std::nullopt;
    const long double guess = p / pitch + 1;
    // The guess is limited to 1..count before the conversion, so a far-off pixel can't overflow
    // the int. Truncated starts can leave it one cell short: with 7 cells over 600 pixels, pixel
    // 85 gives 1.99 and so cell 1, but cell 2 already starts at 85 and the loop moves on to it.
    int i = guess < 1 ? 1 : guess > count ? count : static_cast<int>(guess);
    while (i < count && start(i + 1) <= p) ++i;
    while (i > 1 && start(i) > p) --i;
    // Catches a pixel before the first cell, where the search stops at 1, and one at or past the
    // end of the cell found.
    if (start(i) > p || p >= end(i)) return std::nullopt;
    return i;
}

}  // namespace

std::optional<GridCell> cellAtMapPixel(const MapGrid& g, int px, int py) {
    if (!(g.XSizeKm > 0) || !(g.YSizeKm > 0)) return std::nullopt;
    const long double width = static_cast<long double>(g.XSizeKm) / g.YSizeKm * PlaneMapHeight;
    // A column's edges don't depend on the row, nor a row's on the column, so each axis is
    // searched alone with the other index held at 1.
    const auto x = lastCellAt(px, g.XCount, width / g.XCount, [&](int i) { return CellRect(g, i, 1).left; },
                              [&](int i) { return CellRect(g, i, 1).right; });
    const auto y = lastCellAt(py, g.YCount, static_cast<long double>(PlaneMapHeight) / g.YCount,
                              [&](int i) { return CellRect(g, 1, i).top; },
                              [&](int i) { return CellRect(g, 1, i).bottom; });
    if (!x || !y) return std::nullopt;
    return GridCell{*x, *y};
}

PlaneMapPicture drawScalePlaneMap(const MapCells& cells, const ScaleMapParams& params, const PictureLabels& labels) {
    const PlaneScale scale = params.scale;
    const GridView& v = cells.values;
    const MaskView& mask = cells.mask;
    PlaneMapPicture p = frame(cells.grid, PlaneMapKind::Continuous);
    const TColorTable table = scaleTable(scale);
    const ScaleIndexer index(params.lower, params.upper);
    // The other two scales ignore the setting and colour negative values through the table.
    const bool missing = params.negativeAsMissing && (scale == PlaneScale::Spectral || scale == PlaneScale::SpectralRing);
    if (scale == PlaneScale::Gray) {
        p.map = paintMap(cells.grid, [&](int x, int y) {
            const Rgb c = table[index(v.at(x, y))];
            return mask.takesPart(x, y) ? c : HalfMaskedColor(c);
        });
    } else {
        p.map = paintMap(cells.grid, [&](int x, int y) {
            const float value = v.at(x, y);
            const bool inside = mask.takesPart(x, y);
            // Tested on the value itself, before the indexer turns it into a table entry and its
            // sign is lost.
            if (missing && value < 0) return inside ? Rgb{127, 127, 127} : Rgb{63, 63, 63};
            const Rgb c = table[index(value)];
            return inside ? c : DimMaskedColor(c);
        });
    }
    p.regionName = labels.region;
    p.variableName = withUnit(labels.first);
    p.minText = FormatValue(params.lower);
    p.maxText = FormatValue(params.upper);
    // Drawn from the table that coloured the cells, so strip and map can't disagree.
    p.strip = DrawLegendStrip(table);
    return p;
}

PlaneMapPicture drawClassPlaneMap(const MapCells& cells, ClassScale scale, const TDividerValues& dividers,
                                  const PictureLabels& labels) {
    PlaneMapPicture p = frame(cells.grid, PlaneMapKind::Classes);
    const ClassDivision division = divideClasses(dividers, scale == ClassScale::Spectral ? SpectralScale() : NewAgeScale());
    p.map = paintMap(cells.grid, [&](int x, int y) {
        const Rgb c = division.colorOf(cells.values.at(x, y));
        return cells.mask.takesPart(x, y) ? c : DimMaskedColor(c);
    });
    p.legend = DrawClassLegend(p.map.width(), division.ClassColors, labels.region, classTitle(labels.first), division.D);
    return p;
}

PlaneMapPicture drawCategoryPlaneMap(const MapCells& cells, const CategoryLegend& legend) {
    const MapGrid& g = cells.grid;
    // This function calls paintCells directly and so bypasses the check in paintMap. It has to
    // come before the per-cell buffers are allocated.
    checkPlaneMapExtents(g);
    PlaneMapPicture p = frame(g, PlaneMapKind::Categories);
    // Look every code up in the grid's own order, then follow the rule that
    // a cell without a colour of its own takes the colour of the cell painted
    // before it in painting order.
    enum : std::uint8_t { Own = 1, Inside = 2 };
    // One byte per cell, row by row from cell (1, 1), holding whether the code has its own colour
    // and whether the cell is inside the mask. The loop below reads it with the same index as
    // colours, so both must keep the same layout.
    std::vector<std::uint8_t> flags(static_cast<size_t>(g.XCount) * g.YCount);
    std::vector<Rgb> colours = cellValues<Rgb>(g, [&](int x, int y) {
        const auto c = legend.colorOf(cells.values.at(x, y));
        flags[static_cast<size_t>(y - 1) * g.XCount + (x - 1)] = (c ? Own : 0) | (cells.mask.takesPart(x, y) ? Inside : 0);
        return c.value_or(Rgb{});
    });
    // This pass must run in sequence, since each cell may depend on the one before. The carried
    // colour is kept undimmed: if a masked red cell is followed by an unlisted code inside the
    // mask, the first is drawn dimmed and the second in full red. Cells ahead of the first listed
    // code start from black.
    Rgb last{0, 0, 0};
    for (size_t i = 0; i < colours.size(); ++i) {
        if (flags[i] & Own) last = colours[i];
        colours[i] = flags[i] & Inside ? last : DimMaskedColor(last);
    }
    p.map = paintCells(g, colours);
    p.legend = DrawCategoryLegend(p.map.width(), legend);
    return p;
}

PlaneMapPicture drawDualPlaneMap(const MapCells& cells, const GridView& secondValues, const DualMapParams& params,
                                 const PictureLabels& labels) {
    const GridView& v = cells.values;
    const MaskView& mask = cells.mask;
    PlaneMapPicture p = frame(cells.grid, PlaneMapKind::TwoVariables);
    // Both indexers must yield 0..255: their results become colour bytes in one branch and index
    // the 256 x 256 shades in the other.
    const ScaleIndexer first(params.firstLower, params.firstUpper), second(params.secondLower, params.secondUpper);
    p.square = RgbImage(64, 64);
    if (params.scale == DualScale::GreenRed) {
        p.map = paintMap(cells.grid, [&](int x, int y) {
            const Rgb c{static_cast<std::uint8_t>(second(secondValues.at(x, y))), static_cast<std::uint8_t>(first(v.at(x, y))),
                        0};
            return mask.takesPart(x, y) ? c : HalfMaskedColor(c);
        });
        // The first variable grows to the right and the second upwards, which is why the row is 63
        // - r. Steps of 4 spread 64 pixels over the byte range, so the bottom right corner gets
        // (0, 252, 0), the green of a high first and a low second value.
        for (int r = 0; r < 64; ++r)
            for (int q = 0; q < 64; ++q)
                p.square.at(q, 63 - r) = {static_cast<std::uint8_t>(4 * r), static_cast<std::uint8_t>(4 * q), 0};
    } else {
        const TColorTable hue = LightSpectralScale();
        // Entry e at lightness l: each channel c becomes (c * l) div d.
        auto lighten = [](Rgb e, int l, int d) {
            // The products are computed as int, so they don't overflow a byte, and l stays below
            // d, so no channel grows. A channel of 200 at 128 of 256 becomes 100.
            return Rgb{static_cast<std::uint8_t>(e.r * l / d), static_cast<std::uint8_t>(e.g * l / d),
                       static_cast<std::uint8_t>(e.b * l / d)};
        };
        // Every hue at every lightness, built once: a cell costs one lookup.
        std::vector<Rgb> shades(256 * 256);
        // The second variable picks the hue, the row of the table, and the first the lightness
        // within it. The lookup below must use the same order.
        for (int b = 0; b < 256; ++b)
            for (int a = 0; a < 256; ++a) shades[b * 256 + a] = lighten(hue[b], a, 256);
        p.map = paintMap(cells.grid, [&](int x, int y) {
            const Rgb c = shades[second(secondValues.at(x, y)) * 256 + first(v.at(x, y))];
            return mask.takesPart(x, y) ? c : DimMaskedColor(c);
        });
        // Lightness q of 64 equals 4q of 256, so the square shows the very shades the map uses, at
        // every fourth hue and lightness.
        for (int r = 0; r < 64; ++r)
            for (int q = 0; q < 64; ++q) p.square.at(q, 63 - r) = lighten(hue[4 * r], q, 64);
    }
    p.regionName = labels.region;
    // The h labels belong to the first variable and the v labels to the second, matching the axes
    // of the square in both branches.
    p.hVarName = withUnit(labels.first);
    p.hMin = FormatValue(params.firstLower);
    p.hMax = FormatValue(params.firstUpper);
    p.vVarName = withUnit(labels.second);
    p.vMin = FormatValue(params.secondLower);
    p.vMax = FormatValue(params.secondUpper);
    return p;
}

}  // namespace tessel2
