/*
 * Holds one vertical and one horizontal bar as children and adds a solid rectangle of its own
 * during a highlight capture. The begin and end calls fill and clear one drawing, which both
 * painting and bounds read, so they belong in pairs.
 */
#include "skins/AlwaysVisibleScrollerSkin.h"

#include "skins/AlwaysVisibleHScrollBar.h"
#include "skins/AlwaysVisibleVScrollBar.h"

namespace qv {

AlwaysVisibleScrollerSkin::AlwaysVisibleScrollerSkin(double width, double height)
    : Skin({"normal", "disabled"}, "normal"), _vertical(std::make_shared<AlwaysVisibleVScrollBar>(width, height)),
      _horizontal(std::make_shared<AlwaysVisibleHScrollBar>(width, height)), _width(width), _height(height)
{
    _vertical->setName("verticalScrollBar");
    _horizontal->setName("horizontalScrollBar");
    addChild(_vertical);
    addChild(_horizontal);
    // Filling or clearing the drawing thereby asks for a redraw of the skin.
    _graphics.setChangeHandler([this] { invalidate(); });
}

AlwaysVisibleScrollerSkin::~AlwaysVisibleScrollerSkin() = default;

// Records the size for the next capture rectangle; the bars are not resized here.
void AlwaysVisibleScrollerSkin::setSkinSize(double width, double height)
{
    if (_width == width && _height == height)
        return;
    _width = width;
    _height = height;
    invalidate();
}

bool AlwaysVisibleScrollerSkin::beginHighlightBitmapCapture()
{
    // The result is the base class's own; the rectangle does not influence it.
    const bool changed = Skin::beginHighlightBitmapCapture();
    _graphics.beginFill(0x000000, 1);
    _graphics.drawRect(0, 0, _width, _height);
    _graphics.endFill();
    return changed;
}

bool AlwaysVisibleScrollerSkin::endHighlightBitmapCapture()
{
    const bool changed = Skin::endHighlightBitmapCapture();
    _graphics.clear();
    return changed;
}

void AlwaysVisibleScrollerSkin::drawContent(platform::RenderContext& ctx) const
{
    _graphics.draw(ctx);
}

platform::Rect AlwaysVisibleScrollerSkin::contentBounds() const
{
    // Outside a capture the drawing is empty, so the skin reports an empty rectangle here instead
    // of the measured size its base class would give.
    return _graphics.isEmpty() ? platform::Rect{} : _graphics.bounds();
}

} // namespace qv
