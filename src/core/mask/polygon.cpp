#include "core/mask/polygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessel2 {

namespace {

// Does the edge from vertex i to vertex j count for points at height py, and
// where does it cross that height?
bool crossing(const TMaskPolygon& p, int i, int j, float py, float& xc) {
    const float x1 = p.VertexX[i], y1 = p.VertexY[i];
    const float x2 = p.VertexX[j], y2 = p.VertexY[j];
    if (!((y1 <= py && py < y2) || (y2 <= py && py < y1))) return false;
    const long double slope = (static_cast<long double>(x1) - x2) / (static_cast<long double>(y1) - y2);
    xc = static_cast<float>(slope * (static_cast<long double>(py) - y1) + x1);
    return true;
}

// The centre of cell k (1-based) of cells `size` km wide, as a float.
float cellCentre(int k, float size) {
    return static_cast<float>((k - 1) * static_cast<long double>(size) + static_cast<long double>(size) / 2);
}

}  // namespace

bool TMaskPolygon::add(float x, float y) {
    if (full()) return false;
    ++Count;
    VertexX[Count] = x;
    VertexY[Count] = y;
    return true;
}

bool PointInPolygon(const TMaskPolygon& polygon, float px, float py) {
    const int n = polygon.Count;
    int crossings = 0;
    for (int i = 1; i <= n; ++i) {
        const int j = i == n ? 1 : i + 1;
        float xc = 0;
        if (crossing(polygon, i, j, py, xc) && px < xc) ++crossings;
    }
    return crossings % 2 == 1;
}

void forEachCellInside(const TMaskPolygon& polygon, const MaskGridFrame& frame,
                       const std::function<void(int x, int y)>& inside) {
    const float sx = static_cast<float>(static_cast<long double>(frame.xSizeKm) / frame.xCount);
    const float sy = static_cast<float>(static_cast<long double>(frame.ySizeKm) / frame.yCount);
    const int n = polygon.Count;
    std::vector<float> crossings;
    crossings.reserve(static_cast<size_t>(n));
    for (int y = 1; y <= frame.yCount; ++y) {
        const float py = cellCentre(y, sy);
        crossings.clear();
        for (int i = 1; i <= n; ++i) {
            // A crossing at NaN (an edge between infinite vertices) is above no
            // point, and NaN would leave the crossings without an order to sort by.
            float xc = 0;
            if (crossing(polygon, i, i == n ? 1 : i + 1, py, xc) && !std::isnan(xc)) crossings.push_back(xc);
        }
        if (crossings.empty()) continue;
        std::sort(crossings.begin(), crossings.end());
        // A point is crossed by the edges whose xc lies above it.
        for (int x = 1; x <= frame.xCount; ++x) {
            const float px = cellCentre(x, sx);
            const auto above = crossings.end() - std::upper_bound(crossings.begin(), crossings.end(), px);
            if (above % 2 == 1) inside(x, y);
        }
    }
}

}  // namespace tessel2
