#pragma once

#include <optional>

#include "platform/display/Geometry.h"

namespace qv::platform {

// A projective transform of the plane (a homography):
// (x', y') = (m00 x + m01 y + m02, m10 x + m11 y + m12) / (m20 x + m21 y + m22).
// It draws a flat picture turned in space and seen in perspective.
struct Projection {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Projection of(const Matrix& a);
    // this after other: (this * other)(p) == this(other(p)).
    Projection operator*(const Projection& o) const;
    // Nothing where the point lies on or behind the eye (w <= 0).
    std::optional<Point> apply(Point p) const;
    std::optional<Projection> inverted() const;

    // The plane turned by degrees about the vertical line x = axisX and seen
    // from focalLength in front of centre: the side at larger x moves away
    // from the eye for positive degrees, the side at smaller x for negative
    // ones, so turns of d and -d about one line are mirror images. Points on
    // the line stay where they are.
    static Projection turnedAboutVertical(double axisX, double degrees, Point centre, double focalLength);
    // The distance of the eye that sees width under the field of view (degrees).
    static double focalLength(double fieldOfView, double width);
};

} // namespace qv::platform
