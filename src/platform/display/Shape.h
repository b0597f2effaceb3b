#pragma once

#include "platform/display/DisplayItem.h"
#include "platform/display/Drawing.h"

namespace qv::platform {

// An item that shows a vector drawing. It takes hits on its drawn area (also
// at alpha 0) but is no pointer target itself: its container is.
class Shape : public DisplayItem {
public:
    Shape();
    Drawing& drawing() { return _drawing; }
    const Drawing& drawing() const { return _drawing; }

    void drawContent(RenderContext& ctx) const override;
    Rect contentBounds() const override { return _drawing.bounds(); }
    bool hitContent(Point local) const override { return _drawing.hitTest(local); }
    bool drawsColorTransform() const override { return !_drawing.usesBitmaps(); }
    bool isInteractive() const override { return false; }
    bool contentStale() const override { return _drawing.bitmapsChanged(); }

private:
    Drawing _drawing;
};

} // namespace qv::platform
