#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/dataset/app_state.h"
#include "core/render/plane_maps.h"
#include "core/terrain/panorama.h"
#include "core/terrain/panorama_labels.h"
#include "core/terrain/panorama_peaks.h"
#include "core/terrain/peak_names.h"

namespace tessel2 {

// What the 展望図 dialog asks and tessel2-cli panorama takes.
struct PanoramaSettings {
    double eyeHeight = 1.6;  // metres above the ground
    double azimuth = 0;      // of the view's centre, degrees clockwise from north
    double fieldOfView = 360;
    double exaggeration = 1;
    std::optional<double> maxDistanceKm;  // none: the whole grid
    Curvature curvature;
};

PanoramaParams panoramaParams(const PanoramaSettings& settings, GridCell eye);

// The Panorama View's picture and what it shows.
struct PanoramaPicture {
    Panorama panorama;  // panorama.picture: the terrain, the sky and the summits' labels
    std::vector<PeakInView> peaks;
    std::vector<PeakLabel> labels;
};

// The names in a point file: a CSV text as parsePeakNames reads it, or any
// point layer GDAL reads (a feature's attribute "name", in any case, names
// it; features of other kinds are passed over). Throws Error naming the file.
std::vector<PeakName> readPeaksFile(const AppState& s, const std::string& path);

// The panorama of the dataset from the eye at `eye`, lit by the relief's
// default light (from the north-west, 45° up), with the summits of the
// dataset labelled where they are seen: each named by the place of `names`
// nearest to it within the summits' radius (500 m), else by its height
// alone. The window and tessel2-cli draw through this, so both give the
// same pixels. Throws the kernels' Error, and one for names given in
// longitude and latitude on a dataset that is not placed in them.
PanoramaPicture drawPanoramaPicture(const AppState& s, const PanoramaSettings& settings, GridCell eye,
                                    const std::vector<PeakName>& names = {});

}  // namespace tessel2
