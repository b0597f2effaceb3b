/*
 * Homography arithmetic for a flat picture seen in perspective: matrices come from an affine
 * matrix or a turn, are chained by product, and map points with a division by w. Points not in
 * front of the eye and matrices with no usable inverse give an empty optional, so callers test the
 * result.
 */
#include "platform/display/Projection.h"

#include <cmath>
#include <numbers>

namespace qv::platform {

Projection Projection::of(const Matrix& a)
{
    return {{{a.a, a.c, a.tx}, {a.b, a.d, a.ty}, {0, 0, 1}}};
}

Projection Projection::operator*(const Projection& o) const
{
    Projection r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

std::optional<Point> Projection::apply(Point p) const
{
    const double w = m[2][0] * p.x + m[2][1] * p.y + m[2][2];
    // Written as a negation so that a NaN w is turned away too.
    if (!(w > 1e-9))
        return std::nullopt;
    return Point{(m[0][0] * p.x + m[0][1] * p.y + m[0][2]) / w, (m[1][0] * p.x + m[1][1] * p.y + m[1][2]) / w};
}

std::optional<Projection> Projection::inverted() const
{
    const auto& a = m;
    // r first holds the adjugate; its first column gives the determinant, which then divides every
    // entry.
    Projection r;
    r.m[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    r.m[0][1] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    r.m[0][2] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    r.m[1][0] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    r.m[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    r.m[1][2] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    r.m[2][0] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    r.m[2][1] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    r.m[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const double det = a[0][0] * r.m[0][0] + a[0][1] * r.m[1][0] + a[0][2] * r.m[2][0];
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return std::nullopt;
    for (auto& row : r.m)
        for (double& v : row)
            v /= det;
    return r;
}

Projection Projection::turnedAboutVertical(double axisX, double degrees, Point centre, double focalLength)
{
    // A point at e from the line goes to x = axisX + e cos, depth z = e sin
    // (away from the eye), and is seen at centre + (p - centre) * f / (f + z).
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a) / focalLength;
    // With e = x - axisX, w is 1 + e * s and the x numerator axisX + e * k, so at e = 0 x stays
    // axisX.
    const double k = c + centre.x * s;
    return {{{k, 0, axisX - axisX * k}, {centre.y * s, 1, -axisX * centre.y * s}, {s, 0, 1 - axisX * s}}};
}

double Projection::focalLength(double fieldOfView, double width)
{
    // Half the angle in radians, hence 360: 90 degrees and width 200 give 100 / tan 45 = 100.
    return width / 2 / std::tan(fieldOfView * std::numbers::pi / 360);
}

} // namespace qv::platform
