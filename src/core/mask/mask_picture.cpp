#include "core/mask/mask_picture.h"

#include <array>
#include <cmath>

#include "core/dataset/format_value.h"
#include "core/error.h"
#include "core/ops/geometry.h"
#include "core/render/canvas.h"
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
    c.right = c.left + trunc(r_ * DrawingHeight / xCount_) + 1;
    c.top = trunc(static_cast<long double>(y - 1) / yCount_ * DrawingHeight) + Top;
    c.bottom = c.top + trunc(DrawingHeight / yCount_) + 1;
    return c;
}

float MaskPictureGeometry::vertexX(int X) const {
    return static_cast<float>(static_cast<long double>(X - left_) / DrawingHeight * ySizeKm_);
}

float MaskPictureGeometry::vertexY(int Y) const {
    return static_cast<float>(static_cast<long double>(Y - Top) / DrawingHeight * ySizeKm_);
}

RgbImage drawMaskPicture(const AppState& s, const MaskPictureGeometry& geometry) {
    const std::array<TVector3, 3> lights{unitVector(1, 1, -1), unitVector(-1, 1, -1), unitVector(-1.4142L, 0, -1)};
    const CellSpacing spacing = cellSpacingMetres(s);
    RgbImage picture(geometry.width(), MaskPictureGeometry::Height);
    for (int y = 1; y <= s.YCount; ++y)
        for (int x = 1; x <= s.XCount; ++x) {
            const TVector3 n = CellNormal(s.Data, x, y, spacing);
            const Rgb colour{lightLevel(n, lights[0]), lightLevel(n, lights[1]), lightLevel(n, lights[2])};
            const CellRectangle c = geometry.cell(x, y);
            fillRect(picture, c.left, c.top, c.right, c.bottom, colour);
        }
    return picture;
}

}  // namespace tessel2
