/*
 * Lights a grid of heights cell by cell. The heights are copied and given their border first,
 * because the windows of the first and last columns take in columns 0 and xCount + 1.
 */
#include "core/terrain/terrain_shading.h"

#include <algorithm>

#include "core/ops/fast_normal.h"

namespace tessel2 {

namespace {

TESSEL2_VECTOR_VERSIONS void shadeColumn(const kernel::FastNormal& normal, const kernel::Window& w, TVector3 L,
                                         int yCount, float* out) {
    for (int y = 1; y <= yCount; ++y) {
        const kernel::Normal n = normal(w, y);
        // Ground turned away from the light gives a negative product, which the clamp makes 0.
        out[y] = static_cast<float>(std::clamp(n.x * L.x + n.y * L.y + n.z * L.z, 0.0, 1.0));
    }
}

}  // namespace

ShadedTerrain shadeTerrain(const GridView& view, CellSpacing spacing, LightAngles light) {
    ShadedTerrain t;
    t.xCount = view.xCount;
    t.yCount = view.yCount;
    for (int x = 1; x <= t.xCount; ++x) std::copy_n(view.column(x) + 1, t.yCount, t.heights[x].data() + 1);
    ExtendBorders(t.heights, t.xCount, t.yCount);

    const kernel::FastNormal normal(spacing);
    const TVector3 L = reliefLight(light);
    for (int x = 1; x <= t.xCount; ++x) {
        const kernel::Window w{t.heights[x - 1].data(), t.heights[x].data(), t.heights[x + 1].data()};
        shadeColumn(normal, w, L, t.yCount, t.brightness[x].data());
    }
    // shadeColumn writes rows 1 to yCount only, so the brightness gets its own border once every
    // column is done.
    ExtendBorders(t.brightness, t.xCount, t.yCount);
    return t;
}

}  // namespace tessel2
