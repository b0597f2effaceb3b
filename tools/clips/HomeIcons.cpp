/*
 * Draws the tile pictures and the envelope as vector commands on a movie shape. tileIcon lays down
 * the coloured plate and hands the same Pen to one picture function, which draws in the tile's
 * coordinates, back to front. Line and fill settings carry over from one call to the next, so each
 * picture sets its own line before drawing, and later parts cover earlier ones. The small geometry
 * helpers turn arcs, curves and thick bars into point lists for the Pen's polygons and polylines.
 */
#include "HomeIcons.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace qv::clips::homeicons {
namespace {

using platform::MovieShape;
using platform::MovieShapeCommand;

constexpr uint32_t INK = 0x2B2B2B;
constexpr uint32_t PAPER = 0xFFFFFF;
constexpr uint32_t RULE = 0xA9B7CC;
constexpr uint32_t GOLD = 0xFFC928;
constexpr uint32_t GREEN = 0x3E9A2E;
constexpr uint32_t RED = 0xD92A45;
constexpr uint32_t BLUE = 0x375982;

struct Point {
    double x, y;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(double k) const { return {x * k, y * k}; }
};

// A shape's commands, written as one draws: each filled part begins its own
// fill, so parts that overlap do not cut holes in each other.
class Pen {
public:
    explicit Pen(MovieShape& shape) : _s(shape) {}
    Pen& fill(uint32_t rgb)
    {
        _s.fill(rgb);
        return *this;
    }
    // Strokes only, from here to the next fill.
    Pen& noFill()
    {
        _s.endFill();
        return *this;
    }
    // Leaving out the colour goes back to INK; it does not keep the previous colour.
    Pen& line(double thickness, uint32_t rgb = INK)
    {
        _s.lineStyle(thickness, rgb);
        return *this;
    }
    Pen& noLine()
    {
        MovieShapeCommand c;
        c.op = MovieShapeCommand::Op::NoLine;
        _s.add(c);
        return *this;
    }
    Pen& rect(double x, double y, double w, double h)
    {
        _s.rect(x, y, w, h);
        return *this;
    }
    Pen& round(double x, double y, double w, double h, double radius)
    {
        roundRect(_s, x, y, w, h, radius);
        return *this;
    }
    Pen& circle(double x, double y, double r)
    {
        _s.circle(x, y, r);
        return *this;
    }
    Pen& polygon(const std::vector<Point>& points) { return path(points, true); }
    Pen& polyline(const std::vector<Point>& points) { return path(points, false); }

private:
    // Flattens the points into x, y pairs in order, so {1, 2}, {3, 4} becomes 1, 2, 3, 4.
    Pen& path(const std::vector<Point>& points, bool closed)
    {
        std::vector<double> xy;
        for (auto p : points) {
            xy.push_back(p.x);
            xy.push_back(p.y);
        }
        _s.add(pathCommand(std::move(xy), closed));
        return *this;
    }
    // Held by reference, so the shape must outlive the Pen.
    MovieShape& _s;
};

constexpr double PI = std::numbers::pi;

// Angles are in radians and y grows downwards, so -PI / 2 points up and growing angles turn
// clockwise on screen.
Point polar(Point centre, double r, double angle)
{
    return {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
}

// Returns steps + 1 points with both ends included; steps must be above zero because it is the
// divisor.
std::vector<Point> arc(Point centre, double r, double from, double to, int steps = 12)
{
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(polar(centre, r, from + (to - from) * i / steps));
    return points;
}

// A quadratic curve from a over c to b, as points (b last, a left out).
void curve(std::vector<Point>& points, Point a, Point c, Point b, int steps = 8)
{
    // Starts at 1 because the caller has already added a. At t = 0.5 the weights are 0.25, 0.5 and
    // 0.25, so the curve is pulled towards c without reaching it.
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        points.push_back(a * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + b * (t * t));
    }
}

// A bar of half-width h along the segment from a to b.
std::vector<Point> bar(Point a, Point b, double h)
{
    // The points must differ, since the length is a divisor. From {0, 0} to {10, 0} with h = 2, n
    // is {0, 2} and the corners run {0, 2}, {10, 2}, {10, -2}, {0, -2}, in order round the
    // outline.
    const Point d = b - a;
    const double len = std::hypot(d.x, d.y);
    const Point n{-d.y / len * h, d.x / len * h};
    return {a + n, b + n, b - n, a - n};
}

void lesson(Pen& p)
{
    p.line(2).fill(PAPER).round(18, 10, 42, 58, 3);
    p.noLine().fill(RULE);
    for (int i = 0; i < 5; ++i)
        p.rect(24, 20 + 9 * i, 30, 2);
    // The pencil lies across the sheet, its point on the last line.
    const Point tip{40, 64};
    // Unit vector up and to the right, so at(s) lies s points from the tip along the pencil; n is
    // perpendicular to it. Neighbouring parts share a distance, such as 10 or 34, which keeps them
    // joined.
    const Point u{std::sqrt(0.5), -std::sqrt(0.5)};
    const double h = 5.5;
    auto at = [&](double s) { return tip + u * s; };
    const Point n{std::sqrt(0.5) * h, std::sqrt(0.5) * h};
    p.line(1.5).fill(0xF2D3A2).polygon({tip, at(10) + n, at(10) - n});
    p.fill(GOLD).polygon(bar(at(10), at(34), h));
    p.fill(0xB0B0B0).polygon(bar(at(34), at(38), h));
    p.fill(0xF49AB0).polygon(bar(at(38), at(45), h));
    // At 4 of the wood's 10 points its half-width is 0.4 of n, so the lead's sides follow the
    // wood's edges.
    p.noLine().fill(INK).polygon({tip, at(4) + n * 0.4, at(4) - n * 0.4});
}

// An open book on its cover, lowered by dy.
void book(Pen& p, double dy)
{
    auto at = [dy](double x, double y) { return Point{x, y + dy}; };
    p.line(2).fill(0x7A4A21).polygon({at(11, 22), at(45, 28), at(79, 22), at(79, 64), at(45, 70), at(11, 64)});
    // Side -1 leaves x as it is and side 1 mirrors it about the spine at 45, so 16 becomes 74.
    for (int side : {-1, 1}) {
        auto m = [&](double x, double y) { return at(45 + side * (45 - x), y); };
        // The outline runs along the top edge to the spine, down it and back along the bottom;
        // closing the polygon adds the outer side.
        std::vector<Point> page{m(16, 19)};
        curve(page, m(16, 19), m(32, 12), m(45, 24));
        page.push_back(m(45, 64));
        curve(page, m(45, 64), m(32, 54), m(16, 60));
        p.line(1.5).fill(PAPER).polygon(page);
        p.noFill().line(1.5, RULE);
        for (int i = 0; i < 4; ++i)
            p.polyline({m(21, 27 + 8 * i), m(41, 31 + 8 * i)});
    }
}

void gradebook(Pen& p)
{
    p.line(2).fill(PAPER).round(20, 8, 48, 62, 4);
    p.noLine().fill(BLUE).rect(22, 10, 44, 9);
    for (int i = 0; i < 3; ++i) {
        const double y = 27 + 10 * i;
        p.noLine().fill(RULE).rect(40, y + 1, 22, 3);
        p.noFill().line(3, GREEN).polyline({{27, y + 2}, {30.5, y + 5.5}, {36, y - 1.5}});
    }
    // The grade, an A ringed in red.
    p.line(2.5, RED).fill(PAPER).circle(57, 60, 10);
    p.noFill().polyline({{52.5, 65.5}, {57, 54}, {61.5, 65.5}});
    p.polyline({{54.2, 61.5}, {59.8, 61.5}});
}

void wallpaper(Pen& p)
{
    p.noFill().line(2).polyline({{28, 17}, {45, 6}, {62, 17}});
    p.line(2).fill(0x9A6A3A).rect(13, 16, 64, 52);
    // The picture sits 7 points inside the frame on each side, and the hills end at 61, its lower
    // edge.
    p.noLine().fill(0xCDEBFF).rect(20, 23, 50, 38);
    p.fill(GOLD).circle(59, 33, 6);
    p.fill(0x4E9A3A).polygon({{20, 61}, {34, 38}, {45, 52}, {54, 43}, {70, 61}});
    p.fill(0x2F7A34).polygon({{20, 61}, {27, 51}, {37, 61}});
}

void sticker(Pen& p)
{
    const Point centre{45, 40};
    p.line(2).fill(PAPER).circle(centre.x, centre.y, 28);
    std::vector<Point> star;
    // Outer and inner points alternate every 36 degrees, starting from the top.
    for (int i = 0; i < 10; ++i)
        star.push_back(polar({45, 42}, i % 2 ? 9.5 : 22, -PI / 2 + i * PI / 5));
    p.line(2, 0xB07A00).fill(GOLD).polygon(star);
    // The corner that peels off.
    p.line(1.5).fill(0xD8D8D8).polygon({polar(centre, 28, PI / 9), {59, 53}, polar(centre, 28, 7 * PI / 18)});
}

void hintSound(Pen& p)
{
    p.line(2).fill(PAPER).rect(15, 31, 11, 18);
    // Shares the edge from y 31 to 49 with the box, so the two parts join.
    p.polygon({{26, 31}, {41, 19}, {41, 61}, {26, 49}});
    p.noFill().line(4, PAPER);
    for (double r : {10.0, 18.0, 26.0})
        p.polyline(arc({41, 40}, r, -PI / 4, PI / 4));
}

void settings(Pen& p, uint32_t plate)
{
    const Point centre{45, 40};
    std::vector<Point> gear;
    const int teeth = 8;
    for (int k = 0; k < teeth; ++k) {
        // Teeth stand 45 degrees apart, about 0.785 radians. Each root spans 0.54, so the angles
        // keep rising round the gear and the outline does not cross itself; widening the roots
        // past that spacing would break this.
        const double a = k * 2 * PI / teeth;
        gear.push_back(polar(centre, 20, a - 0.27));
        gear.push_back(polar(centre, 28, a - 0.17));
        gear.push_back(polar(centre, 28, a + 0.17));
        gear.push_back(polar(centre, 20, a + 0.27));
    }
    p.line(2).fill(PAPER).polygon(gear);
    // The hub is painted in the plate's colour to look like a hole, so plate must match the tile
    // behind it.
    p.fill(plate).circle(centre.x, centre.y, 8);
}

void students(Pen& p)
{
    // The student behind comes first, since the bodies overlap between x 44 and 50.
    p.line(2).fill(BLUE).round(44, 40, 28, 30, 13);
    p.fill(0xF6D2B0).circle(58, 29, 9);
    p.fill(0xE0441A).round(16, 44, 34, 30, 15);
    p.fill(0xF6D2B0).circle(33, 31, 11);
}

void answerKey(Pen& p)
{
    book(p, -6);
    const double y = 60;
    p.line(2).fill(GOLD).polygon({{33, y - 3}, {72, y - 3}, {72, y + 3}, {33, y + 3}});
    p.polygon({{62, y + 3}, {66, y + 3}, {66, y + 10}, {62, y + 10}});
    p.polygon({{54, y + 3}, {58, y + 3}, {58, y + 8}, {54, y + 8}});
    // The bow follows the shaft, covering its left end from x 33 to 36.
    p.circle(26, y, 10);
    p.noLine().fill(INK).circle(23, y, 3);
}

void password(Pen& p)
{
    std::vector<Point> shackle{{32, 44}};
    // From PI to 2 * PI the arc passes over the top, from x 32 to 58. The legs reach y 44, below
    // the body's top at 38, so the body drawn later hides their ends.
    for (auto q : arc({45, 29}, 13, PI, 2 * PI))
        shackle.push_back(q);
    shackle.push_back({58, 44});
    // The same path is stroked twice: 9 points of ink under 5 of grey leave a 2 point outline on
    // each side.
    p.noFill().line(9).polyline(shackle);
    p.line(5, 0xD8D8D8).polyline(shackle);
    p.line(2).fill(GOLD).round(22, 38, 46, 34, 6);
    p.noLine().fill(INK).circle(45, 51, 4.5);
    p.polygon({{42.5, 53}, {47.5, 53}, {49, 64}, {41, 64}});
}

} // namespace

