/*
 * Draws the panorama seen from a grid cell and labels the summits visible in it.
 * drawPanoramaPicture renders the terrain, finds the summits, keeps those in view and writes their
 * labels into the rendered picture. Names come from readPeaksFile or the caller, placed in km or
 * in longitude and latitude, and are matched to summits by distance in km. The application state
 * is only read, so an error on the way leaves it unchanged.
 */
#include "commands/terrain/panorama_picture.h"

#include <cmath>
#include <limits>
#include <string>

#include "commands/terrain/viewshed_layer.h"
#include "core/error.h"
#include "core/io/files.h"
#include "core/ops/geometry.h"
#include "core/terrain/peaks.h"
#include "core/terrain/profile_frame.h"
#include "gis/vector_import.h"
#include "imageio/terrain_pictures.h"

namespace tessel2 {

PanoramaParams panoramaParams(const PanoramaSettings& settings, GridCell eye) {
    PanoramaParams p;
    p.eye = eyeAt(eye, settings.eyeHeight, settings.maxDistanceKm, settings.curvature);
    p.azimuth = settings.azimuth;
    p.fieldOfView = settings.fieldOfView;
    p.exaggeration = settings.exaggeration;
    return p;
}

namespace {

// The name of every peak: that of the place nearest to its summit within
// `radius` metres, or none.
std::vector<std::string> namesOfPeaks(const AppState& s, const std::vector<PeakInView>& peaks,
                                      const std::vector<PeakName>& names, double radius) {
    // Runs parallel to peaks: entry i belongs to peak i, and an empty string means that no name
    // was found.
    std::vector<std::string> named(peaks.size());
    if (names.empty()) return named;
    const ProfileFrame frame({s.dataView(), s.maskInForce(), s.XSizeKm, s.YSizeKm}, s.Georef);
    const double kmPerCellX = double(s.XSizeKm) / s.XCount, kmPerCellY = double(s.YSizeKm) / s.YCount;
    std::vector<PointKm> places;
    for (const PeakName& n : names) {
        // One place in longitude and latitude is enough to refuse the whole list when the dataset
        // has no such positions.
        if (n.lonLat && !frame.hasLonLat())
            throw Error("このデータは経緯度で位置づけられていないため、山名の場所を経緯度で与えることはできません。",
                        "the dataset is not georeferenced in longitude and latitude: the peaks' places cannot be "
                        "given in them");
        places.push_back(n.lonLat ? frame.pointKm(*n.lonLat) : n.km);
    }
    for (size_t i = 0; i < peaks.size(); ++i) {
        // Cells count from 1 and a summit stands at its cell's centre, hence the half cell. With
        // 100 cells over 10 km, cell 1 lies at 0.05 km and cell 24 at 2.35 km.
        const double px = (peaks[i].summit.x - 0.5) * kmPerCellX, py = (peaks[i].summit.y - 0.5) * kmPerCellY;
        // The radius is in metres and the distances in km, so 500 becomes 0.5. Starting from it
        // makes the radius the outer limit of the search.
        double nearest = radius / 1000;
        for (size_t k = 0; k < places.size(); ++k) {
            const double d = std::hypot(places[k].x - px, places[k].y - py);
            // A place exactly on the radius still counts, and of two places equally near the later
            // in the list wins.
            if (d <= nearest) {
                nearest = d;
                named[i] = names[k].name;
            }
        }
    }
    return named;
}

}  // namespace

std::vector<PeakName> readPeaksFile(const AppState& s, const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension == ".csv" || extension == ".txt") return readPeakNames(path);
    const VectorLayer layer = gis::readVectorLayer(path, s.Georef, s.XCount, s.YCount);
    // Indexed by feature below, so features that are passed over still count in i. A feature with
    // several points gives its name to each of them.
    const std::vector<std::string> texts = attributeTexts(layer, "name");
    std::vector<PeakName> names;
    for (size_t i = 0; i < layer.features.size(); ++i) {
        const VectorLayer::Feature& f = layer.features[i];
        if (f.kind != FeatureKind::Point) continue;
        for (const VectorLayer::Part& part : layer.partsOf(f))
            for (const MapPoint& point : layer.pointsOf(part)) {
                const GridPosition at = gridPosition(*s.Georef, point);
                PeakName n;
                n.name = texts[i];
                // Turns a position in cells into km from the grid's corner: 25 on a grid of 100
                // cells over 10 km is 2.5 km.
                n.km = {at.x * s.XSizeKm / s.XCount, at.y * s.YSizeKm / s.YCount};
                names.push_back(std::move(n));
            }
    }
    return names;
}

PanoramaPicture drawPanoramaPicture(const AppState& s, const PanoramaSettings& settings, GridCell eye,
                                    const std::vector<PeakName>& names) {
    const PanoramaParams p = panoramaParams(settings, eye);
    const CellSpacing spacing = cellSpacingMetres(s);
    PanoramaPicture picture;
    picture.panorama = drawPanorama(s.dataView(), s.maskInForce(), spacing, p);
    const SummitParams summitParams;
    const std::vector<Summit> summits = findSummits(s.dataView(), s.maskInForce(), spacing, summitParams);
    // Takes the same parameters and spacing as the drawing, and the frame it returned, so that the
    // peaks fall where the terrain was drawn.
    picture.peaks = peaksInView(s.dataView(), s.maskInForce(), spacing, p, picture.panorama.frame, summits);
    // Draws into the finished panorama, so it has to come last; the names are matched only for the
    // peaks in view.
    picture.labels = drawPeakLabels(picture.panorama.picture, picture.peaks,
                                    namesOfPeaks(s, picture.peaks, names, summitParams.radius));
    return picture;
}

}  // namespace tessel2
