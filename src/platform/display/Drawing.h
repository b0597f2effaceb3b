#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Geometry.h"

namespace qv::platform {

class PixelBuffer;
class RenderContext;

enum class GradientType { Linear, Radial };
enum class SpreadMode { Pad, Reflect, Repeat };

// Recorded vector drawing: fills (solid, gradient, bitmap), lines and paths,
// replayed by the renderer. A fill covers the paths drawn until the next
// fill or endFill, by the even-odd rule; a line style strokes the segments
// drawn while it holds. The pen starts at (0, 0).
class Drawing {
public:
    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    void clear();

    void beginFill(uint32_t rgb, double alpha = 1);
    // colors 0xRRGGBB, alphas 0..1, ratios 0..255; the matrix maps the
    // gradient square (-819.2 .. 819.2 on both axes) into local space, see gradientBox.
    void beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const Matrix& matrix = {}, SpreadMode spread = SpreadMode::Pad,
                           double focalPointRatio = 0);
    // The matrix maps bitmap pixels into local space.
    void beginBitmapFill(std::shared_ptr<PixelBuffer> bitmap, const Matrix& matrix = {}, bool repeat = true,
                         bool smooth = false);
    void endFill();

    // A thickness of 0 is a hairline of one device pixel.
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1);
    void noLine();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y); // quadratic
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);

    void drawRect(double x, double y, double w, double h);
    // ellipseHeight < 0 takes ellipseWidth.
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);
    // vertices: x,y pairs; indices: three per triangle (empty: vertices in
    // threes); uvs: u,v pairs in 0..1 of the bitmap fill, one per vertex.
    void drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices = {},
                       const std::vector<double>& uvs = {});

    // The gradient matrix for a box of the given size, rotated by radians.
    static Matrix gradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

    bool isEmpty() const { return _groups.empty(); }
    // The rectangle it fills when all it draws is one solid upright rectangle.
    std::optional<Rect> plainRect() const;
    // The largest upright rectangle one of its fills covers opaquely: nothing
    // below the drawing shows there (what it draws after lands on top).
    std::optional<Rect> opaqueRect() const;
    // When all it draws is one opaque solid fill: its colour (0xRRGGBB) and
    // the largest upright rectangle that fill covers.
    struct SolidFill {
        uint32_t rgb = 0;
        Rect inside;
    };
    std::optional<SolidFill> solidFill() const;
    Rect bounds() const;
    // Filled area, triangles and stroked lines.
    bool hitTest(Point p) const;
    void draw(RenderContext& ctx) const;
    bool usesBitmaps() const;
    // Whether it draws fills alone, no lines.
    bool fillsOnly() const;
    // Whether a bitmap it fills with changed since the last draw.
    bool bitmapsChanged() const;

    // Called after every change (the owning item invalidates itself).
    void setChangeHandler(std::function<void()> fn) { _onChange = std::move(fn); }

    struct Fill {
        enum class Kind { None, Solid, Gradient, Bitmap } kind = Kind::None;
        uint32_t rgb = 0;
        double alpha = 1;
        GradientType gradient = GradientType::Linear;
        std::vector<uint32_t> colors;
        std::vector<double> alphas;
        std::vector<double> ratios;
        Matrix matrix;
        SpreadMode spread = SpreadMode::Pad;
        double focal = 0;
        std::shared_ptr<PixelBuffer> bitmap;
        bool repeat = true;
        bool smooth = false;
    };
    struct Line {
        double thickness = 0;
        uint32_t rgb = 0;
        double alpha = 1;
    };
    struct Command {
        enum class Op { Move, Line, Quad, Cubic, Close } op;
        double v[6] = {};
    };
    struct Stroke {
        Line line;
        std::vector<Command> path;
    };
    struct Triangle {
        Point p[3];
        Point uv[3];
        bool mapped = false;
    };
    struct Group {
        Fill fill;
        std::vector<Command> path;
        std::vector<Triangle> triangles;
        std::vector<Stroke> strokes;
    };

private:
    Group& group();
    void add(Command c);
    void changed();
    uint64_t bitmapVersionSum() const;

    std::vector<Group> _groups;
    Fill _fill;
    std::optional<Line> _line;
    Point _pen;
    Point _subpathStart;
    bool _groupOpen = false;
    bool _strokeOpen = false;
    mutable std::optional<Rect> _bounds;
    mutable std::optional<std::optional<Rect>> _opaqueRect;
    struct HitShape {
        std::vector<std::vector<Point>> fill;
        std::vector<std::pair<double, std::vector<std::vector<Point>>>> strokes; // reach, lines
    };
    mutable std::optional<std::vector<HitShape>> _hitShapes; // flattened paths, built on the first hit test
    mutable uint64_t _drawnBitmapVersions = 0;
    std::function<void()> _onChange;
};

} // namespace qv::platform
