/*
 * Records vector drawing commands, measures and hit-tests them, and paints them with cairo. The
 * path calls funnel into add(), which appends each command to the current group: one fill with its
 * path and triangles, plus the strokes drawn along it. Groups are painted in the order they were
 * made, fill below strokes. Bounds, the opaque rectangle and the flattened hit shapes are worked
 * out on demand and kept until changed() drops them. The fill and line settings touch only the
 * state that the next command reads, so they must be made before the shapes they apply to.
 */
#include "platform/display/Drawing.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <numbers>

#include "platform/display/PixelBuffer.h"
#include "platform/display/RenderContext.h"

namespace qv::platform {

namespace {

constexpr double KAPPA = 0.5522847498307936; // cubic handle length for a quarter circle

using Op = Drawing::Command::Op;

// Extrema of one coordinate of a quadratic or cubic curve, added to lo/hi.
void quadExtent(double p0, double p1, double p2, double& lo, double& hi)
{
    // The slope of the curve is zero at t = (p0 - p1) / d. With 0, 10, 0 that is d = -20, t = 0.5
    // and a peak of 5, well short of the control point. When d is 0 the slope never changes sign,
    // so the ends are the extremes.
    double d = p0 - 2 * p1 + p2;
    if (d != 0) {
        double t = (p0 - p1) / d;
        if (t > 0 && t < 1) {
            double v = (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2;
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
    }
    lo = std::min({lo, p2}), hi = std::max({hi, p2});
}

void cubicExtent(double p0, double p1, double p2, double p3, double& lo, double& hi)
{
    auto at = [&](double t) {
        double u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    };
    // Roots of the derivative a t^2 + b t + c.
    double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    // A root outside 0 to 1 lies on the curve's continuation, not on the drawn piece, and would
    // make the bounds too large.
    auto consider = [&](double t) {
        if (t > 0 && t < 1) {
            double v = at(t);
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
    };
    // With a near 0 the quadratic formula would divide by almost nothing, so the slope is solved
    // as a line. For 0, 10, 10, 0: a = 0, b = -20, c = 10, which gives t = 0.5 and a peak of 7.5.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12)
            consider(-c / b);
    } else {
        double disc = b * b - 4 * a * c;
        // A negative discriminant means the slope has no real root: the coordinate runs one way
        // from start to end.
        if (disc >= 0) {
            double s = std::sqrt(disc);
            consider((-b + s) / (2 * a));
            consider((-b - s) / (2 * a));
        }
    }
    lo = std::min(lo, p3), hi = std::max(hi, p3);
}

// Starts inside out, so the first point added sets all four sides, and l > r means that nothing
// was added.
struct Extent {
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    void add(double x, double y) { l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y); }
    void add(const Extent& o, double grow)
    {
        // The infinite sides of an empty extent, added as corners, would stretch this one over the
        // whole plane.
        if (o.l > o.r)
            return;
        add(o.l - grow, o.t - grow);
        add(o.r + grow, o.b + grow);
    }
    bool empty() const { return l > r; }
};

// Tight bounds of a path: curves count by their real extremes, not by their control points. Moves
// alone add nothing, so a path of only moves comes back empty.
Extent pathExtent(const std::vector<Drawing::Command>& path)
{
    Extent e;
    Point pen;
    bool drawn = false;
    Point lastMove;
    for (const auto& c : path) {
        switch (c.op) {
        case Op::Move:
            pen = lastMove = {c.v[0], c.v[1]};
            break;
        case Op::Line:
            if (!drawn)
                e.add(pen.x, pen.y), drawn = true;
            e.add(c.v[0], c.v[1]);
            pen = {c.v[0], c.v[1]};
            break;
        case Op::Quad: {
            if (!drawn)
                e.add(pen.x, pen.y), drawn = true;
            // The curve helpers widen a pair of limits in place, so the sides go in as copies and
            // the resulting two corners are added back.
            double lx = e.l, hx = e.r, ly = e.t, hy = e.b;
            quadExtent(pen.x, c.v[0], c.v[2], lx, hx);
            quadExtent(pen.y, c.v[1], c.v[3], ly, hy);
            e.add(lx, ly), e.add(hx, hy);
            pen = {c.v[2], c.v[3]};
            break;
        }
        case Op::Cubic: {
            if (!drawn)
                e.add(pen.x, pen.y), drawn = true;
            double lx = e.l, hx = e.r, ly = e.t, hy = e.b;
            cubicExtent(pen.x, c.v[0], c.v[2], c.v[4], lx, hx);
            cubicExtent(pen.y, c.v[1], c.v[3], c.v[5], ly, hy);
            e.add(lx, ly), e.add(hx, hy);
            pen = {c.v[4], c.v[5]};
            break;
        }
        case Op::Close:
            // A close only puts the pen back to the last move's point, where add() leaves the
            // recording pen too.
            pen = lastMove;
            break;
        }
        // A segment from a move needs the move's point too.
        if (c.op != Op::Move && c.op != Op::Close && drawn)
            e.add(pen.x, pen.y);
    }
    return e;
}

// The path as polygons (one per subpath), curves cut into short lines.
std::vector<std::vector<Point>> flatten(const std::vector<Drawing::Command>& path, bool closeEach)
{
    std::vector<std::vector<Point>> polys;
    Point pen;
    auto current = [&]() -> std::vector<Point>& {
        // Only a path that does not open with a move gets here with no polygon; it then starts at
        // the pen's initial position.
        if (polys.empty())
            polys.push_back({pen});
        return polys.back();
    };
    for (const auto& c : path) {
        switch (c.op) {
        case Op::Move:
            pen = {c.v[0], c.v[1]};
            polys.push_back({pen});
            break;
        case Op::Line:
            pen = {c.v[0], c.v[1]};
            current().push_back(pen);
            break;
        case Op::Quad: {
            Point p0 = pen, p1{c.v[0], c.v[1]}, p2{c.v[2], c.v[3]};
            auto& poly = current();
            // The number of steps follows the chord, not the curve's length: a chord of 100 gives
            // 54 lines, one of 200 is held at 64, and a curve that ends where it began gets the
            // minimum of 4.
            int n = std::clamp(int(std::hypot(p2.x - p0.x, p2.y - p0.y) / 2) + 4, 4, 64);
            for (int i = 1; i <= n; ++i) {
                double t = double(i) / n, u = 1 - t;
                poly.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
            }
            pen = p2;
            break;
        }
        case Op::Cubic: {
            Point p0 = pen, p1{c.v[0], c.v[1]}, p2{c.v[2], c.v[3]}, p3{c.v[4], c.v[5]};
            auto& poly = current();
            int n = std::clamp(int(std::hypot(p3.x - p0.x, p3.y - p0.y) / 2) + 6, 6, 96);
            for (int i = 1; i <= n; ++i) {
                double t = double(i) / n, u = 1 - t;
                double a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
                poly.push_back(
                    {a * p0.x + b * p1.x + cc * p2.x + d * p3.x, a * p0.y + b * p1.y + cc * p2.y + d * p3.y});
            }
            pen = p3;
            break;
        }
        case Op::Close:
            // After closing, a new polygon starts at the same point, since further segments
            // continue from there. If none follow, it stays a single point, which has no edge and
            // so affects neither hit test.
            if (!polys.empty() && !polys.back().empty()) {
                polys.back().push_back(polys.back().front());
                pen = polys.back().front();
                polys.push_back({pen});
            }
            break;
        }
    }
    // A fill closes its open subpaths by itself, so its polygons need the last edge; a stroke has
    // no such edge and passes false. A polygon already closed gets its first point twice, an edge
    // of no length that the crossing test ignores.
    if (closeEach)
        for (auto& poly : polys)
            if (poly.size() > 2)
                poly.push_back(poly.front());
    return polys;
}

// Even-odd rule over every subpath together.
bool insideEvenOdd(const std::vector<std::vector<Point>>& polys, Point p)
{
    // Counts the edges crossed by a ray going right from p. In a square from 0 to 10, the point
    // (5, 5) crosses only the right side and is inside; a second square around the point adds
    // another crossing and makes a hole.
    bool inside = false;
    for (const auto& poly : polys) {
        for (size_t i = 1; i < poly.size(); ++i) {
            const Point& a = poly[i - 1];
            const Point& b = poly[i];
            // Comparing with > on one side and not the other counts a corner at the ray's height
            // once for the two edges of a side running through it. It also leaves out level edges,
            // for which the division below would be by zero.
            if ((a.y > p.y) != (b.y > p.y)) {
                double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (p.x < x)
                    inside = !inside;
            }
        }
    }
    return inside;
}

// Clamping t keeps the nearest point on the segment. For p = (5, 3) and the segment (0, 0) to (4,
// 0), t is 20 / 16, clamped to 1, so the distance is measured to the end (4, 0). A segment of no
// length is measured as its point.
double distanceToSegment(Point p, Point a, Point b)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The point is inside when it is not left of one side and right of another, so the vertices may
// run either way round. A zero counts for neither, which takes in points on the edges.
bool insideTriangle(const Drawing::Triangle& t, Point p)
{
    auto cross = [](Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    double d1 = cross(t.p[0], t.p[1], p), d2 = cross(t.p[1], t.p[2], p), d3 = cross(t.p[2], t.p[0], p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

void replay(cairo_t* cr, const std::vector<Drawing::Command>& path)
{
    cairo_new_path(cr);
    double px = 0, py = 0;
    bool started = false;
    for (const auto& c : path) {
        // Without a current point cairo treats a line as a move, and the first segment would be
        // lost. Paths recorded by add() already open with a move.
        if (!started && c.op != Op::Move) {
            cairo_move_to(cr, px, py);
        }
        started = true;
        switch (c.op) {
        case Op::Move:
            cairo_move_to(cr, c.v[0], c.v[1]);
            px = c.v[0], py = c.v[1];
            break;
        case Op::Line:
            cairo_line_to(cr, c.v[0], c.v[1]);
            px = c.v[0], py = c.v[1];
            break;
        case Op::Quad: {
            // Raise to a cubic: control points two thirds of the way to the quadratic's.
            double c1x = px + 2.0 / 3 * (c.v[0] - px), c1y = py + 2.0 / 3 * (c.v[1] - py);
            // Cairo has cubic curves only. With x going from 0 by way of 9 to 18, the two handles
            // land at 6 and 12. This needs the segment's start, which is why px and py are tracked
            // here.
            double c2x = c.v[2] + 2.0 / 3 * (c.v[0] - c.v[2]), c2y = c.v[3] + 2.0 / 3 * (c.v[1] - c.v[3]);
            cairo_curve_to(cr, c1x, c1y, c2x, c2y, c.v[2], c.v[3]);
            px = c.v[2], py = c.v[3];
            break;
        }
        case Op::Cubic:
            cairo_curve_to(cr, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]);
            px = c.v[4], py = c.v[5];
            break;
        case Op::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

// The gradient is laid out in a space of its own from -819.2 to 819.2, the span that gradientBox()
// scales by dividing by 1638.4. The caller owns the pattern returned and must destroy it.
cairo_pattern_t* gradientPattern(const Drawing::Fill& f, const RenderContext& ctx)
{
    cairo_pattern_t* p;
    if (f.gradient == GradientType::Linear)
        p = cairo_pattern_create_linear(-819.2, 0, 819.2, 0);
    else
        p = cairo_pattern_create_radial(819.2 * std::clamp(f.focal, -1.0, 1.0), 0, 0, 0, 0, 819.2);
    // The three lists come from the caller unchecked, so the shortest one decides and surplus
    // entries are ignored.
    size_t n = std::min({f.colors.size(), f.alphas.size(), f.ratios.size()});
    for (size_t i = 0; i < n; ++i) {
        // The transformed colour is read back as one packed value with alpha in the top byte.
        // Ratios run from 0 to 255 and cairo's offsets from 0 to 1, so 127.5 lands in the middle.
        uint32_t c = ctx.transformColor(f.colors[i], f.alphas[i]);
        cairo_pattern_add_color_stop_rgba(p, std::clamp(f.ratios[i], 0.0, 255.0) / 255.0, ((c >> 16) & 0xff) / 255.0,
                                          ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0, (c >> 24) / 255.0);
    }
    cairo_pattern_set_extend(p, f.spread == SpreadMode::Reflect  ? CAIRO_EXTEND_REFLECT
                                : f.spread == SpreadMode::Repeat ? CAIRO_EXTEND_REPEAT
                                                                 : CAIRO_EXTEND_PAD);
    // A cairo pattern matrix leads from user space to pattern space, the opposite way to the
    // fill's matrix, hence the inverse. A matrix that cannot be inverted is passed over and the
    // pattern keeps its identity matrix.
    if (auto inv = f.matrix.inverted()) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, inv->a, inv->b, inv->c, inv->d, inv->tx, inv->ty);
        cairo_pattern_set_matrix(p, &m);
    }
    return p;
}

// The caller destroys the pattern. Without repeat, the bitmap's border pixels extend outwards past
// its edges.
cairo_pattern_t* bitmapPattern(const Drawing::Fill& f)
{
    cairo_pattern_t* p = cairo_pattern_create_for_surface(f.bitmap->cairoSurface());
    cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(p, f.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    return p;
}

void setPatternMatrix(cairo_pattern_t* p, const Matrix& userToPattern)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, userToPattern.a, userToPattern.b, userToPattern.c, userToPattern.d, userToPattern.tx,
                      userToPattern.ty);
    cairo_pattern_set_matrix(p, &m);
}

// The affine map that takes a triangle's bitmap pixels onto its vertices.
std::optional<Matrix> uvMapping(const Drawing::Triangle& t, double w, double h)
{
    // The uv values are fractions of the bitmap's size, so they become pixel positions first.
    Point s[3], d[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = {t.uv[i].x * w, t.uv[i].y * h};
        d[i] = t.p[i];
    }
    // Both matrices start from the same unit triangle (0, 0), (1, 0), (0, 1): src takes it to the
    // pixel positions, dst to the vertices. Undoing src and then applying dst leads from pixels to
    // vertices. If the pixel positions lie on one line, src has no inverse and there is no
    // mapping.
    Matrix src{s[1].x - s[0].x, s[1].y - s[0].y, s[2].x - s[0].x, s[2].y - s[0].y, s[0].x, s[0].y};
    Matrix dst{d[1].x - d[0].x, d[1].y - d[0].y, d[2].x - d[0].x, d[2].y - d[0].y, d[0].x, d[0].y};
    auto inv = src.inverted();
    if (!inv)
        return std::nullopt;
    return dst * *inv;
}

} // namespace

// Runs after every recorded command, five times for one drawRect(), so it only drops the kept
// results and leaves the work to the next question. They are dropped before the callback, which
// may ask for the bounds at once.
void Drawing::changed()
{
    _bounds.reset();
    _opaqueRect.reset();
    _hitShapes.reset();
    if (_onChange)
        _onChange();
}

// Resets the fill, the line style and the pen as well as the shapes, so what is drawn next needs
// its styles set again.
void Drawing::clear()
{
    _groups.clear();
    _fill = Fill{};
    _line.reset();
    _pen = _subpathStart = {};
    _groupOpen = _strokeOpen = false;
    changed();
}

// Opens a group only when something is drawn, so a fill begun and never used leaves none behind.
// The group holds its own copy of the fill. The reference returned lasts until another group is
// appended, which may move them all.
Drawing::Group& Drawing::group()
{
    if (!_groupOpen) {
        Group g;
        g.fill = _fill;
        _groups.push_back(std::move(g));
        _groupOpen = true;
        _strokeOpen = false;
        // A filled path begins where the pen stands, even if the first command is itself a move;
        // rectOfPath() and innerRectOfConvexPath() skip such doubled moves.
        if (_fill.kind != Fill::Kind::None)
            _groups.back().path.push_back({Op::Move, {_pen.x, _pen.y}});
    }
    return _groups.back();
}

void Drawing::add(Command c)
{
    Group& g = group();
    if (g.fill.kind != Fill::Kind::None)
        g.path.push_back(c);
    // The same command goes into both the fill path and the current stroke, because a stroke may
    // begin or end midway through a fill and has its own style.
    if (_line) {
        if (!_strokeOpen) {
            g.strokes.push_back(Stroke{*_line, {}});
            // A stroke begins where the pen stands.
            if (c.op != Op::Move)
                g.strokes.back().path.push_back({Op::Move, {_pen.x, _pen.y}});
            _strokeOpen = true;
        }
        g.strokes.back().path.push_back(c);
    }
    // The pen moves only now: group() and the stroke's opening move need the place it had before
    // this command. A close sends it back to the start of the subpath.
    switch (c.op) {
    case Op::Move:
        _pen = _subpathStart = {c.v[0], c.v[1]};
        break;
    case Op::Line:
        _pen = {c.v[0], c.v[1]};
        break;
    case Op::Quad:
        _pen = {c.v[2], c.v[3]};
        break;
    case Op::Cubic:
        _pen = {c.v[4], c.v[5]};
        break;
    case Op::Close:
        _pen = _subpathStart;
        break;
    }
    changed();
}

void Drawing::beginFill(uint32_t rgb, double alpha)
{
    // Ends the previous group, so shapes already recorded keep their fill, and clears the fields
    // that another kind of fill may have set.
    endFill();
    _fill.kind = Fill::Kind::Solid;
    _fill.rgb = rgb & 0xFFFFFF;
    _fill.alpha = std::clamp(alpha, 0.0, 1.0);
}

void Drawing::beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                                std::vector<double> ratios, const Matrix& matrix, SpreadMode spread,
                                double focalPointRatio)
{
    endFill();
    _fill.kind = Fill::Kind::Gradient;
    _fill.gradient = type;
    _fill.colors = std::move(colors);
    _fill.alphas = std::move(alphas);
    _fill.ratios = std::move(ratios);
    _fill.matrix = matrix;
    _fill.spread = spread;
    _fill.focal = focalPointRatio;
}

void Drawing::beginBitmapFill(std::shared_ptr<PixelBuffer> bitmap, const Matrix& matrix, bool repeat, bool smooth)
{
    endFill();
    // By now endFill() has run, so without a bitmap the shapes that follow have no fill, only
    // lines.
    if (!bitmap)
        return;
    bitmap->markShown();
    _fill.kind = Fill::Kind::Bitmap;
    _fill.bitmap = std::move(bitmap);
    _fill.matrix = matrix;
    _fill.repeat = repeat;
    _fill.smooth = smooth;
}

// Closes the group as well as the fill: the next command opens a new one. The line style stays in
// force.
void Drawing::endFill()
{
    _fill = Fill{};
    _groupOpen = false;
    _strokeOpen = false;
}

void Drawing::lineStyle(double thickness, uint32_t rgb, double alpha)
{
    // Zero is a valid thickness, which draw() turns into a line one device pixel wide. A negative
    // or non-finite one removes the line instead.
    if (!std::isfinite(thickness) || thickness < 0) {
        noLine();
        return;
    }
    _line = Line{std::min(thickness, 255.0), rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)};
    // The next command starts a new stroke in the same group, so the line can change partway round
    // a shape while its fill stays one path.
    _strokeOpen = false;
}

void Drawing::noLine()
{
    _line.reset();
    _strokeOpen = false;
}

void Drawing::moveTo(double x, double y)
{
    add({Op::Move, {x, y}});
}

void Drawing::lineTo(double x, double y)
{
    add({Op::Line, {x, y}});
}

void Drawing::curveTo(double cx, double cy, double x, double y)
{
    add({Op::Quad, {cx, cy, x, y}});
}

void Drawing::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y)
{
    add({Op::Cubic, {c1x, c1y, c2x, c2y, x, y}});
}

void Drawing::drawRect(double x, double y, double w, double h)
{
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    add({Op::Close});
}

void Drawing::drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight)
{
    // A negative height stands for a corner as high as it is wide.
    if (ellipseHeight < 0)
        ellipseHeight = ellipseWidth;
    // The ellipse sizes are diameters, and a radius may take up at most half a side: 20 on a width
    // of 100 gives 10, while 40 on a width of 10 is held at 5.
    double rx = std::clamp(ellipseWidth / 2, 0.0, std::abs(w) / 2);
    double ry = std::clamp(ellipseHeight / 2, 0.0, std::abs(h) / 2);
    // Falling back to four lines also lets rectOfPath() recognise the shape as a rectangle.
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    // The sides between the corners are recorded as lines on the edges of the box, which
    // innerRectOfConvexPath() depends on to find the opaque area.
    double kx = rx * KAPPA, ky = ry * KAPPA, r = x + w, b = y + h;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    cubicTo(r - rx + kx, y, r, y + ry - ky, r, y + ry);
    lineTo(r, b - ry);
    cubicTo(r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(x + rx, b);
    cubicTo(x + rx - kx, b, x, b - ry + ky, x, b - ry);
    lineTo(x, y + ry);
    cubicTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    add({Op::Close});
}

// Four quarter curves, starting and ending at the same rightmost point. Having no straight side,
// an ellipse offers opaqueRect() no rectangle.
void Drawing::drawEllipse(double x, double y, double w, double h)
{
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    double kx = rx * KAPPA, ky = ry * KAPPA;
    moveTo(cx + rx, cy);
    cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    add({Op::Close});
}

void Drawing::drawCircle(double x, double y, double radius)
{
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Drawing::drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices,
                            const std::vector<double>& uvs)
{
    size_t vertexCount = vertices.size() / 2;
    // Without indices the vertices are taken in order, three to a triangle.
    std::vector<int> order = indices;
    if (order.empty())
        for (size_t i = 0; i < vertexCount; ++i)
            order.push_back(int(i));
    // The mapping holds for the whole call: if the uvs do not reach every vertex, no triangle is
    // mapped and a bitmap fill uses its own matrix.
    bool mapped = uvs.size() >= vertexCount * 2;
    Group& g = group();
    // One or two indices left over at the end are dropped: seven give two triangles.
    for (size_t i = 0; i + 2 < order.size(); i += 3) {
        Triangle t;
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            int v = order[i + k];
            if (v < 0 || size_t(v) >= vertexCount) {
                ok = false;
                break;
            }
            t.p[k] = {vertices[2 * v], vertices[2 * v + 1]};
            if (mapped)
                t.uv[k] = {uvs[2 * v], uvs[2 * v + 1]};
        }
        if (!ok)
            continue; // an index past the vertices is skipped, not read
        t.mapped = mapped;
        g.triangles.push_back(t);
        // Each triangle is outlined by a closed stroke of its own. Marking the stroke as not open
        // keeps a later lineTo() from continuing that outline; it starts afresh at the pen, which
        // triangles do not move.
        if (_line) {
            g.strokes.push_back(Stroke{*_line,
                                       {{Op::Move, {t.p[0].x, t.p[0].y}},
                                        {Op::Line, {t.p[1].x, t.p[1].y}},
                                        {Op::Line, {t.p[2].x, t.p[2].y}},
                                        {Op::Close}}});
            _strokeOpen = false;
        }
    }
    changed();
}

