#include "core/terrain/panorama.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "core/error.h"
#include "core/terrain/panorama_ray.h"

namespace tessel2 {

namespace {

constexpr double DegreesPerRadian = 180 / std::numbers::pi;
constexpr double Infinity = std::numeric_limits<double>::infinity();

// The look of the picture: ground from the colour of slopes turned away from
// the light to that of slopes facing it, fading into the haze with distance;
// the sky from the top of the picture to its bottom.
constexpr Rgb Shadowed{48, 62, 42}, Lit{200, 194, 156}, Haze{200, 212, 228};
constexpr Rgb SkyTop{92, 146, 214}, SkyLow{206, 224, 244};
// How much haze covers the farthest ground, and how fast it thickens.
constexpr double HazeAtReach = 0.65, HazeRate = 3;

Rgb mix(Rgb a, Rgb b, double w) {
    const auto channel = [w](int u, int v) { return static_cast<std::uint8_t>(std::lround(u + w * (v - u))); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// The haze's share at a distance: 0 at the eye, HazeAtReach at `reach`.
double hazeAt(double distance, double reach) {
    return HazeAtReach * (1 - std::exp(-HazeRate * distance / reach)) / (1 - std::exp(-HazeRate));
}

// Next to a cell without a height the light has no normal to fall on: half lit.
Rgb groundColour(double brightness, double distance, double reach) {
    const double lit = std::isnan(brightness) ? 0.5 : std::clamp(brightness, 0.0, 1.0);
    return mix(mix(Shadowed, Lit, lit), Haze, hazeAt(distance, reach));
}

void checkPanoramaParams(const GridView& view, const PanoramaParams& p) {
    if (!(p.fieldOfView >= 30 && p.fieldOfView <= 360))
        throw Error("視野角には 30～360 の数を入力してください。", "the field of view must lie in 30..360 degrees");
    if (!std::isfinite(p.azimuth))
        throw Error("方位には有限の数を入力してください。", "the azimuth must be a finite number");
    if (!(p.exaggeration > 0 && std::isfinite(p.exaggeration)))
        throw Error("垂直方向の拡大率には正の数を入力してください。",
                    "the vertical exaggeration must be a positive number");
    if (view.xCount < 2 || view.yCount < 2) {
        std::string nx = std::to_string(view.xCount), ny = std::to_string(view.yCount);
        throw Error(
            "要素数が " + nx + " × " + ny + " のデータは展望図に描けません。縦横とも 2 以上の要素数が必要です。",
            "cannot draw a panorama of a grid of " + nx + " x " + ny +
                " cells: it needs at least 2 cells along each axis");
    }
}

// The scale of the haze: the greatest distance, or the farthest cell centre.
double hazeReach(const SightFrame& f, const PanoramaParams& p) {
    double farthest2 = 0;
    for (const int x : {1, f.view.xCount})
        for (const int y : {1, f.view.yCount}) farthest2 = std::max(farthest2, f.distance2(x, y));
    return std::max(std::min(std::sqrt(farthest2), p.eye.maxDistance.value_or(Infinity)), std::min(f.dx, f.dy));
}

// The tangent of the elevation angle of ground seen `distance` metres away.
double tangent(const SightFrame& f, double distance, double height) {
    return (height - f.eyeZ - f.drop * distance * distance) / distance;
}

}  // namespace

double PanoramaFrame::xOf(double azimuth) const {
    double a = std::fmod(azimuth - leftAzimuth, 360.0);
    if (a < 0) a += 360;
    return a / degreesPerColumn;
}

Rgb panoramaSky(int row) { return mix(SkyTop, SkyLow, static_cast<double>(row) / (PanoramaHeight - 1)); }

Panorama drawPanorama(const GridView& view, const MaskView& mask, CellSpacing spacing, const PanoramaParams& p) {
    const SightFrame f = sightFrame(view, mask, spacing, p.eye);
    checkPanoramaParams(view, p);
    const ShadedTerrain terrain = shadeTerrain(view, spacing, p.light);
    const double maxDistance = p.eye.maxDistance.value_or(Infinity), reach = hazeReach(f, p);

    Panorama pan;
    PanoramaFrame& frame = pan.frame;
    frame.leftAzimuth = p.azimuth - p.fieldOfView / 2;
    frame.degreesPerColumn = p.fieldOfView / PanoramaWidth;
    frame.rowsPerDegree = p.exaggeration / frame.degreesPerColumn;

    // The skyline first: the rows are placed by its highest point.
    pan.skyline.assign(PanoramaWidth, -90);
    double highest = -Infinity;
    for (int column = 0; column < PanoramaWidth; ++column) {
        double steepest = -Infinity;
        walkRay(terrain, f.x, f.y, f.dx, f.dy, f.eyeZ, f.drop, frame.azimuthOf(column), maxDistance,
                [&](double d, double h, double) {
                    const double t = tangent(f, d, h);
                    if (t > steepest) steepest = t;  // ground without a height compares false
                    return true;
                });
        if (steepest > -Infinity) {
            pan.skyline[column] = std::atan(steepest) * DegreesPerRadian;
            highest = std::max(highest, pan.skyline[column]);
        }
    }
    frame.horizonRow =
        highest > -Infinity ? PanoramaFrame::SkylineTop + highest * frame.rowsPerDegree : PanoramaHeight / 2.0;

    // A row shows ground when ground rises to the elevation of its middle:
    // the tangent of that elevation for every row (rows beyond the zenith
    // never, rows below the nadir always).
    std::vector<double> rowTangent(PanoramaHeight);
    for (int row = 0; row < PanoramaHeight; ++row) {
        const double elevation = (frame.horizonRow - (row + 0.5)) / frame.rowsPerDegree;
        rowTangent[static_cast<std::size_t>(row)] = elevation >= 90    ? Infinity
                                                    : elevation <= -90 ? -Infinity
                                                                       : std::tan(elevation / DegreesPerRadian);
    }

    pan.picture = RgbImage(PanoramaWidth, PanoramaHeight);
    for (int column = 0; column < PanoramaWidth; ++column) {
        int painted = PanoramaHeight;  // rows from here down show ground
        double steepest = -Infinity;
        walkRay(terrain, f.x, f.y, f.dx, f.dy, f.eyeZ, f.drop, frame.azimuthOf(column), maxDistance,
                [&](double d, double h, double s) {
                    const double t = tangent(f, d, h);
                    if (!(t > steepest)) return true;  // hidden, or ground without a height
                    steepest = t;
                    if (painted > 0 && t >= rowTangent[static_cast<std::size_t>(painted - 1)]) {
                        const Rgb colour = groundColour(s, d, reach);
                        while (painted > 0 && t >= rowTangent[static_cast<std::size_t>(painted - 1)])
                            pan.picture.at(column, --painted) = colour;
                    }
                    return painted > 0;
                });
        for (int row = 0; row < painted; ++row) pan.picture.at(column, row) = panoramaSky(row);
    }
    return pan;
}

}  // namespace tessel2
