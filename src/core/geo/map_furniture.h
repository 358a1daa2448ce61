#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/geo/georeference.h"

namespace tessel2 {

// The geometry of a map's furniture: a scale bar, a north arrow's direction
// and a graticule. Drawing them is the picture's business.

// The longest round length (1, 2 or 5 x 10^n) of at most `atMost` (> 0).
double roundLength(double atMost);

// A length as a scale bar says it: "500 m", "0.5 m", "2 km" (1 km and over).
std::string lengthText(double metres);

// A horizontal bar of a round ground length, `pixels` long (metres divided by
// the ground metres of a pixel), the longest of at most `maxPixels`.
struct ScaleBar {
    double metres = 0;
    double pixels = 0;
    std::string text;
};
ScaleBar scaleBar(double metresPerPixel, double maxPixels);

// The steps a graticule is drawn at, in seconds of arc: 1″, 2″, 5″, 10″,
// 15″, 30″, 1′, 2′, 5′, 10′, 15′, 30′, 1°, 2°, 5°, 10°, 15°, 30°.
// The finest with at most `maxLines` lines across each of the two spans
// (degrees of longitude and of latitude); the coarsest when none has.
int graticuleStepSeconds(double lonSpan, double latSpan, int maxLines);

// An angle to the second as a map's frame says it: "35°15′", "139°45′30″",
// "35°"; south and west with the letter after ("36°52′S", "0°30′W").
std::string angleText(double degrees, bool latitude);

enum class FrameEdge { Top, Bottom, Left, Right };

// A meridian (longitude `degrees`) or a parallel (latitude), as a polyline
// in the map's CRS.
struct GraticuleLine {
    bool meridian = false;
    double degrees = 0;
    std::vector<MapPoint> points;
};

// A line's text where it meets the frame: a meridian's on the top and
// bottom edges, a parallel's on the left and right ones.
struct GraticuleLabel {
    std::string text;
    FrameEdge edge = FrameEdge::Bottom;
    MapPoint at;
};

struct Graticule {
    int stepSeconds = 0;
    std::vector<GraticuleLine> lines;
    std::vector<GraticuleLabel> labels;
};

// The points where the polyline crosses one edge of the rectangle (within
// the edge's length).
std::vector<MapPoint> edgeCrossings(std::span<const MapPoint> line, const MapRect& frame, FrameEdge edge);

// Labels every line of the graticule where it meets the frame.
void labelAtFrame(Graticule& graticule, const MapRect& frame);

}  // namespace tessel2
