/*
 * Works out round lengths, angle texts and edge positions for a map's frame, without drawing. A
 * scale bar starts from the ground length of the longest bar that fits, rounds it down and
 * converts it back to pixels. For a graticule, a step is picked from a fixed table; once the
 * caller has filled in the lines, labelAtFrame intersects them with the frame and appends the
 * texts. Nothing is kept between calls.
 */
#include "core/geo/map_furniture.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "core/text/numbers.h"

namespace tessel2 {

namespace {

// 10^n, exact for every n a double holds exactly.
double powerOfTen(int n) {
    // A negative n gives 10^|n| too: scaled divides by it, which rounds once, where 10^-n would
    // already be inexact.
    double p = 1;
    for (int i = 0; i < std::abs(n); ++i) p *= 10;
    return p;
}

// m x 10^n, the nearest double to it (0.05, not 5 x 0.01).
double scaled(int m, int n) { return n >= 0 ? m * powerOfTen(n) : m / powerOfTen(-n); }

// Must stay ascending: the search takes the first step that fits, and the fallback is the last.
constexpr std::array<int, 18> GraticuleSteps = {1,   2,   5,    10,   15,   30,    60,    120,   300,
                                                600, 900, 1800, 3600, 7200, 18000, 36000, 54000, 108000};

std::string twoDigits(long long n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return digits;
}

}  // namespace

// Needs a positive, finite length, since log10 of 0 has no int value. 730 gives n = 2 and returns
// 500; 180 fails 500 and 200 and returns 100.
double roundLength(double atMost) {
    int n = static_cast<int>(std::floor(std::log10(atMost)));
    // log10 may miss a power of ten by one either way.
    if (scaled(1, n + 1) <= atMost) ++n;
    if (scaled(1, n) > atMost) --n;
    for (int m : {5, 2})
        if (scaled(m, n) <= atMost) return scaled(m, n);
    return scaled(1, n);
}

std::string lengthText(double metres) {
    return metres >= 1000 ? plainShortestText(metres / 1000) + " km" : plainShortestText(metres) + " m";
}

ScaleBar scaleBar(double metresPerPixel, double maxPixels) {
    const double atMost = metresPerPixel * maxPixels;
    // Negated so that NaN also ends here, with an empty bar.
    if (!(atMost > 0) || !std::isfinite(atMost)) return {};
    const double metres = roundLength(atMost);
    return {metres, metres / metresPerPixel, lengthText(metres)};
}

int graticuleStepSeconds(double lonSpan, double latSpan, int maxLines) {
    // Spans of 2° and 1° with 8 lines: 7200 / 600 = 12 is too many, 7200 / 900 = 8 fits, so 900.
    for (int step : GraticuleSteps)
        if (lonSpan * 3600 / step <= maxLines && latSpan * 3600 / step <= maxLines) return step;
    return GraticuleSteps.back();
}

std::string angleText(double degrees, bool latitude) {
    // Rounded before splitting, so that 35.99999° carries to 36° instead of showing 60″.
    const long long seconds = std::llround(std::fabs(degrees) * 3600);
    const long long d = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    std::string text = std::to_string(d) + "°";
    if (m != 0 || s != 0) text += twoDigits(m) + "′";
    if (s != 0) text += twoDigits(s) + "″";
    if (degrees < 0 && seconds != 0) text += latitude ? "S" : "W";
    return text;
}

std::vector<MapPoint> edgeCrossings(std::span<const MapPoint> line, const MapRect& frame, FrameEdge edge) {
    const bool horizontal = edge == FrameEdge::Top || edge == FrameEdge::Bottom;
    const double level = edge == FrameEdge::Top      ? frame.north
                         : edge == FrameEdge::Bottom ? frame.south
                         : edge == FrameEdge::Left   ? frame.west
                                                     : frame.east;
    // Across the edge's line: y for the top and bottom, x for the sides.
    const auto across = [&](MapPoint p) { return horizontal ? p.y : p.x; };
    const auto along = [&](MapPoint p) { return horizontal ? p.x : p.y; };
    const double from = horizontal ? frame.west : frame.south, to = horizontal ? frame.east : frame.north;
    std::vector<MapPoint> crossings;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const MapPoint a = line[i - 1], b = line[i];
        // Half-open, so that a vertex on the edge's line counts once.
        if ((across(a) < level) == (across(b) < level)) continue;
        // The test above guarantees different values, so the divisor is not 0.
        const double t = (level - across(a)) / (across(b) - across(a));
        const double at = along(a) + t * (along(b) - along(a));
        if (at < from || at > to) continue;
        crossings.push_back(horizontal ? MapPoint{at, level} : MapPoint{level, at});
    }
    return crossings;
}

// Appends without clearing, so a second call would repeat the labels. A line crossing an edge
// twice gets two.
void labelAtFrame(Graticule& graticule, const MapRect& frame) {
    for (const GraticuleLine& line : graticule.lines) {
        const std::string text = angleText(line.degrees, !line.meridian);
        const std::array<FrameEdge, 2> edges = line.meridian ? std::array{FrameEdge::Top, FrameEdge::Bottom}
                                                             : std::array{FrameEdge::Left, FrameEdge::Right};
        for (FrameEdge edge : edges)
            for (MapPoint at : edgeCrossings(line.points, frame, edge)) graticule.labels.push_back({text, edge, at});
    }
}

}  // namespace tessel2
