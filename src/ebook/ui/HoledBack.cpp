/*
 * Builds the dimming as one filled shape made of rectangles around the holes, with a bitmap of
 * each hole's clip laid over the gap. draw() throws everything away and builds it again, and it
 * runs on creation, on resize() and when hold() changes what must exist. While the layer is not
 * held, draw() only clears and marks it stale, so resizing stays cheap and the next hold(true)
 * draws with the latest size and place.
 */
#include "ebook/ui/HoledBack.h"

#include <algorithm>
#include <cmath>

#include "constants/Layout.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"

namespace qv::ebook {

HoledBack::HoledBack(int width, int height, uint32_t color, std::vector<std::shared_ptr<platform::DisplayItem>> holes,
                     bool held)
    : _color(color), _width(width > 0 ? width : Layout::DEFAULT_WIDTH),
      _height(height > 0 ? height : Layout::DEFAULT_HEIGHT), _held(held)
{
    for (auto& clip : holes)
        if (clip)
            _holes.push_back({clip, clip->x(), clip->y()});
    draw();
}

namespace {

struct Span {
    int from, to;
};

// The layer's area less the holes, as rectangles that do not overlap (the
// fill is even-odd: overlapping holes would dim again where they meet).
std::vector<platform::Rect> around(int width, int height, const std::vector<std::pair<Span, Span>>& holes)
{
    // Cuts the height into bands at the holes' edges. A hole at x 20 to 40 and y 30 to 50 in a 100
    // by 100 layer gives bands 0-30, 30-50 and 50-100; the middle one yields 0-20 and 40-100.
    std::vector<int> edges{0, height};
    for (const auto& [xs, ys] : holes) {
        edges.push_back(ys.from);
        edges.push_back(ys.to);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<platform::Rect> out;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i], bottom = edges[i + 1];
        std::vector<Span> cut;
        // No hole edge lies inside a band, so a hole spans it fully or not at all.
        for (const auto& [xs, ys] : holes)
            if (ys.from <= top && ys.to >= bottom)
                cut.push_back(xs);
        std::sort(cut.begin(), cut.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        int left = 0;
        for (const Span& c : cut) {
            if (c.from > left)
                out.push_back({double(left), double(top), double(c.from - left), double(bottom - top)});
            // The maximum keeps a hole nested in a wider one from moving the edge back.
            left = std::max(left, c.to);
        }
        if (left < width)
            out.push_back({double(left), double(top), double(width - left), double(bottom - top)});
    }
    return out;
}

} // namespace

void HoledBack::clear()
{
    for (auto& picture : _pictures)
        removeChild(picture.get());
    _pictures.clear();
    if (_fill)
        removeChild(_fill.get());
    _fill.reset();
}

void HoledBack::draw()
{
    clear();
    // The holes' pictures: none while nobody can see them.
    _stale = !_held;
    if (_stale)
        return;
    const int w = std::max(1, static_cast<int>(_width));
    const int h = std::max(1, static_cast<int>(_height));
    // Each hole on whole pixels of the layer, cut to it, with the picture of its clip.
    std::vector<std::pair<Span, Span>> spans;
    for (auto& hole : _holes) {
        // Hole places are in the parent's space, so the layer's own offset is taken off.
        hole.clip->moveTo(hole.x - x(), hole.y - y());
        const platform::Rect area{hole.clip->x(), hole.clip->y(), hole.clip->width(), hole.clip->height()};
        const Span xs{std::clamp(static_cast<int>(std::floor(area.x)), 0, w),
                      std::clamp(static_cast<int>(std::ceil(area.right())), 0, w)};
        const Span ys{std::clamp(static_cast<int>(std::floor(area.y)), 0, h),
                      std::clamp(static_cast<int>(std::ceil(area.bottom())), 0, h)};
        if (xs.to <= xs.from || ys.to <= ys.from)
            continue;
        // Noted before the picture is made, so a failed buffer still leaves the gap open.
        spans.push_back({xs, ys});
        auto pixels = platform::PixelBuffer::create(xs.to - xs.from, ys.to - ys.from, true, 0);
        if (!pixels)
            continue;
        // The shift keeps the fraction lost to rounding: a clip at 10.4 starts at pixel 10 and is
        // drawn 0.4 in.
        pixels->draw(*hole.clip, platform::Matrix{1, 0, 0, 1, area.x - xs.from, area.y - ys.from});
        auto picture = std::make_shared<platform::Bitmap>(pixels);
        picture->moveTo(xs.from, ys.from);
        _pictures.push_back(picture);
    }
    _fill = std::make_shared<platform::Shape>();
    // The top byte is the alpha: 0x80 gives 128 / 255, about half.
    _fill->drawing().beginFill(_color & 0xFFFFFFu, static_cast<double>(_color >> 24) / 255.0);
    for (const platform::Rect& r : around(w, h, spans))
        _fill->drawing().drawRect(r.x, r.y, r.width, r.height);
    _fill->drawing().endFill();
    addChild(_fill);
    for (auto& picture : _pictures)
        addChild(picture);
}

void HoledBack::resize(double x, double y, double stageWidth, double stageHeight, double scale)
{
    // The callers always pass the parent's scale; a scale of 0 keeps the layer as it is.
    if (!(scale > 0))
        return;
    _width = stageWidth / scale;
    _height = stageHeight / scale;
    // Undoes the parent's transform: at (100, 50) and scale 2 the layer goes to (-50, -25), the
    // stage's corner.
    moveTo(-x / scale, -y / scale);
    draw();
}

void HoledBack::hold(bool on)
{
    if (on == _held)
        return;
    _held = on;
    if (_disposed)
        return;
    // Letting go always clears; holding draws only if the pictures were dropped.
    if (!on || _stale)
        draw();
}

void HoledBack::dispose()
{
    if (_disposed)
        return;
    clear();
    _holes.clear();
    UIAbstract::dispose();
}

} // namespace qv::ebook
