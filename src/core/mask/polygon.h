#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace tessel2 {

// The most vertices a mask polygon holds.
inline constexpr int MaxPolygonVertices = 200;

// The polygon drawn in the New Mask window: Count vertices in km in the
// dataset's frame (x to the right, y downwards, origin at the top left corner
// of cell [1][1]), at indices 1..Count. The outline closes from the last
// vertex back to the first.
struct TMaskPolygon {
    std::int32_t Count = 0;
    std::array<float, MaxPolygonVertices + 1> VertexX{};
    std::array<float, MaxPolygonVertices + 1> VertexY{};

    bool full() const { return Count >= MaxPolygonVertices; }
    // Adds a vertex; a full polygon takes no more (false).
    bool add(float x, float y);
};

// The even-odd crossing test. An edge counts for points whose y lies in the
// half-open interval from its lower to its upper end (so a point level with a
// vertex is counted once and horizontal edges never count); it is crossed
// when the point lies left of the crossing x, computed in extended precision
// and rounded to a float: a point exactly on that x is outside the edge.
bool PointInPolygon(const TMaskPolygon& polygon, float px, float py);

// The cells of a grid as the mask sees them: xCount by yCount cells of
// xSizeKm / xCount by ySizeKm / yCount km.
struct MaskGridFrame {
    int xCount = 0, yCount = 0;
    float xSizeKm = 0, ySizeKm = 0;
};

// Calls inside(x, y), in row order, for every cell whose centre
// PointInPolygon puts inside the polygon. The crossings of a row are found
// once for the whole row, so the work grows with cells + rows x vertices,
// with exactly PointInPolygon's answers.
void forEachCellInside(const TMaskPolygon& polygon, const MaskGridFrame& frame,
                       const std::function<void(int x, int y)>& inside);

}  // namespace tessel2