// Scales the gradient's span of 1638.4 to the box, turns it by radians about the centre and places
// it. For a width of 200 with no rotation and tx 0, the end at -819.2 lands on 0 and the one at
// 819.2 on 200.
Matrix Drawing::gradientBox(double width, double height, double rotation, double tx, double ty)
{
    double sx = width / 1638.4, sy = height / 1638.4;
    double c = std::cos(rotation), s = std::sin(rotation);
    return {c * sx, s * sx, -s * sy, c * sy, tx + width / 2, ty + height / 2};
}

Rect Drawing::bounds() const
{
    if (_bounds)
        return *_bounds;
    Extent all;
    for (const auto& g : _groups) {
        // A group without a fill has no path of its own; its lines are measured through its
        // strokes.
        if (g.fill.kind != Fill::Kind::None)
            all.add(pathExtent(g.path), 0);
        for (const auto& t : g.triangles)
            for (const auto& p : t.p)
                all.add(p.x, p.y);
        // Half the thickness is enough on every side, since draw() uses round caps and joins,
        // which reach no further than that. Pointed joins would need more.
        for (const auto& s : g.strokes)
            all.add(pathExtent(s.path), s.line.thickness / 2);
    }
    Rect r;
    if (!all.empty())
        r = {all.l, all.t, all.r - all.l, all.b - all.t};
    _bounds = r;
    return r;
}

