/*
 * Draws the kept contour lines over a picture in their own style, or leaves it untouched when none
 * are set.
 */
#include "app/views/contour_layer.h"

#include "imageio/terrain_pictures.h"

namespace tessel2 {

void ContourLayer::drawContoursOver(RgbImage& map, const MapGrid& grid) const {
    if (contours_) drawContours(map, grid, contours_->lines, contours_->settings.style);
}

}  // namespace tessel2
