#include "ebook/utils/MovieSmoother.h"

#include <cmath>

#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Shape.h"

namespace qv::ebook {

void MovieSmoother::init(std::shared_ptr<platform::Clip> clip)
{
    dispose();
    if (!clip)
        return;
    _source = std::move(clip);
    _source->setVisible(false);
    _listeners.listen(*_source, platform::DisplayEvents::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() != _source.get())
            return;
        auto keep = _source; // the clip may have no other owner while it sends
        dispose();
    });
    _listeners.listen(*_source, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { refresh(); });
}

void MovieSmoother::refresh()
{
    if (!_source)
        return;
    auto* container = _source->parent();
    if (showingAlready(container)) {
        _table.find(_source->currentFrame())->second->setVisible(_visible);
        return;
    }
    for (auto& [frame, shape] : _table)
        if (shape->parent())
            shape->parent()->removeChild(shape.get());
    const auto bounds = container ? _source->bounds(container) : _source->bounds(_source.get());
    const int frame = _source->currentFrame();
    auto it = _table.find(frame);
    if (it == _table.end()) {
        const int w = static_cast<int>(std::ceil(bounds.width));
        const int h = static_cast<int>(std::ceil(bounds.height));
        if (w <= 0 || h <= 0)
            return;
        auto bitmap = platform::PixelBuffer::create(w, h, true, 0);
        if (!bitmap)
            return;
        // The source drawn from its own origin at its own scale, then the rest is the bounds' offset.
        const auto own = _source->bounds(_source.get());
        platform::Matrix m{_source->scaleX(), 0, 0, _source->scaleY(), -own.x * _source->scaleX(),
                           -own.y * _source->scaleY()};
        platform::Renderer::drawSnapshot(*_source, *bitmap, m, platform::ColorTransform{});
        auto shape = std::make_shared<platform::Shape>();
        shape->drawing().beginBitmapFill(bitmap, {}, false, true);
        shape->drawing().drawRect(0, 0, w, h);
        shape->drawing().endFill();
        shape->moveTo(bounds.x, bounds.y);
        it = _table.emplace(frame, shape).first;
    }
    it->second->setVisible(_visible);
    if (container)
        container->addChild(it->second);
}

// The frame's snapshot alone on top of the container: taking it off and
// putting it back would change the tree every frame, which sends the stage
// round all its items again and redraws the snapshot's area.
bool MovieSmoother::showingAlready(const platform::Container* container) const
{
    if (!container || container->numChildren() == 0)
        return false;
    auto it = _table.find(_source->currentFrame());
    if (it == _table.end() || container->childAt(container->numChildren() - 1) != it->second)
        return false;
    for (const auto& [frame, shape] : _table)
        if (shape != it->second && shape->parent())
            return false;
    return true;
}

void MovieSmoother::dispose(bool full)
{
    if (!_source)
        return;
    for (auto& [frame, shape] : _table)
        if (shape->parent())
            shape->parent()->removeChild(shape.get());
    if (!full)
        return;
    _listeners.clear();
    for (auto& [frame, shape] : _table)
        shape->drawing().clear();
    _table.clear();
    _source.reset();
}

} // namespace qv::ebook
