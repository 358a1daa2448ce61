#include "core/terrain/surface_contours.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <vector>

#include "core/render/canvas.h"
#include "core/render/scene/projection.h"

namespace tessel2 {

namespace {

// A point of the picture in pixels (x right, y down, pixel (i, j) covering
// [i, i + 1) x [j, j + 1)) and its depth: its distance from the eye along
// the view direction.
struct ScreenPoint {
    double x = 0, y = 0, depth = 0;
    bool drawn = false;
};

class Projector {
public:
    explicit Projector(const SurfaceParams& p)
        : camera_(p.eye, p.target, static_cast<float>(static_cast<long double>(p.focalLength) / 18)), eye_(p.eye) {
        const double dx = double(p.target.x) - eye_.x, dy = double(p.target.y) - eye_.y,
                     dz = double(p.target.z) - eye_.z;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        ux_ = dx / length;
        uy_ = dy / length;
        uz_ = dz / length;
    }
    bool valid() const { return camera_.valid(); }

    // A point of a line, where the pen takes it.
    ScreenPoint operator()(TVector3 p) const { return project(p, false); }
    // A row of the terrain's corners (xs[i], y, zs[i]), each on the pixel the
    // surface's triangles put it on.
    void corners(const float* xs, float y, const float* zs, int n, ScreenPoint* out) {
        sx_.resize(static_cast<size_t>(n));
        sy_.resize(sx_.size());
        drawn_.resize(sx_.size());
        camera_.projectRow(xs, y, zs, n, sx_.data(), sy_.data(), drawn_.data());
        for (int i = 0; i < n; ++i) {
            ScreenPoint& at = out[i];
            at.drawn = drawn_[i] != 0;
            if (!at.drawn) continue;
            at.x = ScreenX(sx_[i]);
            at.y = ScreenY(sy_[i]);
            at.depth = depthOf({xs[i], y, zs[i]});
        }
    }

private:
    ScreenPoint project(TVector3 p, bool onPixel) const {
        ScreenPoint at;
        float sx = 0, sy = 0;
        if (!camera_.project(p, sx, sy)) return at;
        at.x = onPixel ? ScreenX(sx) : 480 + 480 * double(sx);
        at.y = onPixel ? ScreenY(sy) : 300 + 480 * double(sy);
        at.depth = depthOf(p);
        at.drawn = std::isfinite(at.x) && std::isfinite(at.y);
        return at;
    }
    double depthOf(TVector3 p) const {
        return (p.x - double(eye_.x)) * ux_ + (p.y - double(eye_.y)) * uy_ + (p.z - double(eye_.z)) * uz_;
    }

    Camera camera_;
    TVector3 eye_;
    double ux_ = 0, uy_ = 0, uz_ = 0;
    std::vector<float> sx_, sy_;
    std::vector<std::uint8_t> drawn_;
};

// The depth of the nearest terrain at each pixel; infinite where the picture
// shows no terrain. Pixel (x, y) is the point (x, y) among the triangles'
// corners on their pixels, as the surface fills its triangles.
class DepthBuffer {
public:
    DepthBuffer(int width, int height)
        : width_(width), height_(height),
          depth_(static_cast<size_t>(width) * height, std::numeric_limits<float>::infinity()) {}

    float at(int x, int y) const { return depth_[static_cast<size_t>(y) * width_ + x]; }
    // Terrain at the pixel and at the four beside it: off the outline, where
    // the triangles as the surface fills them and as they are taken here
    // may differ by a pixel.
    bool withinTerrain(int x, int y) const {
        const auto terrain = [&](int px, int py) {
            return px < 0 || py < 0 || px >= width_ || py >= height_ || std::isfinite(at(px, py));
        };
        return terrain(x, y) && terrain(x - 1, y) && terrain(x + 1, y) && terrain(x, y - 1) && terrain(x, y + 1);
    }

