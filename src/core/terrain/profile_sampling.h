#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "core/dataset/grid_view.h"

namespace tessel2 {

// A place on the map in km east (x) and south (y) of the grid's north-west
// corner: the centre of cell [x][y] lies at ((x - 0.5) * xSizeKm / xCount,
// (y - 0.5) * ySizeKm / yCount).
struct PointKm {
    double x = 0;
    double y = 0;
    bool operator==(const PointKm&) const = default;
};

// The grid a profile is taken on: its cells, the mask in force and its
// extents in km.
struct ProfileGrid {
    GridView cells;
    MaskView mask;
    double xSizeKm = 0;
    double ySizeKm = 0;
};

inline constexpr double NoHeight = std::numeric_limits<double>::quiet_NaN();

// One point of a profile, in the order of the line.
struct ProfileSample {
    PointKm at;
    double height = NoHeight;  // NoHeight (NaN) where the point has no value
    bool vertex = false;       // one of the line's vertices
    double distance = 0;       // along the line from its start, in metres (filled by ProfileFrame::measure)
    double lon = NoHeight;     // degrees, where the dataset is placed in longitude and latitude
    double lat = NoHeight;

    bool hasHeight() const { return !std::isnan(height); }
};

inline constexpr std::size_t MaxProfileSamples = 10'000'000;

// The height at a point: the bilinear interpolation of the four nearest
// cell centres, a cell's value being its centre's. Within half a cell of the
// grid's border the border cells stand for the cells beyond (the height is
// held, never extrapolated). No height (NoHeight) outside the grid (the
// border lines belong to it) and where a cell that weighs in lies outside
// the mask or holds no finite value; a cell whose weight is 0 (the point
// lies on the line through its neighbours' centres) does not count.
double heightAt(const ProfileGrid& grid, PointKm p);

// Half the smaller cell spacing, in km.
double defaultStepKm(const ProfileGrid& grid);

// The points along a polyline every `stepKm` km of its length, counted from
// its start, and every vertex (a regular point within a billionth of a step
// of a vertex is that vertex; a vertex that repeats the one before adds no
// point), each with its height. Throws Error (in Japanese and English) for
// fewer than two vertices, a vertex that is no finite number, a step that is
// not a positive finite number, extents that are not, or more than
// MaxProfileSamples points.
std::vector<ProfileSample> sampleLine(const ProfileGrid& grid, std::span<const PointKm> vertices, double stepKm);

}  // namespace tessel2