bool Drawing::hitTest(Point p) const
{
    Rect b = bounds();
    // A cheap way out before any curve is flattened. The margin of 0.5 matches the smallest reach
    // given to strokes below, so a line of thickness 0 can still be hit just outside its bounds.
    if (p.x < b.x - 0.5 || p.y < b.y - 0.5 || p.x > b.right() + 0.5 || p.y > b.bottom() + 0.5)
        return false;
    // Flattening is done once and kept until changed(). Each group gets exactly one entry, even an
    // empty one, because the loop below pairs the two lists by index.
    if (!_hitShapes) {
        std::vector<HitShape> shapes;
        for (const auto& g : _groups) {
            HitShape h;
            if (g.fill.kind != Fill::Kind::None)
                h.fill = flatten(g.path, true);
            for (const auto& s : g.strokes)
                h.strokes.emplace_back(std::max(s.line.thickness / 2, 0.5), flatten(s.path, false));
            shapes.push_back(std::move(h));
        }
        _hitShapes = std::move(shapes);
    }
    for (size_t i = 0; i < _groups.size(); ++i) {
        const HitShape& h = (*_hitShapes)[i];
        if (!h.fill.empty() && insideEvenOdd(h.fill, p))
            return true;
        // Triangles drawn without a fill paint no area, so only their outlines can be hit.
        if (_groups[i].fill.kind != Fill::Kind::None)
            for (const auto& t : _groups[i].triangles)
                if (insideTriangle(t, p))
                    return true;
        for (const auto& [reach, lines] : h.strokes)
            for (const auto& poly : lines)
                for (size_t k = 1; k < poly.size(); ++k)
                    if (distanceToSegment(p, poly[k - 1], poly[k]) <= reach)
                        return true;
    }
    return false;
}

