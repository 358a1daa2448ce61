#include "core/render/scene/projection.h"

#include <cmath>

#include "core/ops/fast_normal.h"
#include "core/render/scene/triangle_raster.h"

namespace tessel2 {

namespace {

using LD = long double;

float length(TVector3 v) {
    return static_cast<float>(std::sqrt(LD(v.x) * v.x + LD(v.y) * v.y + LD(v.z) * v.z));
}

int screenPixel(LD v) {
    // NaN and everything beyond the limit go to the limit.
    if (!(v > -ScreenCoordinateLimit)) return -ScreenCoordinateLimit;
    if (!(v < ScreenCoordinateLimit)) return ScreenCoordinateLimit;
    return static_cast<int>(v);  // truncated towards zero
}

}  // namespace

Camera::Camera(TVector3 E, TVector3 T, float f) : eye_(E), f_(f) {
    const TVector3 d{T.x - E.x, T.y - E.y, T.z - E.z};
    const float l = length(d);
    u_ = {d.x / l, d.y / l, d.z / l};
    const float h = static_cast<float>(std::sqrt(LD(u_.x) * u_.x + LD(u_.y) * u_.y));
    a_ = {-u_.y / h, u_.x / h, 0};
    b_ = {static_cast<float>(LD(u_.x) * u_.z / h), static_cast<float>(LD(u_.y) * u_.z / h), -h};
    valid_ = l > 0 && h > 0 && std::isfinite(h) && std::isfinite(l);
}

bool Camera::projectExtended(TVector3 P, float& sx, float& sy) const {
    const TVector3 v{P.x - eye_.x, P.y - eye_.y, P.z - eye_.z};
    const float l = length(v);
    const TVector3 q{v.x / l, v.y / l, v.z / l};
    const LD qu = LD(q.x) * u_.x + LD(q.y) * u_.y + LD(q.z) * u_.z;
    if (!(qu > 0)) return false;  // behind, on the plane, or P at the eye
    const LD qa = LD(q.x) * a_.x + LD(q.y) * a_.y + LD(q.z) * a_.z;
    const LD qb = LD(q.x) * b_.x + LD(q.y) * b_.y + LD(q.z) * b_.z;
    sx = static_cast<float>(f_ * qa / qu);
    sy = static_cast<float>(f_ * qb / qu);
    return true;
}

bool Camera::project(TVector3 P, float& sx, float& sy) const {
    // Every product of two floats is exact in double, so each sum below is
    // within 2^-52 of the sum of its terms' sizes of the exact value, and so
    // is the extended one; where that leaves the float or the side of the
    // eye's plane in doubt, the extended computation decides.
    constexpr double Tolerance = 0x1p-49;
    const TVector3 v{P.x - eye_.x, P.y - eye_.y, P.z - eye_.z};
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    float l;
    if (!kernel::roundsToOneFloat(length, length * Tolerance, l)) return projectExtended(P, sx, sy);
    const TVector3 q{v.x / l, v.y / l, v.z / l};
    auto dot = [&q](TVector3 w, double& size) {
        const double a = double(q.x) * w.x, b = double(q.y) * w.y, c = double(q.z) * w.z;
        size = std::fabs(a) + std::fabs(b) + std::fabs(c);
        return a + b + c;
    };
    double su, sa, sb;
    const double qu = dot(u_, su), qa = dot(a_, sa), qb = dot(b_, sb);
    const double eu = su * Tolerance, ea = sa * Tolerance, eb = sb * Tolerance;
    if (!(qu > 4 * eu)) return projectExtended(P, sx, sy);  // near or behind the plane
    // f qa / qu with qa and qu each off by at most ea and eu.
    const double x = f_ * qa / qu, y = f_ * qb / qu;
    const double spread = std::fabs(f_) / (qu - eu);
    const double ex = spread * (ea + std::fabs(qa) * eu / qu) + std::fabs(x) * Tolerance;
    const double ey = spread * (eb + std::fabs(qb) * eu / qu) + std::fabs(y) * Tolerance;
    if (!kernel::roundsToOneFloat(x, ex, sx) || !kernel::roundsToOneFloat(y, ey, sy))
        return projectExtended(P, sx, sy);
    return true;
}

bool ProjectPoint(TVector3 E, TVector3 T, TVector3 P, float f, float& sx, float& sy) {
    const Camera camera(E, T, f);
    return camera.valid() && camera.project(P, sx, sy);
}

namespace {

// Trunc(origin + 480 s): 480 s is exact in double, and so is the sum unless s
// is tiny, when extended precision keeps the side of the whole number.
int screenPixel(double origin, float s) {
    if (std::fabs(s) < 0x1p-20f) return screenPixel(origin + 480 * LD(s));
    return screenPixel(LD(origin + 480 * double(s)));
}

}  // namespace

int ScreenX(float sx) { return screenPixel(480, sx); }
int ScreenY(float sy) { return screenPixel(300, sy); }

}  // namespace tessel2
