#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/dataset/grid_view.h"
#include "core/geometry/normals.h"
#include "core/render/class_division.h"
#include "core/render/legend_file.h"
#include "core/render/legends.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// A plane map is 600 pixels high; 600 pixels stand for YSizeKm on both axes.
inline constexpr int PlaneMapHeight = 600;
// The widest map drawn (a region about 27 times as wide as high).
inline constexpr int MaxMapWidth = 16384;

// Width of the map picture: Trunc(XSizeKm / YSizeKm * 600).
int MapWidth(float xSizeKm, float ySizeKm);

// The grid a map picture (a plane map, a relief) is drawn over: its counts
// and the region's extents. A view keeps it with its picture: the extents
// may be edited in the Data View later, the picture stays as it was drawn.
struct MapGrid {
    int XCount = 0, YCount = 0;
    float XSizeKm = 0, YSizeKm = 0;
    bool operator==(const MapGrid&) const = default;
};
// The spacing of the grid's cells in metres (cellSpacingMetres of its counts and extents).
CellSpacing cellSpacingMetres(const MapGrid& g);

// Refuses a grid whose extents give no drawable map (an extent that is not
// positive, or a map wider than MaxMapWidth) with an Error that says so,
// naming the picture (by default the plane map) in Japanese and English.
void checkPlaneMapExtents(const MapGrid& g, const char* japaneseName = "平面分布図",
                          const char* englishName = "a plane map");

// The pixels cell (x, y) covers: from (left, top) to (right, bottom), the
// right and bottom edges excluded. Cells are one pixel larger than their pitch,
// so no gap remains; a later cell paints over the overlap.
struct CellRectangle {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const CellRectangle&) const = default;
};
CellRectangle CellRect(const MapGrid& g, int x, int y);

// CellRect's pixels a column or a row of cells at a time: with r = XSizeKm /
// YSizeKm, column x from Trunc(r (x - 1) / XCount 600), Trunc(r 600 /
// XCount) + 1 pixels wide, and row y from Trunc((y - 1) / YCount 600),
// 600 div YCount + 1 pixels high, in extended precision.
class CellPixels {
public:
    explicit CellPixels(const MapGrid& g);
    int left(int x) const;
    int top(int y) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    MapGrid grid_;
    long double r_;
    int width_, height_;
};

// Where a place given in cells (the centre of cell [x][y] at (x, y)) lies in
// a map picture of the grid, in picture coordinates (pixel (i, j) covers
// [i, i + 1) x [j, j + 1)): the cells as CellRect places them, XCount of
// them over XSizeKm / YSizeKm * 600 pixels and YCount over 600.
struct CellsToPicture {
    double xScale = 0, yScale = 0;  // pixels a cell
    double x(double cellX) const { return (cellX - 0.5) * xScale; }
    double y(double cellY) const { return (cellY - 0.5) * yScale; }
};
CellsToPicture cellsToPicture(const MapGrid& g);

// The cell (x, y), 1-based, whose colour pixel (px, py) of a map picture
// shows: where neighbouring cells overlap, the later one (to the right,
// below), which paints over the earlier. Nothing for a pixel outside every cell.
struct GridCell {
    int x = 0, y = 0;
    bool operator==(const GridCell&) const = default;
};
std::optional<GridCell> cellAtMapPixel(const MapGrid& g, int px, int py);

// The cells a map picture is drawn from: a grid's values over the region,
// and the mask as the pictures show it (a cell outside drawn masked).
struct MapCells {
    MapGrid grid;
    GridView values;  // xCount and yCount those of the grid
    MaskView mask;
};

// A variable as the labels name it.
struct VariableLabel {
    std::string name, unit;
};
// The names a picture's labels show: the region, the dataset's variable and
// a second variable (one read for a two-variable map or a drape, or an
// operation's result).
struct PictureLabels {
    std::string region;
    VariableLabel first, second;
};

enum class PlaneMapKind { Continuous, Classes, Categories, TwoVariables };

// Everything the Plane View shows: the map, the legend and the labels, with
// the window's client size. Positions of the controls are the window's own;
// the class and category legends carry theirs.
struct PlaneMapPicture {
    PlaneMapKind kind = PlaneMapKind::Continuous;
    int clientWidth = 0, clientHeight = 0;
    RgbImage map;  // MapWidth x 600, shown at (8, 8)

    // Continuous maps: the colour strip and the labels under the map.
    RgbImage strip;  // 256 x 25; empty for the other kinds
    std::string regionName;  // also shown by the two-variable maps
    std::string variableName, minText, maxText;

    // Two-variable maps: the 64 x 64 legend square and its labels.
    RgbImage square;
    std::string hVarName, hMin, hMax;  // first variable (horizontal axis of the square)
    std::string vVarName, vMin, vMax;  // second variable (vertical axis)

    // Class and category maps: boxes and texts to the right of the map.
    BoxLegend legend;
};

// The continuous maps, coloured between lower and upper (RangeMin and
// RangeMax). Spectral and spectral ring honour negativeAsMissing: negative
// values are gray (127, 127, 127) inside the mask and (63, 63, 63) outside.
enum class PlaneScale { Gray, Spectral, SpectralRing, NewAge };
struct ScaleMapParams {
    PlaneScale scale = PlaneScale::Gray;
    float lower = 0, upper = 0;
    bool negativeAsMissing = false;
};
PlaneMapPicture drawScalePlaneMap(const MapCells& cells, const ScaleMapParams& params, const PictureLabels& labels);

// The class maps: classes by the dividing values, coloured from SpectralScale or NewAgeScale.
enum class ClassScale { Spectral, NewAge };
PlaneMapPicture drawClassPlaneMap(const MapCells& cells, ClassScale scale, const TDividerValues& dividers,
                                  const PictureLabels& labels);

// The category map: colours from a legend file.
PlaneMapPicture drawCategoryPlaneMap(const MapCells& cells, const CategoryLegend& legend);

// The two-variable maps of the first variable's cells (bounds AxisXMin..
// AxisXMax) and the second's (AxisYMin..AxisYMax), on the first's grid and mask.
enum class DualScale { GreenRed, LightnessHue };
struct DualMapParams {
    DualScale scale = DualScale::GreenRed;
    float firstLower = 0, firstUpper = 0;
    float secondLower = 0, secondUpper = 0;
};
PlaneMapPicture drawDualPlaneMap(const MapCells& first, const GridView& second, const DualMapParams& params,
                                 const PictureLabels& labels);

}  // namespace tessel2
