#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/DisplayItem.h"

namespace qv::platform {

class PixelBuffer;

// An item that shows a pixel buffer at 1 point per pixel from (0, 0). Several
// items may show one buffer; a change of its pixels redraws them. Like a
// shape it passes pointer hits to its container.
class Bitmap : public DisplayItem {
public:
    explicit Bitmap(std::shared_ptr<PixelBuffer> pixels = nullptr, bool smoothing = false);

    const std::shared_ptr<PixelBuffer>& pixels() const { return _pixels; }
    void setPixels(std::shared_ptr<PixelBuffer> pixels);
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool v);

    void drawContent(RenderContext& ctx) const override;
    Rect contentBounds() const override;
    bool isInteractive() const override { return false; }
    bool contentStale() const override;

private:
    std::shared_ptr<PixelBuffer> _pixels;
    bool _smoothing = false;
    mutable uint64_t _drawnVersion = 0;
};

} // namespace qv::platform
