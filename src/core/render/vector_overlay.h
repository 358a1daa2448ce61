#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/geo/georeference.h"
#include "core/geo/vector_layer.h"
#include "core/render/picture_text.h"
#include "core/render/rgb_image.h"

namespace tessel2 {

// A vector layer as a map shows it (描画 > 重ね合わせ, tessel2-cli --overlay):
// its features, how they are drawn and what labels them.

struct OverlayStyle {
    Rgb colour{208, 0, 0};
    int width = 2;      // lines and polygon outlines, pixels
    int pointSize = 7;  // the diameter of a point's dot, pixels
    std::string label;  // the attribute whose value labels each feature; empty: none
    bool operator==(const OverlayStyle&) const = default;
};

inline constexpr int MaxOverlayWidth = 20;
inline constexpr int MaxOverlayPointSize = 40;
inline constexpr int OverlayLabelPixels = 12;

// A style as it is written after a layer's file name: comma-separated
// key=value pairs, "color=#d00000,width=2,size=7,label=name" (colour may be
// spelt so too), any left out keeping the default. Throws Error naming the
// pair that cannot be read.
OverlayStyle parseOverlayStyle(std::string_view text);
// The style in that form, every key written.
std::string overlayStyleText(const OverlayStyle& style);
// "#d00000".
std::string colourText(Rgb colour);

struct VectorOverlay {
    VectorLayer layer;
    OverlayStyle style;
    bool visible = true;
    // Per feature: the value of the label attribute (empty: none).
    std::vector<std::string> labels;
};

// The layer with the style; the labels read from the style's attribute.
// Throws Error naming the file and the attributes it has when the layer has
// no attribute of that name.
VectorOverlay makeOverlay(VectorLayer layer, const OverlayStyle& style);
// Takes another style for the overlay, reading its labels again.
void restyle(VectorOverlay& overlay, const OverlayStyle& style);

// Draws the visible overlays' features into a map picture whose pixels are
// placed by `frame` (mapPictureFrame, in the layers' CRS), clipped to the
// picture: polygons' rings and lines `width` pixels wide (as WidePen draws
// them), points as round dots centred on the pixel that holds them. Returns
// the labels to draw over them: beside a point and a line's middle vertex,
// at the middle of a polygon's outer ring's bounds; only those whose anchor
// lies in the picture.
std::vector<PictureText> drawOverlayFeatures(RgbImage& map, const Georeference& frame,
                                             std::span<const VectorOverlay> overlays);

}  // namespace tessel2
