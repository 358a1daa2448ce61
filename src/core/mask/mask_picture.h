#pragma once

#include "core/dataset/grid_view.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// The picture of the New Mask window: 400 pixels high, MaskImageScale =
// 360 / YSizeKm pixels per km on both axes, the drawing 20 pixels below the
// top and Trunc(r x 20) right of the left edge (r = XSizeKm / YSizeKm).
class MaskPictureGeometry {
public:
    static constexpr int Height = 400;
    static constexpr int Top = 20;  // where the drawing starts
    // The widest picture made: a region up to about 40 times as wide as high.
    static constexpr int MaxWidth = 16384;

    // Throws Error when the extents give no picture (not both positive, or
    // wider than MaxWidth).
    explicit MaskPictureGeometry(const MapGrid& grid);

    const MapGrid& grid() const { return grid_; }

    int width() const { return width_; }  // Trunc(r x 400)
    // The window's client width: the picture plus 8 pixels either side,
    // at least 416.
    int clientWidth() const;
    // The pixels of cell [x][y], right and bottom edges excluded.
    CellRectangle cell(int x, int y) const;
    // The vertex in km of a click at pixel (X, Y) of the picture.
    float vertexX(int X) const;
    float vertexY(int Y) const;

private:
    MapGrid grid_;
    long double r_;
    int left_;  // Trunc(r x 20)
    int width_;
};

// The shaded picture of heights over the geometry's grid, lit by three
// lights, one per colour channel: each cell's colour has red, green and blue
// levels of its CellNormal (ColumnNormals) under L1 = (1, 1, -1), L2 = (-1,
// 1, -1) and L3 = (-1.4142, 0, -1) (normalised); flat ground is grey (147,
// 147, 147). Along an axis of one cell the ground is flat.
RgbImage drawMaskPicture(const GridView& heights, const MaskPictureGeometry& geometry);

}  // namespace tessel2
