#include "core/render/scene/projection.h"

#include <cmath>

#include "core/ops/fast_normal.h"  // TESSEL2_VECTOR_VERSIONS

namespace tessel2 {

namespace {

using LD = long double;

float length(TVector3 v) {
    return static_cast<float>(std::sqrt(LD(v.x) * v.x + LD(v.y) * v.y + LD(v.z) * v.z));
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

TESSEL2_VECTOR_VERSIONS void Camera::projectRow(const float* __restrict xs, float y, const float* __restrict zs, int n,
                                                 float* __restrict sx, float* __restrict sy,
                                                 std::uint8_t* __restrict drawn) const {
    // Every product of two floats is exact in double, so each sum below is
    // within 2^-52 of the sum of its terms' sizes of the exact value, and so
    // is the extended one. A point is settled here when that leaves neither
    // its floats nor its side of the eye's plane in doubt.
    constexpr double Tolerance = 0x1p-49;
    const double ux = u_.x, uy = u_.y, uz = u_.z, ax = a_.x, ay = a_.y, bx = b_.x, by = b_.y, bz = b_.z;
    const double f = f_, fSize = std::fabs(f_);
    const float eyeX = eye_.x, eyeZ = eye_.z, vy = y - eye_.y;
    for (int i = 0; i < n; ++i) {
        const float vx = xs[i] - eyeX, vz = zs[i] - eyeZ;
        const double length = std::sqrt(double(vx) * vx + double(vy) * vy + double(vz) * vz);
        const double lengthError = length * Tolerance;
        const float l = static_cast<float>(length);
        bool settled =
            (static_cast<float>(length - lengthError) == l) & (static_cast<float>(length + lengthError) == l);
        // v / l as float quotients: a quotient of two floats lies at least
        // 2^-49 of itself from a rounding boundary, farther than a product
        // with the double reciprocal errs.
        const double inverse = 1 / double(l);
        const double qx = static_cast<float>(vx * inverse), qy = static_cast<float>(vy * inverse),
                     qz = static_cast<float>(vz * inverse);
        const double u0 = qx * ux, u1 = qy * uy, u2 = qz * uz;
        const double a0 = qx * ax, a1 = qy * ay;  // A has no z
        const double b0 = qx * bx, b1 = qy * by, b2 = qz * bz;
        const double qu = u0 + u1 + u2, qa = a0 + a1, qb = b0 + b1 + b2;
        const double eu = (std::fabs(u0) + std::fabs(u1) + std::fabs(u2)) * Tolerance;
        const double ea = (std::fabs(a0) + std::fabs(a1)) * Tolerance;
        const double eb = (std::fabs(b0) + std::fabs(b1) + std::fabs(b2)) * Tolerance;
        settled = settled & (qu > 4 * eu);  // clear of the eye's plane
        // f qa / qu with qa and qu each off by at most ea and eu: 1 / qu is
        // off by at most 2 eu / qu^2 (as eu < qu / 4), which `spread` bounds.
        const double r = 1 / qu;
        const double x = f * qa * r, yy = f * qb * r;
        const double spread = fSize * r * (1 + 4 * eu * r);
        const double ex = spread * (ea + std::fabs(qa) * 2 * eu * r) + std::fabs(x) * Tolerance;
        const double ey = spread * (eb + std::fabs(qb) * 2 * eu * r) + std::fabs(yy) * Tolerance;
        const float fx = static_cast<float>(x), fy = static_cast<float>(yy);
        settled = settled & (static_cast<float>(x - ex) == fx) & (static_cast<float>(x + ex) == fx) &
                  (static_cast<float>(yy - ey) == fy) & (static_cast<float>(yy + ey) == fy);
        sx[i] = fx;
        sy[i] = fy;
        drawn[i] = settled ? 1 : 2;
    }
    for (int i = 0; i < n; ++i)
        if (drawn[i] == 2) drawn[i] = project({xs[i], y, zs[i]}, sx[i], sy[i]);
}

bool ProjectPoint(TVector3 E, TVector3 T, TVector3 P, float f, float& sx, float& sy) {
    const Camera camera(E, T, f);
    return camera.valid() && camera.project(P, sx, sy);
}

namespace detail {

int screenPixelExtended(double origin, float s) {
    const long double v = origin + 480 * static_cast<long double>(s);
    return v > -ScreenCoordinateLimit ? static_cast<int>(v) : -ScreenCoordinateLimit;
}

}  // namespace detail

}  // namespace tessel2
