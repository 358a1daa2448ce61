#include "core/mask/mask_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/render/cell_normals.h"
#include "core/render/cell_painting.h"
#include "core/render/light_level.h"

namespace tessel2 {

namespace {

// Pixels of the drawing per YSizeKm: the picture's height less 20 above and below.
constexpr long double DrawingHeight = 360;

int trunc(long double v) { return static_cast<int>(v); }

}  // namespace

MaskPictureGeometry::MaskPictureGeometry(const MapGrid& g)
    : grid_(g), r_(static_cast<long double>(g.XSizeKm) / g.YSizeKm), left_(0), width_(0) {
    const bool positive = std::isfinite(g.XSizeKm) && std::isfinite(g.YSizeKm) && g.XSizeKm > 0 && g.YSizeKm > 0;
    if (positive && r_ * Height >= 1 && r_ * Height < MaxWidth + 1) {
        left_ = trunc(r_ * Top);
        width_ = trunc(r_ * Height);
        return;
    }
    const std::string extents = FormatValue(g.XSizeKm) + " km × " + FormatValue(g.YSizeKm) + " km";
    throw Error("地域の大きさ（" + extents + "）ではマスクを描けません。X・Y方向の大きさは正の値で、" +
                    "幅と高さの比が " + std::to_string(MaxWidth / Height) + " 倍以下でなければなりません。",
                "cannot draw a mask on a region of " + FormatValue(g.XSizeKm) + " x " + FormatValue(g.YSizeKm) +
                    " km: both extents must be positive and the width at most " + std::to_string(MaxWidth / Height) +
                    " times the height");
}

int MaskPictureGeometry::clientWidth() const { return grid_.XSizeKm >= grid_.YSizeKm ? width_ + 16 : 416; }

CellRectangle MaskPictureGeometry::cell(int x, int y) const {
    CellRectangle c;
    c.left = trunc(r_ * (x - 1) / grid_.XCount * DrawingHeight) + left_;
    c.right = c.left + trunc(r_ * DrawingHeight / grid_.XCount) + 1;
    c.top = trunc(static_cast<long double>(y - 1) / grid_.YCount * DrawingHeight) + Top;
    c.bottom = c.top + trunc(DrawingHeight / grid_.YCount) + 1;
    return c;
}

float MaskPictureGeometry::vertexX(int X) const {
    return static_cast<float>(static_cast<long double>(X - left_) / DrawingHeight * grid_.YSizeKm);
}

float MaskPictureGeometry::vertexY(int Y) const {
    return static_cast<float>(static_cast<long double>(Y - Top) / DrawingHeight * grid_.YSizeKm);
}

RgbImage drawMaskPicture(const GridView& heights, const MaskPictureGeometry& geometry) {
    const std::array<TVector3, 3> lights{unitVector(1, 1, -1), unitVector(-1, 1, -1), unitVector(-1.4142L, 0, -1)};
    const int n = heights.xCount, m = heights.yCount;
    RgbImage picture(geometry.width(), MaskPictureGeometry::Height);

    // The cells are painted row by row, each row left to right, so a pixel
    // shows the last column and the last row whose rectangle covers it (0 for
    // none). Only the columns of those cells are shaded, and of them only
    // those cells: on a large grid most cells are painted over by their
    // neighbours.
    const auto lastCovering = [](int count, int pixels, auto edges) {
        std::vector<int> last(static_cast<size_t>(pixels), 0);
        for (int k = 1; k <= count; ++k) {
            const auto [begin, end] = edges(k);
            for (int p = std::max(begin, 0); p < std::min(end, pixels); ++p) last[static_cast<size_t>(p)] = k;
        }
        return last;
    };
    ShownCells shown(lastCovering(n, picture.width(), [&](int x) {
                         const CellRectangle c = geometry.cell(x, 1);
                         return std::pair{c.left, c.right};
                     }),
                     lastCovering(m, picture.height(), [&](int y) {
                         const CellRectangle c = geometry.cell(1, y);
                         return std::pair{c.top, c.bottom};
                     }));

    // The loop extrapolates the border from the two cells beside each edge;
    // along an axis of one cell the heights are flat, and the loop reads a
    // copy of them with that cell on either side.
    std::optional<Grid> flat;
    GridView ground = heights;
    if (n == 1 || m == 1) {
        flat.emplace();
        for (int x = 0; x <= n + 1; ++x)
            for (int y = 0; y <= m + 1; ++y) (*flat)[x][y] = heights.at(std::clamp(x, 1, n), std::clamp(y, 1, m));
        ground.grid = &*flat;
    }
    ColumnNormals normals(ground, cellSpacingMetres(geometry.grid()));
    paintShownColumns(picture, shown, [&](int x, const std::vector<int>& rows, Rgb* colours) {
        const ColumnNormals::Normal* column = normals.column(x);
        for (size_t i = 0; i < rows.size(); ++i) {
            const TVector3 normal = column[rows[i]].vector();
            colours[i] = {lightLevel(normal, lights[0]), lightLevel(normal, lights[1]), lightLevel(normal, lights[2])};
        }
    });
    return picture;
}

}  // namespace tessel2
