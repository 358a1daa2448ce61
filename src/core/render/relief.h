#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/ops/geometry.h"
#include "core/render/cell_painting.h"
#include "core/render/legends.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The shaded relief: every cell gets the brightness of a matte surface lit by
// one distant light, painted like a plane map.

// Refuses, with an Error that says why, a dataset that cannot be drawn as a
// relief or a surface: fewer than 3 cells along an axis (the extrapolated
// border and edge corners need two cells inside every edge), or extents that
// give no map.
void requireDrawableTerrain(const AppState& s);

// The shade level (0..255) of every cell, x-major like the grids.
class ShadeLevels {
public:
    ShadeLevels(int xCount, int yCount) : yCount_(yCount), levels_(static_cast<size_t>(xCount) * yCount) {}
    int operator()(int x, int y) const { return levels_[index(x, y)]; }
    std::uint8_t& at(int x, int y) { return levels_[index(x, y)]; }

private:
    size_t index(int x, int y) const { return static_cast<size_t>(x - 1) * yCount_ + (y - 1); }
    int yCount_;
    std::vector<std::uint8_t> levels_;
};

// The shade level of cell (x, y): Trunc(255 N . L) clamped to 0..255, in
// extended precision, with N the CellNormal of the cell on the heights Data x
// Magnification (spacings in metres) and L = LightVector, the unit direction
// in which the light travels. Flat ground has N = (0, 0, -1). Reads the
// border of Data (ExtendBorders first).
int ReliefShadeLevel(const AppState& s, int x, int y);

// The same for a whole column of cells at a time, as the relief needs them.
class ReliefShader {
public:
    explicit ReliefShader(const AppState& s);
    // The levels of the cells (x, 1..YCount) into levels[1..YCount].
    void column(int x, std::uint8_t* levels);

private:
    // Column x of the heights as the normals take them: Data's own, or
    // magnified into one of three columns kept for x - 1, x and x + 1.
    const float* heights(int x);

    const AppState& s_;
    CellSpacing spacing_;
    std::vector<float> magnified_[3];
    int magnifiedX_[3] = {-1, -1, -1};
    std::vector<double> values_;
};

// The same for every cell, computed column by column.
ShadeLevels reliefShadeLevels(const AppState& s);

// The plain relief's colour: (s, s, s) inside the mask, HalfMaskedColor outside.
Rgb plainReliefColour(int shade, bool inside);


// The small grey map of the light-source window, SmallMapRect's size: every
// step-th cell (step YCount div 50, at least 1) coloured by ScaleIndex between
// RangeMin and RangeMax.
RgbImage ReliefSmallMap(const AppState& s);

// Everything the Relief View shows: the picture at (8, 8) and, for a drape,
// its labels and legend; sizes are the window's client size. The plain
// relief shows the picture alone.
struct ReliefPicture {
    int clientWidth = 0, clientHeight = 0;
    RgbImage relief;  // MapWidth x 600

    std::string regionName;            // lblRegionName
    std::string variableName;          // lblVar2Name: the draped variable and unit
    RgbImage strip;                    // imgLegend (256 x 25); empty: hidden
    std::string minText, maxText;      // lblMin, lblMax
    BoxLegend legend;                  // shpCatBox, lblCat
};

// The relief in a window of MapWidth + 16 by 616: each cell's colour from
// its shade level, colourOf(x, y, s), painted as plane-map cells (MapWidth x
// 600). Only the cells the picture shows are shaded and coloured, each once,
// in no particular order.
template <typename ColourOf>
ReliefPicture drawRelief(const AppState& s, ColourOf colourOf) {
    ReliefPicture p;
    ReliefShader shader(s);
    std::vector<std::uint8_t> levels(static_cast<size_t>(s.YCount) + 1);
    p.relief = paintColumns(s, [&](int x, const std::vector<int>& rows, Rgb* colours) {
        shader.column(x, levels.data());
        for (size_t i = 0; i < rows.size(); ++i) colours[i] = colourOf(x, rows[i], levels[static_cast<size_t>(rows[i])]);
    });
    p.clientWidth = p.relief.width() + 16;
    p.clientHeight = 616;
    return p;
}
// The plain relief of the dataset.
ReliefPicture drawPlainRelief(const AppState& s);

}  // namespace tessel2