bool Drawing::usesBitmaps() const
{
    for (const auto& g : _groups)
        if (g.fill.kind == Fill::Kind::Bitmap)
            return true;
    return false;
}

uint64_t Drawing::bitmapVersionSum() const
{
    uint64_t sum = 0;
    // Adding 1 for each bitmap makes one of version 0 count as well.
    for (const auto& g : _groups)
        if (g.fill.kind == Fill::Kind::Bitmap && g.fill.bitmap)
            sum += g.fill.bitmap->version() + 1;
    return sum;
}

bool Drawing::bitmapsChanged() const
{
    // Compares with the sum that the last draw() stored. Without bitmap fills the answer is no,
    // even if an earlier drawing left a sum behind.
    return usesBitmaps() && bitmapVersionSum() != _drawnBitmapVersions;
}

namespace {

// The rectangle a fill path traces when it is one upright rectangle.
std::optional<Rect> rectOfPath(const std::vector<Drawing::Command>& path)
{
    // A fill starts with a move to the pen; only the last of the first moves counts.
    size_t i = 0;
    while (i + 1 < path.size() && path[i].op == Op::Move && path[i + 1].op == Op::Move)
        ++i;
    if (i >= path.size() || path[i].op != Op::Move)
        return std::nullopt;
    std::vector<Point> corners{{path[i].v[0], path[i].v[1]}};
    for (++i; i < path.size() && path[i].op == Op::Line; ++i)
        corners.push_back({path[i].v[0], path[i].v[1]});
    // The close is optional, since a fill closes itself; so is a fifth corner that repeats the
    // first.
    if (i < path.size() && path[i].op == Op::Close)
        ++i;
    // Whatever follows, a curve or another subpath, rules the rectangle out: under the even-odd
    // rule it could cut a hole.
    if (i != path.size())
        return std::nullopt;
    if (corners.size() == 5 && corners[4].x == corners[0].x && corners[4].y == corners[0].y)
        corners.pop_back();
    if (corners.size() != 4)
        return std::nullopt;
    // Sides that turn from across to down and back, each of some length.
    const bool acrossFirst = corners[0].y == corners[1].y;
    // For (0, 0), (10, 0), (10, 5), (0, 5) the sides go across, down, across, down. The
    // comparisons are exact, so a slightly tilted side or one of no length fails.
    for (size_t k = 0; k < 4; ++k) {
        const Point a = corners[k], b = corners[(k + 1) % 4];
        const bool across = a.y == b.y && a.x != b.x;
        const bool down = a.x == b.x && a.y != b.y;
        if (!(k % 2 == 0 ? (acrossFirst ? across : down) : (acrossFirst ? down : across)))
            return std::nullopt;
    }
    // Corners 0 and 2 are opposite each other whichever way the outline runs, so a rectangle drawn
    // with a negative width comes out with a positive one.
    const double x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
    const double y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
    // Infinite corners can pass the equality tests above, but would give a size that is not a
    // number or not finite.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The largest upright rectangle inside a rounded rectangle (or any convex
// outline whose straight sides lie on its bounding box): the band between its
// left and right sides, or between its top and bottom ones. Only an outline
// whose points, control points included, turn one way once round qualifies:
// each curve then bulges outwards from the chord between its ends, so the
// region holds the polygon of its ends, and that holds the band.
std::optional<Rect> innerRectOfConvexPath(const std::vector<Drawing::Command>& path)
{
    size_t i = 0;
    while (i + 1 < path.size() && path[i].op == Op::Move && path[i + 1].op == Op::Move)
        ++i;
    if (i >= path.size() || path[i].op != Op::Move)
        return std::nullopt;
    std::vector<Point> points{{path[i].v[0], path[i].v[1]}};
    // Sides drawn as lines, by the index of their first point.
    std::vector<std::pair<size_t, size_t>> lines;
    for (++i; i < path.size(); ++i) {
        const auto& c = path[i];
        if (c.op == Op::Close) {
            ++i;
            break;
        }
        if (c.op == Op::Move)
            return std::nullopt;
        // Control points join the outline too, as the test for turning one way needs them.
        const int count = c.op == Op::Line ? 1 : c.op == Op::Quad ? 2 : 3;
        if (c.op == Op::Line)
            lines.push_back({points.size() - 1, points.size()});
        for (int k = 0; k < count; ++k)
            points.push_back({c.v[2 * k], c.v[2 * k + 1]});
    }
    if (i != path.size() || points.size() < 4)
        return std::nullopt;
    // The closing side, when the outline does not end where it began.
    if (points.back().x != points.front().x || points.back().y != points.front().y) {
        // The index points.size() is the one the first point gets when it is appended next, so the
        // two statements must stay in this order.
        lines.push_back({points.size() - 1, points.size()});
        points.push_back(points.front());
    }
    for (const Point& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
    // One way round, once: every turn the same way, the turns adding up to a whole turn.
    std::vector<Point> ring;
    // Repeated points are left out, as a side of no length has no direction. The last point equals
    // the first by now, and the loop bound drops it.
    for (size_t k = 0; k + 1 < points.size(); ++k)
        if (ring.empty() || points[k].x != ring.back().x || points[k].y != ring.back().y)
            ring.push_back(points[k]);
    if (ring.size() < 3)
        return std::nullopt;
    int sign = 0;
    // Adds up the angles turned at the corners. A rectangle's four quarter turns make one whole
    // turn; a five-pointed star drawn in one stroke also turns one way throughout, but goes round
    // twice and is refused.
    double turned = 0;
    for (size_t k = 0; k < ring.size(); ++k) {
        const Point a = ring[k], b = ring[(k + 1) % ring.size()], c = ring[(k + 2) % ring.size()];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        if ((ux == 0 && uy == 0) || (vx == 0 && vy == 0))
            return std::nullopt;
        const double cross = ux * vy - uy * vx;
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0) {
            if (sign != 0 && s != sign)
                return std::nullopt;
            sign = s;
        } else if (ux * vx + uy * vy < 0) {
            return std::nullopt; // turns straight back
        }
        turned += std::atan2(cross, ux * vx + uy * vy);
    }
    if (sign == 0 || std::abs(std::abs(turned) - 2 * std::numbers::pi) > 1e-6)
        return std::nullopt;
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const Point& p : ring) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The straight sides on the box's edges: their spans along that edge.
    struct Span {
        // A side that was not found keeps this reversed span, so the comparison of lo and hi
        // further down fails and no band is offered.
        double lo = HUGE_VAL, hi = -HUGE_VAL;
    } onLeft, onRight, onTop, onBottom;
    // If an edge holds several lines, the last one replaces the others. The band may then be
    // smaller than possible, but it still lies inside the outline.
    for (const auto& [from, to] : lines) {
        const Point a = points[from], b = points[to];
        if (a.x == b.x && (a.x == left || a.x == right)) {
            Span& s = a.x == left ? onLeft : onRight;
            s = {std::min(a.y, b.y), std::max(a.y, b.y)};
        } else if (a.y == b.y && (a.y == top || a.y == bottom)) {
            Span& s = a.y == top ? onTop : onBottom;
            s = {std::min(a.x, b.x), std::max(a.x, b.x)};
        }
    }
    std::optional<Rect> best;
    auto offer = [&best](const Rect& r) {
        if (r.width > 0 && r.height > 0 && (!best || r.width * r.height > best->width * best->height))
            best = r;
    };
    // Take a 100 by 60 rectangle with corners of radius 10. The left and right sides both span 10
    // to 50, offering 100 by 40; the top and bottom span 10 to 90, offering 80 by 60. The second
    // is larger and wins.
    const double y0 = std::max(onLeft.lo, onRight.lo), y1 = std::min(onLeft.hi, onRight.hi);
    if (y0 < y1)
        offer({left, y0, right - left, y1 - y0});
    const double x0 = std::max(onTop.lo, onBottom.lo), x1 = std::min(onTop.hi, onBottom.hi);
    if (x0 < x1)
        offer({x0, top, x1 - x0, bottom - top});
    return best;
}

} // namespace

