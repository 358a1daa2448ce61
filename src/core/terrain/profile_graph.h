#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/render/picture_text.h"
#include "core/render/rgb_image.h"
#include "core/terrain/profile_line.h"

namespace tessel2 {

// The graph of a profile (断面図): height against distance along the line,
// in a picture the size of the Profile window's client area.

inline constexpr int ProfileGraphWidth = 960;
inline constexpr int ProfileGraphHeight = 480;

struct ProfileGraphParams {
    // How many times the height's scale is the distance's (1: true scale);
    // none: the heights fill the plot's height.
    std::optional<double> exaggeration;
    std::string valueHeading = "標高 (m)";  // the height axis's title (profileValueHeading)
    std::string valueUnit = "m";            // written after the heights of the summary
    std::optional<double> marker;           // a distance along the line (metres) to mark
};

// The scales of a graph: where a distance and a height lie in the picture
// (x right, y down, pixel (i, j) covering [i, i + 1) x [j, j + 1)).
struct ProfileGraph {
    // The plot: the columns left..right - 1 and the rows top..bottom - 1.
    static constexpr int Left = 64, Top = 28, Right = ProfileGraphWidth - 16, Bottom = 400;

    double xScale = 0;        // pixels a metre of distance
    double yScale = 0;        // pixels a unit of height
    double lowest = 0;        // the height at the plot's foot
    double exaggeration = 1;  // yScale / xScale
    double distanceStep = 1;  // metres between the distance axis's ticks
    double heightStep = 1;    // between the height axis's ticks
    bool kilometres = false;  // the distances in km (a line of 1 km or more), else in m

    double x(double distance) const { return Left + distance * xScale; }
    double y(double height) const { return Bottom - (height - lowest) * yScale; }
    // The distance at a column of the picture (its middle), as the pointer gives it.
    double distanceAt(double px) const { return (px - Left) / xScale; }
};

// The scales for a profile: the distance from 0 across the plot's width, or
// with an exaggeration as far as the heights at that exaggeration let it;
// the heights from a tick below the lowest to a tick above the highest when
// they fill the plot, else centred on it. Ticks 1, 2 or 5 times a power of
// ten apart, at least 80 pixels apart along the distance and 40 along the
// height. Throws Error for an exaggeration that is not a positive finite
// number.
ProfileGraph profileGraph(const Profile& profile, const ProfileGraphParams& p);

// The height at a distance along the line: between the two points around
// it, linearly; none in a gap (where either has no height) or beyond the ends.
std::optional<double> profileHeightAt(const Profile& profile, double distance);

// The graph without its texts: the plot's frame, ticks and grid, the ground
// under the line filled and the line over it, both broken wherever a point
// has no height (a gap is never bridged), the vertices marked under the
// distance axis and the marker, if any.
RgbImage drawProfileGraphLines(const Profile& profile, const ProfileGraph& graph, const ProfileGraphParams& p);

// Its texts: the ticks' numbers, the axes' titles, "垂直倍率 ×N", the
// summary line (total length, highest and lowest point, ascent and descent,
// mean and steepest slope) and, at the marker, its distance and height.
std::vector<PictureText> profileGraphTexts(const Profile& profile, const ProfileGraph& graph,
                                           const ProfileGraphParams& p);

// The colours of the graph.
inline constexpr Rgb ProfileLineColour{90, 56, 24};
inline constexpr Rgb ProfileGroundColour{226, 210, 174};
inline constexpr Rgb ProfileVertexColour{220, 0, 0};

}  // namespace tessel2
