/*
 * Small value types for 2D drawing: points, half-open rectangles, affine matrices and per-channel
 * colour changes. Data flows from local to parent space: a Matrix carries points or whole
 * rectangles outward and its inverse carries them back, while ColorTransform chains colours the
 * same way. The methods shown return new values and leave their operands alone, so nothing is
 * shared between callers. Equality is exact on doubles, without tolerance.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace qv::platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// Right and bottom edges are outside: {0, 0, 10, 10} contains x = 0 but not x = 10, so adjacent
// rectangles never both claim a point.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    Rect united(const Rect& o) const
    {
        // An empty operand adds nothing, not even its position; a default Rect can therefore start
        // an accumulation without pulling in the origin.
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rect intersected(const Rect& o) const
    {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch give the default Rect, so a negative width never comes out.
        if (r <= l || b <= t)
            return {};
        return {l, t, r - l, b - t};
    }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const Matrix&) const = default;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) == this(other(p)).
    Matrix operator*(const Matrix& o) const
    {
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    std::optional<Matrix> inverted() const
    {
        double det = a * d - b * c;
        // A determinant near zero means the plane is flattened to a line or point, which has no
        // inverse; callers must handle nullopt.
        if (std::abs(det) < 1e-12)
            return std::nullopt;
        Matrix m{d / det, -b / det, -c / det, a / det, 0, 0};
        // The new translation needs the already inverted a..d with the old tx, ty. Scale 2 with tx
        // 10 inverts to scale 0.5 with tx -5: 20 maps back to 5.
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
    // Bounds of a rectangle after this transform.
    Rect map(const Rect& r) const
    {
        // Rotation or mirroring can make any corner the extreme one, so all four are mapped.
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x), t = std::min(t, q.y);
            rr = std::max(rr, q.x), bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

// Per-channel multiply then add, channels 0..255 (alpha included).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool operator==(const ColorTransform&) const = default;
    bool isIdentity() const { return *this == ColorTransform{}; }
    // A transform that paints every pixel in one colour (0xRRGGBB), keeping alpha.
    static ColorTransform solid(uint32_t rgb)
    {
        ColorTransform t;
        t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0;
        t.redOffset = (rgb >> 16) & 0xff;
        t.greenOffset = (rgb >> 8) & 0xff;
        t.blueOffset = rgb & 0xff;
        return t;
    }
    // Parent's transform applied after this one.
    ColorTransform concat(const ColorTransform& parent) const
    {
        ColorTransform r;
        r.redMultiplier = redMultiplier * parent.redMultiplier;
        r.greenMultiplier = greenMultiplier * parent.greenMultiplier;
        r.blueMultiplier = blueMultiplier * parent.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * parent.alphaMultiplier;
        // The parent scales this offset before adding its own: offset 100 under multiplier 0.5 and
        // offset 10 gives 60.
        r.redOffset = redOffset * parent.redMultiplier + parent.redOffset;
        r.greenOffset = greenOffset * parent.greenMultiplier + parent.greenOffset;
        r.blueOffset = blueOffset * parent.blueMultiplier + parent.blueOffset;
        r.alphaOffset = alphaOffset * parent.alphaMultiplier + parent.alphaOffset;
        return r;
    }
};

} // namespace qv::platform