// An empty drawing counts as fills only.
bool Drawing::fillsOnly() const
{
    return std::all_of(_groups.begin(), _groups.end(), [](const Group& g) { return g.strokes.empty(); });
}

// The fill's alpha is not checked here, so the rectangle may be see-through; solidFill() is the
// one that asks for full alpha.
std::optional<Rect> Drawing::plainRect() const
{
    if (_groups.size() != 1)
        return std::nullopt;
    const Group& g = _groups.front();
    if (g.fill.kind != Fill::Kind::Solid || !g.triangles.empty() || !g.strokes.empty())
        return std::nullopt;
    return rectOfPath(g.path);
}

std::optional<Rect> Drawing::opaqueRect() const
{
    // Asked of every shape in a frame's search for what covers it.
    if (_opaqueRect)
        return *_opaqueRect;
    // What a group draws lands over the groups before it: the largest
    // opaque rectangle hides all that lies below the drawing there.
    std::optional<Rect> largest;
    for (const Group& g : _groups) {
        // Written as a negated comparison so that an alpha that is not a number is refused too.
        if (g.fill.kind != Fill::Kind::Solid || !(g.fill.alpha >= 1))
            continue;
        // The group's strokes and triangles need no check: painted on top of an opaque area, they
        // leave it opaque.
        auto r = rectOfPath(g.path);
        if (!r)
            r = innerRectOfConvexPath(g.path);
        if (r && (!largest || r->width * r->height > largest->width * largest->height))
            largest = r;
    }
    _opaqueRect = largest;
    return largest;
}

