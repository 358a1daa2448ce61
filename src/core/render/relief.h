#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/normals.h"
#include "core/render/cell_normals.h"
#include "core/render/cell_painting.h"
#include "core/render/legends.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The shaded relief: every cell gets the brightness of a matte surface lit by
// one distant light, painted like a plane map.

// What the relief is drawn with besides its cells.
struct ReliefParams {
    float magnification = 1;  // every height is multiplied by it before the normals
    // The unit direction in which the light travels, down onto the ground
    // (reliefLight, ReliefLightFromClick: the relief's LightVector).
    TVector3 lightTravels;
};

// Refuses, with an Error that says why, heights that cannot be drawn as a
// relief or a surface: too few cells for the neighbourhoods
// (hasNeighbourhoods: the extrapolated border and edge corners need two
// cells inside every edge), or extents that give no map.
void requireDrawableTerrain(const MapCells& heights);

// The shade levels of the relief, a column of cells at a time. The level of
// cell (x, y) is Trunc(255 N . L) clamped to 0..255, in extended precision,
// with N the CellNormal of the cell on the heights x magnification (spacings
// in metres; ColumnNormals) and L the light; flat ground has N = (0, 0, -1).
class ReliefShading {
public:
    ReliefShading(const MapCells& heights, const ReliefParams& params);
    // The levels of the cells (x, 1..yCount) into levels[1..yCount].
    void column(int x, std::uint8_t* levels);

private:
    GridView heights_;
    kernel::OuterColumns outer_;
    CellSpacing spacing_;
    ReliefParams params_;
    std::vector<double> values_;  // 255 N . L of a column in double
    ColumnNormals normals_;       // for the few cells whose level double leaves in doubt
};

// The plain relief's colour: (s, s, s) inside the mask, HalfMaskedColor outside.
Rgb plainReliefColour(int shade, bool inside);

// The small grey map of the light-source window, SmallMapRect's size: every
// step-th cell (step YCount div 50, at least 1) coloured by ScaleIndex between
// lower and upper (RangeMin and RangeMax).
RgbImage ReliefSmallMap(const MapCells& heights, float lower, float upper);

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
// its shade level, painted as plane-map cells (MapWidth x 600).
// columnColours(x) gives the colouring of column x, a function of the row y
// and the shade level s of its cells. Only the columns of cells the picture
// shows are shaded, and only the cells it shows coloured, each once, in no
// particular order.
template <typename ColumnColours>
ReliefPicture drawRelief(const MapCells& heights, const ReliefParams& params, ColumnColours columnColours) {
    ReliefPicture p;
    ReliefShading shading(heights, params);
    std::vector<std::uint8_t> levels(static_cast<size_t>(heights.grid.YCount) + 1);
    p.relief = paintColumns(heights.grid, [&](int x, const std::vector<int>& rows, Rgb* colours) {
        shading.column(x, levels.data());
        const auto colourOf = columnColours(x);
        for (size_t i = 0; i < rows.size(); ++i) colours[i] = colourOf(rows[i], levels[static_cast<size_t>(rows[i])]);
    });
    p.clientWidth = p.relief.width() + 16;
    p.clientHeight = 616;
    return p;
}
// The plain relief of the heights.
ReliefPicture drawPlainRelief(const MapCells& heights, const ReliefParams& params);

}  // namespace tessel2