    // Depth interpolated over the triangle in the picture (close enough for
    // the small triangles of a grid).
    void add(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c) {
        const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (!(std::fabs(area) > 1e-12)) return;
        const int x0 = std::max(0, static_cast<int>(std::ceil(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::ceil(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x, py = y;
                const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const double wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                float& d = depth_[static_cast<size_t>(y) * width_ + x];
                d = std::min(d, static_cast<float>(wa * a.depth + wb * b.depth + wc * c.depth));
            }
    }

private:
    int width_, height_;
    std::vector<float> depth_;
};

DepthBuffer terrainDepth(const MapGrid& grid, const CornerHeights& corners, Projector& project) {
    DepthBuffer buffer(SurfacePictureWidth, SurfacePictureHeight);
    const int X = corners.xCount, Y = corners.yCount;
    std::vector<ScreenPoint> above(static_cast<size_t>(X) + 1), row(above.size());
    std::vector<float> xs;
    for (int i = 0; i <= X; ++i) xs.push_back(cornerPosition(grid, corners, i, 0).x);
    for (int j = 0; j <= Y; ++j) {
        project.corners(xs.data(), cornerPosition(grid, corners, 0, j).y, &corners.heights[static_cast<size_t>(j) * (X + 1)],
                        X + 1, row.data());
        if (j > 0)
            for (int i = 0; i < X; ++i) {
                const ScreenPoint &a = above[i], &b = above[i + 1], &c = row[i], &d = row[i + 1];
                if (a.drawn && b.drawn && d.drawn) buffer.add(a, b, d);
                if (a.drawn && d.drawn && c.drawn) buffer.add(a, d, c);
            }
        std::swap(above, row);
    }
    return buffer;
}

}  // namespace

void drawSurfaceContours(RgbImage& surface, const MapGrid& grid, const CornerHeights& corners,
                         const SurfaceParams& params, const ContourSet& lines, const ContourStyle& style) {
    Projector project(params);
    if (!project.valid() || lines.empty()) return;
    const DepthBuffer depth = terrainDepth(grid, corners, project);
    const double cellX = double(grid.XSizeKm) / grid.XCount, cellY = double(grid.YSizeKm) / grid.YCount;
    const double tolerance = 1.5 * std::hypot(cellX, cellY);
    const double toKm = double(params.magnification) / 1000;

    for (const ContourLine& line : lines.lines) {
        WidePen pen(surface, style.colour, line.index ? style.indexWidth : style.width);
        const float z = static_cast<float>(line.level * toKm);
        auto scenePoint = [&](const ContourPoint& p) {
            return TVector3{static_cast<float>((p.x - 0.5) * cellX), static_cast<float>((p.y - 0.5) * cellY), z};
        };
        const auto points = lines.pointsOf(line);
        bool penDown = false;
        // Each piece is walked in steps of at most half a pixel, so that the
        // terrain in front of it hides it pixel by pixel.
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const TVector3 a = scenePoint(points[k]), b = scenePoint(points[k + 1]);
            const ScreenPoint pa = project(a), pb = project(b);
            const double reach = pa.drawn && pb.drawn ? std::max(std::fabs(pb.x - pa.x), std::fabs(pb.y - pa.y)) : 64;
            const int steps = std::clamp(static_cast<int>(std::ceil(2 * reach)), 1, 4096);
            for (int n = k == 0 ? 0 : 1; n <= steps; ++n) {
                const double t = double(n) / steps;
                const ScreenPoint p = project({static_cast<float>(a.x + (b.x - a.x) * t),
                                               static_cast<float>(a.y + (b.y - a.y) * t), z});
                const int px = static_cast<int>(std::floor(p.x)), py = static_cast<int>(std::floor(p.y));
                // Over no terrain (past its outline) a line shows nowhere.
                const bool shown = p.drawn && surface.contains(px, py) && p.depth <= depth.at(px, py) + tolerance &&
                                   depth.withinTerrain(px, py);
                if (shown && penDown) {
                    pen.lineTo(p.x, p.y);
                } else if (shown) {
                    pen.moveTo(p.x, p.y);
                    pen.dot();
                    penDown = true;
                } else {
                    penDown = false;
                }
            }
        }
        if (penDown) pen.dot();
    }
}

}  // namespace tessel2
