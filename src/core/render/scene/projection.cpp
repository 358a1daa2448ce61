#include "core/render/scene/projection.h"

#include <cmath>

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

bool Camera::project(TVector3 P, float& sx, float& sy) const {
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

bool ProjectPoint(TVector3 E, TVector3 T, TVector3 P, float f, float& sx, float& sy) {
    const Camera camera(E, T, f);
    return camera.valid() && camera.project(P, sx, sy);
}

int ScreenX(float sx) { return screenPixel(480 + 480 * LD(sx)); }
int ScreenY(float sy) { return screenPixel(300 + 480 * LD(sy)); }

}  // namespace tessel2