// The plate goes first, beneath the picture. A picture value without a case would leave the bare
// plate.
MovieShape& tileIcon(platform::MovieWriter& w, const std::string& symbol, Picture picture, uint32_t plate)
{
    auto& shape = w.shape(symbol);
    Pen p(shape);
    p.line(3, PAPER).fill(plate).round(0, 0, WIDTH, HEIGHT, 14);
    switch (picture) {
    case Picture::Lesson: lesson(p); break;
    case Picture::Textbook: book(p, 0); break;
    case Picture::Gradebook: gradebook(p); break;
    case Picture::Wallpaper: wallpaper(p); break;
    case Picture::Sticker: sticker(p); break;
    case Picture::HintSound: hintSound(p); break;
    case Picture::Settings: settings(p, plate); break;
    case Picture::Students: students(p); break;
    case Picture::AnswerKey: answerKey(p); break;
    case Picture::Password: password(p); break;
    }
    shape.endFill();
    return shape;
}

MovieShape& envelope(platform::MovieWriter& w, const std::string& symbol)
{
    auto& shape = w.shape(symbol);
    Pen p(shape);
    p.line(1.5).fill(PAPER).rect(0, 0, ENVELOPE_W, ENVELOPE_H);
    p.noFill().polyline({{0, 0}, {ENVELOPE_W / 2, ENVELOPE_H * 0.6}, {ENVELOPE_W, 0}});
    // At 0.38 of the width the flap's edge is at 0.6 * 0.76, about 0.456 of the height, so ending
    // at 0.45 makes the lower folds meet it.
    p.polyline({{0, ENVELOPE_H}, {ENVELOPE_W * 0.38, ENVELOPE_H * 0.45}});
    p.polyline({{ENVELOPE_W, ENVELOPE_H}, {ENVELOPE_W * 0.62, ENVELOPE_H * 0.45}});
    return shape;
}

} // namespace qv::clips::homeicons
