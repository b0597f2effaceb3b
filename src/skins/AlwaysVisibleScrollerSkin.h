#pragma once

#include <memory>

#include "platform/display/Drawing.h"
#include "skins/Skin.h"

namespace qv {

class AlwaysVisibleHScrollBar;
class AlwaysVisibleVScrollBar;

// The look of a scroller whose two bars never fade, hide or shrink; the bars
// serve an area of the skin's size given at construction. While
// the platform captures it for a focus highlight the skin is one solid
// rectangle, so the highlight outlines the whole scroller, not the bars;
// outside the capture it draws nothing of its own.
class AlwaysVisibleScrollerSkin : public Skin {
public:
    AlwaysVisibleScrollerSkin(double width, double height);
    ~AlwaysVisibleScrollerSkin() override;

    AlwaysVisibleVScrollBar& verticalScrollBar() const { return *_vertical; }
    AlwaysVisibleHScrollBar& horizontalScrollBar() const { return *_horizontal; }
    double skinWidth() const { return _width; }
    double skinHeight() const { return _height; }
    void setSkinSize(double width, double height);
    const platform::Drawing& graphics() const { return _graphics; }

    bool beginHighlightBitmapCapture() override;
    bool endHighlightBitmapCapture() override;

    void drawContent(platform::RenderContext& ctx) const override;
    platform::Rect contentBounds() const override;

private:
    std::shared_ptr<AlwaysVisibleVScrollBar> _vertical;
    std::shared_ptr<AlwaysVisibleHScrollBar> _horizontal;
    double _width;
    double _height;
    platform::Drawing _graphics;
};

} // namespace qv
