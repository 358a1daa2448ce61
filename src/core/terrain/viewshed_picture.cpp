/*
 * Tints a copy of the relief pixel by pixel, looking up the cell each pixel shows, and then paints
 * the observer's mark over it.
 */
#include "core/terrain/viewshed_picture.h"

#include <cmath>
#include <cstdint>

#include "core/render/cell_painting.h"
#include "core/terrain/viewshed_params.h"

namespace tessel2 {

namespace {

std::uint8_t tinted(std::uint8_t channel, std::uint8_t tint) {
    // Adding 128 rounds to the nearest: channel 200 with tint 196 is 50816 / 256 = 198.5 and gives
    // 199. The shares add up to 256, so the result stays within 255.
    return static_cast<std::uint8_t>((channel * (256 - ViewshedTintShare) + tint * ViewshedTintShare + 128) / 256);
}

void markObserver(RgbImage& picture, const MapGrid& grid, GridCell observer) {
    const CellsToPicture place = cellsToPicture(grid);
    const double cx = place.x(observer.x), cy = place.y(observer.y);
    const int reach = static_cast<int>(std::ceil(ObserverRingRadius));
    for (int py = static_cast<int>(std::floor(cy)) - reach; py <= static_cast<int>(std::floor(cy)) + reach; ++py)
        for (int px = static_cast<int>(std::floor(cx)) - reach; px <= static_cast<int>(std::floor(cx)) + reach; ++px) {
            // The mark of an observer near the picture's edge is cut off there.
            if (!picture.contains(px, py)) continue;
            // Measured from the pixel's centre, hence the half.
            const double r = std::hypot(px + 0.5 - cx, py + 0.5 - cy);
            if (r <= ObserverRadius)
                picture.at(px, py) = ObserverColour;
            else if (r <= ObserverRingRadius)
                picture.at(px, py) = {255, 255, 255};
        }
}

}  // namespace

RgbImage drawViewshed(const RgbImage& relief, const MapGrid& grid, const GridView& viewshed, GridCell observer) {
    RgbImage picture = relief;
    const ShownCells shown(grid, picture.width(), picture.height());
    for (int py = 0; py < picture.height(); ++py) {
        const int y = shown.rowOf[static_cast<size_t>(py)];
        // Cells count from 1; a 0 means that the row of pixels shows no cell, and it keeps the
        // relief.
        if (y == 0) continue;
        for (int px = 0; px < picture.width(); ++px) {
            const int x = shown.columnOf[static_cast<size_t>(px)];
            if (x == 0 || viewshed.at(x, y) != VisibleCell) continue;
            Rgb& c = picture.at(px, py);
            c = {tinted(c.r, ViewshedTint.r), tinted(c.g, ViewshedTint.g), tinted(c.b, ViewshedTint.b)};
        }
    }
    // Marked last, so that the tint does not colour the disc and its ring.
    markObserver(picture, grid, observer);
    return picture;
}

}  // namespace tessel2
