/*
 * Places the grid's cells on a picture of fixed height and shades them as a relief. The geometry
 * scales both axes by the region's height in kilometres, so cells map to pixel rectangles and
 * clicked pixels map back to kilometres with one factor. The drawing first settles which cell each
 * pixel column and row shows, then computes normals and colours only for those cells.
 */
#include "core/mask/mask_picture.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>
#include <cmath>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/ops/geometry.h"
#include "core/render/light_level.h"

namespace tessel2 {

namespace {

// Pixels of the drawing per YSizeKm: the picture's height less 20 above and below.
constexpr long double DrawingHeight = 360;

int trunc(long double v) { return static_cast<int>(v); }

}  // namespace

MaskPictureGeometry::MaskPictureGeometry(const AppState& s)
    : r_(static_cast<long double>(s.XSizeKm) / s.YSizeKm),
      xCount_(s.XCount),
      yCount_(s.YCount),
      xSizeKm_(s.XSizeKm),
      ySizeKm_(s.YSizeKm),
      left_(0),
      width_(0) {
    const bool positive = std::isfinite(s.XSizeKm) && std::isfinite(s.YSizeKm) && s.XSizeKm > 0 && s.YSizeKm > 0;
    // Tested before the casts to int, so width_ lies between 1 and MaxWidth. A zero YSizeKm makes
    // r_ infinite or NaN, but the sign test has already refused it.
    if (positive && r_ * Height >= 1 && r_ * Height < MaxWidth + 1) {
        left_ = trunc(r_ * Top);
        width_ = trunc(r_ * Height);
        return;
    }
    const std::string extents = FormatValue(s.XSizeKm) + " km × " + FormatValue(s.YSizeKm) + " km";
    throw Error("地域の大きさ（" + extents + "）ではマスクを描けません。X・Y方向の大きさは正の値で、" +
                    "幅と高さの比が " + std::to_string(MaxWidth / Height) + " 倍以下でなければなりません。",
                "cannot draw a mask on a region of " + FormatValue(s.XSizeKm) + " x " + FormatValue(s.YSizeKm) +
                    " km: both extents must be positive and the width at most " + std::to_string(MaxWidth / Height) +
                    " times the height");
}

int MaskPictureGeometry::clientWidth() const { return xSizeKm_ >= ySizeKm_ ? width_ + 16 : 416; }

CellRectangle MaskPictureGeometry::cell(int x, int y) const {
    CellRectangle c;
    c.left = trunc(r_ * (x - 1) / xCount_ * DrawingHeight) + left_;
    // The extra pixel closes the gaps that truncation would leave. With r_ 1, 100 columns and
    // left_ 20, a cell is 3.6 pixels wide: column 1 spans 20 to 24 (end excluded) and column 2
    // starts at 23, so they share pixel 23.
    c.right = c.left + trunc(r_ * DrawingHeight / xCount_) + 1;
    c.top = trunc(static_cast<long double>(y - 1) / yCount_ * DrawingHeight) + Top;
    c.bottom = c.top + trunc(DrawingHeight / yCount_) + 1;
    return c;
}

// ySizeKm_ serves here too, because DrawingHeight pixels span YSizeKm on both axes: with YSizeKm
// 90, a pixel 180 to the right of left_ is at 45 km. Pixels in the left margin give negative
// values.
float MaskPictureGeometry::vertexX(int X) const {
    return static_cast<float>(static_cast<long double>(X - left_) / DrawingHeight * ySizeKm_);
}

float MaskPictureGeometry::vertexY(int Y) const {
    return static_cast<float>(static_cast<long double>(Y - Top) / DrawingHeight * ySizeKm_);
}

RgbImage drawMaskPicture(const AppState& s, const MaskPictureGeometry& geometry) {
    // One light per colour channel; 1.4142 is about the square root of 2, the horizontal length of
    // the other two, so all three slant equally.
    const std::array<TVector3, 3> lights{unitVector(1, 1, -1), unitVector(-1, 1, -1), unitVector(-1.4142L, 0, -1)};
    const CellSpacing spacing = cellSpacingMetres(s);
    RgbImage picture(geometry.width(), MaskPictureGeometry::Height);

    // The cells are painted row by row, each row left to right, so a pixel
    // shows the last column and the last row whose rectangle covers it (0 for
    // none). Only those cells are shaded: on a large grid most cells are
    // painted over by their neighbours.
    const auto lastCovering = [](int count, int pixels, auto edges) {
        std::vector<int> last(static_cast<size_t>(pixels), 0);
        for (int k = 1; k <= count; ++k) {
            const auto [begin, end] = edges(k);
            for (int p = std::max(begin, 0); p < std::min(end, pixels); ++p) last[static_cast<size_t>(p)] = k;
        }
        return last;
    };
    // A column's edges do not depend on y, nor a row's on x, so one cell of each suffices.
    const std::vector<int> column = lastCovering(s.XCount, picture.width(), [&](int x) {
        const CellRectangle c = geometry.cell(x, 1);
        return std::pair{c.left, c.right};
    });
    const std::vector<int> row = lastCovering(s.YCount, picture.height(), [&](int y) {
        const CellRectangle c = geometry.cell(1, y);
        return std::pair{c.top, c.bottom};
    });

    std::vector<Rgb> colours(static_cast<size_t>(s.XCount) + 1);  // of the cells of one row, by x
    std::vector<char> shaded(colours.size());
    int shadedRow = 0;
    for (int py = 0; py < picture.height(); ++py) {
        const int y = row[static_cast<size_t>(py)];
        if (y == 0) continue;
        if (y != shadedRow) {
            // Colours are kept by x alone, so a new row makes them stale.
            std::fill(shaded.begin(), shaded.end(), 0);
            shadedRow = y;
        }
        for (int px = 0; px < picture.width(); ++px) {
            const int x = column[static_cast<size_t>(px)];
            if (x == 0) continue;
            if (!shaded[static_cast<size_t>(x)]) {
                const TVector3 n = CellNormal(s.Data, x, y, spacing);
                colours[static_cast<size_t>(x)] = {lightLevel(n, lights[0]), lightLevel(n, lights[1]),
                                                    lightLevel(n, lights[2])};
                shaded[static_cast<size_t>(x)] = 1;
            }
            picture.at(px, py) = colours[static_cast<size_t>(x)];
        }
    }
    return picture;
}

}  // namespace tessel2