// Gives the colour together with a rectangle that it surely covers. For a rounded rectangle that
// is the inner band, so the shape itself reaches further.
std::optional<Drawing::SolidFill> Drawing::solidFill() const
{
    if (_groups.size() != 1)
        return std::nullopt;
    const Group& g = _groups.front();
    if (g.fill.kind != Fill::Kind::Solid || !(g.fill.alpha >= 1) || !g.triangles.empty() || !g.strokes.empty())
        return std::nullopt;
    const auto inside = opaqueRect();
    if (!inside)
        return std::nullopt;
    return SolidFill{g.fill.rgb, *inside};
}

void Drawing::draw(RenderContext& ctx) const
{
    cairo_t* cr = ctx.cairo();
    const double alpha = ctx.alpha();
    // Noted at each draw so that bitmapsChanged() can tell whether a bitmap has changed since.
    _drawnBitmapVersions = bitmapVersionSum();

    for (const auto& g : _groups) {
        const Fill& f = g.fill;
        // A path of a single command holds only the opening move and has no area.
        if (f.kind != Fill::Kind::None && (g.path.size() > 1 || !g.triangles.empty())) {
            cairo_pattern_t* pattern = nullptr;
            switch (f.kind) {
            case Fill::Kind::Solid:
                ctx.setSourceColor(f.rgb, f.alpha);
                break;
            case Fill::Kind::Gradient:
                pattern = gradientPattern(f, ctx);
                cairo_set_source(cr, pattern);
                break;
            case Fill::Kind::Bitmap:
                pattern = bitmapPattern(f);
                if (auto inv = f.matrix.inverted())
                    setPatternMatrix(pattern, *inv);
                cairo_set_source(cr, pattern);
                break;
            case Fill::Kind::None:
                break;
            }
            // Bitmaps carry their own colours; the alpha comes in through paint.
            bool bitmapAlpha = f.kind == Fill::Kind::Bitmap && alpha < 1;
            auto fillPath = [&] {
                if (bitmapAlpha) {
                    // Painting needs the shape as a clip, and cairo can only narrow a clip, so
                    // save and restore are what free the next shape from it. Both branches use up
                    // the current path.
                    cairo_save(cr);
                    cairo_clip(cr);
                    cairo_paint_with_alpha(cr, alpha);
                    cairo_restore(cr);
                } else {
                    cairo_fill(cr);
                }
            };
            if (g.path.size() > 1) {
                // The same rule as in insideEvenOdd(), so holes on screen are holes for the
                // pointer as well.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                replay(cr, g.path);
                fillPath();
            }
            // Triangles are filled one at a time, so overlapping ones cover each other instead of
            // cutting holes.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            for (const auto& t : g.triangles) {
                if (f.kind == Fill::Kind::Bitmap && t.mapped) {
                    auto map = uvMapping(t, f.bitmap->width(), f.bitmap->height());
                    auto inv = map ? map->inverted() : std::nullopt;
                    // A triangle collapsed to a line, on the bitmap or on screen, has no inverse
                    // and is skipped; cairo would put the pattern into an error state if given
                    // such a matrix.
                    if (!inv)
                        continue;
                    setPatternMatrix(pattern, *inv);
                    cairo_set_source(cr, pattern);
                }
                cairo_new_path(cr);
                cairo_move_to(cr, t.p[0].x, t.p[0].y);
                cairo_line_to(cr, t.p[1].x, t.p[1].y);
                cairo_line_to(cr, t.p[2].x, t.p[2].y);
                cairo_close_path(cr);
                fillPath();
            }
            // Cairo holds its own reference to the current source, so this gives up only the one
            // taken when the pattern was created.
            if (pattern)
                cairo_pattern_destroy(pattern);
        }
        for (const auto& s : g.strokes) {
            if (s.path.size() < 2)
                continue;
            double width = s.line.thickness;
            // Measures one device pixel in local units: at a scale of 2 the width becomes 0.5, so
            // the line stays equally thin at any zoom.
            if (width <= 0) {
                double ux = 1, uy = 0;
                cairo_device_to_user_distance(cr, &ux, &uy);
                width = std::hypot(ux, uy);
            }
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            ctx.setSourceColor(s.line.rgb, s.line.alpha);
            replay(cr, s.path);
            cairo_stroke(cr);
        }
    }
    // Cairo's save and restore do not cover the path, so none is left behind for whatever draws
    // next on this context.
    cairo_new_path(cr);
}

} // namespace qv::platform
