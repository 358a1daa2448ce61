#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/render/map_furniture_layout.h"
#include "core/render/plane_maps.h"
#include "core/render/rgb_image.h"
#include "core/render/vector_overlay.h"
#include "core/terrain/contour_drawing.h"
#include "core/terrain/panorama_labels.h"
#include "core/terrain/profile_graph.h"

namespace tessel2 {

// The terrain's pictures with text, as the views show them and the batch
// tool writes them: both call these, so both give the same pixels. Their
// texts are drawn by Qt's GUI library, loaded on the first picture that has
// any (see window_pictures.h).

// Contours over a map picture of the grid (a plane map or a relief), their
// labels along the index contours (see drawContourLines). Returns the labels
// drawn.
std::vector<ContourLabel> drawContours(RgbImage& map, const MapGrid& grid, const ContourSet& lines,
                                       const ContourStyle& style);

// The vector layers over a map picture whose pixels `frame` places
// (mapPictureFrame), the labels over their features (drawOverlayFeatures).
void drawVectorOverlays(RgbImage& map, const Georeference& frame, std::span<const VectorOverlay> overlays);

// The map's furniture over it, with its texts (drawFurnitureShapes).
void drawMapFurniture(RgbImage& map, const MapFurniture& furniture);

// The text of a summit's label: its name, if it has one, and its height ("195 m").
std::string peakLabelText(std::string_view name, float height);

// The summits' labels over the panorama (drawPanorama's picture): for every
// visible summit that finds room (placePeakLabels), peakLabelText with
// names[i] for peak i (none where names runs short) in its box and a thin
// line from the box down to the peak. Returns the labels drawn.
inline constexpr Rgb PeakLabelColour{24, 24, 32};
std::vector<PeakLabel> drawPeakLabels(RgbImage& panorama, const std::vector<PeakInView>& peaks,
                                      const std::vector<std::string>& names = {});

// The profile's graph, ProfileGraphWidth x ProfileGraphHeight, with its texts.
RgbImage drawProfileGraph(const Profile& profile, const ProfileGraphParams& p);

}  // namespace tessel2
