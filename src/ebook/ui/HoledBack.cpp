#include "ebook/ui/HoledBack.h"

#include <algorithm>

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

void HoledBack::draw()
{
    if (_bitmap)
        removeChild(_bitmap.get());
    if (_fill)
        removeChild(_fill.get());
    _bitmap.reset();
    _fill.reset();
    // A stage-sized picture is megabytes: none while nobody can see it.
    _stale = !_held;
    if (_stale)
        return;
    const int w = std::max(1, static_cast<int>(_width));
    const int h = std::max(1, static_cast<int>(_height));
    // Without holes the layer is one even colour: a filled rectangle looks the
    // same as a stage-sized bitmap of that colour and holds no pixels.
    if (_holes.empty()) {
        _fill = std::make_shared<platform::Shape>();
        _fill->drawing().beginFill(_color & 0xFFFFFFu, static_cast<double>(_color >> 24) / 255.0);
        _fill->drawing().drawRect(0, 0, w, h);
        _fill->drawing().endFill();
        addChild(_fill);
        return;
    }
    auto pixels = platform::PixelBuffer::create(w, h, true, _color);
    for (auto& hole : _holes) {
        hole.clip->moveTo(hole.x - x(), hole.y - y());
        const platform::Rect area{hole.clip->x(), hole.clip->y(), hole.clip->width(), hole.clip->height()};
        pixels->fillRect(area, 0);
        pixels->draw(*hole.clip, platform::Matrix{1, 0, 0, 1, area.x, area.y});
    }
    _bitmap = std::make_shared<platform::Bitmap>(pixels);
    addChild(_bitmap);
}

void HoledBack::resize(double x, double y, double stageWidth, double stageHeight, double scale)
{
    // The callers always pass the parent's scale; a scale of 0 keeps the layer as it is.
    if (!(scale > 0))
        return;
    _width = stageWidth / scale;
    _height = stageHeight / scale;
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
    if (!on || _stale)
        draw();
}

void HoledBack::dispose()
{
    if (_disposed)
        return;
    if (_bitmap)
        removeChild(_bitmap.get());
    if (_fill)
        removeChild(_fill.get());
    _bitmap.reset();
    _fill.reset();
    _holes.clear();
    UIAbstract::dispose();
}

} // namespace qv::ebook
