#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/dataset/grid_view.h"
#include "core/terrain/contour_levels.h"

namespace tessel2 {

// A point of a contour line in cell units: the centre of cell [x][y] lies at
// (x, y), x along the columns and y down the rows. Callers map it to km,
// pixels or a CRS.
struct ContourPoint {
    double x = 0, y = 0;
    bool operator==(const ContourPoint&) const = default;
};

// One line: its points are ContourSet::points[first, first + count). Walking
// along it, the higher ground lies on the right as the map shows it (y
// down), so a ring round a hill runs clockwise. A closed ring repeats its
// first point at its end.
struct ContourLine {
    double level = 0;  // the height, ContourLevels::height
    bool index = false;
    bool closed = false;
    std::uint32_t first = 0, count = 0;
};

// The lines of every level, lowest level first, each level's lines in the
// order their starts are met column by column.
struct ContourSet {
    std::vector<ContourLine> lines;
    std::vector<ContourPoint> points;

    std::span<const ContourPoint> pointsOf(const ContourLine& line) const {
        return {points.data() + line.first, line.count};
    }
    bool empty() const { return lines.empty(); }
};

// The most vertices one contour request may make (about 30 bytes each while
// the lines are joined, 16 in the result).
inline constexpr long long MaxContourVertices = 40'000'000;

// The contour lines of the grid's cells 1..xCount by 1..yCount at the
// levels, by marching squares over the cell centres. A level crosses the
// edge between two neighbouring centres where it lies between their values
// (linear interpolation along the edge); a value exactly at a level counts
// as above it. A square whose two diagonally opposite corners alone are
// above (a saddle) joins them when the mean of its four corners is on or
// above the level, and parts them otherwise. A square with a corner outside
// the mask or without a finite value has no line: the lines end at the
// mask's edge. Segments join into polylines; one that comes back to its
// start is a closed ring. Points repeated where a line passes through a
// corner at the level are dropped, and a line left with one point (a single
// cell exactly at a level, none around it as high) is no line.
//
// Throws Error when the lines would have more than MaxContourVertices
// vertices (an interval far below the roughness of the grid).
ContourSet contourLines(const GridView& grid, const MaskView& mask, const ContourLevels& levels);

// Throws Error saying why `lines` holds no line: every square lies outside
// the mask or lacks a value, or no level falls in the data range. Does
// nothing when it holds one.
void requireContourLines(const ContourSet& lines, const GridView& grid, const MaskView& mask,
                         const ContourLevels& levels);

}  // namespace tessel2
