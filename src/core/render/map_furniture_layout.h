#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/geo/georeference.h"
#include "core/geo/map_furniture.h"
#include "core/render/picture_text.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// What a map picture shows besides the map (地図の体裁, tessel2-cli
// --scale-bar, --north-arrow, --graticule, --title).
struct FurnitureOptions {
    bool scaleBar = false, northArrow = false, graticule = false;
    std::string title;
    bool any() const { return scaleBar || northArrow || graticule || !title.empty(); }
    bool operator==(const FurnitureOptions&) const = default;
};

// The furniture of one picture, its geometry found (gis/map_furniture.h):
// the picture's frame places the graticule's lines.
struct MapFurniture {
    Georeference frame;
    std::optional<ScaleBar> scaleBar;
    std::optional<double> northDegrees;  // clockwise from the picture's up
    std::optional<Graticule> graticule;
    std::string title;
};

inline constexpr Rgb FurnitureInk{0, 0, 0};
inline constexpr Rgb FurnitureHalo{255, 255, 255};
inline constexpr Rgb GraticuleColour{70, 70, 70};
inline constexpr int ScaleBarHeight = 6;
inline constexpr int FurnitureMargin = 12;

// The scale bar's place: the bar's left end `margin` pixels from the
// picture's left edge and its bottom `margin` above the bottom edge,
// `round(pixels)` long.
struct ScaleBarPlace {
    int left = 0, top = 0, right = 0, bottom = 0;
};
ScaleBarPlace scaleBarPlace(const ScaleBar& bar, int pictureHeight);

// Draws the lines and shapes of the furniture into the picture: the
// graticule's lines, the scale bar (black on a white halo), the north arrow
// in the top right corner; returns the texts to draw over them: the
// graticule's labels inside the frame, the bar's length above it, "N" at
// the arrow's head and the title at the top.
std::vector<PictureText> drawFurnitureShapes(RgbImage& map, const MapFurniture& furniture);

}  // namespace tessel2
