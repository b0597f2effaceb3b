#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/display/DisplayItem.h"
#include "platform/display/Projection.h"

namespace qv::platform {

class PixelBuffer;

// An item that shows a pixel buffer through a projection of the buffer's
// pixel space into its local space: a flat picture turned in space and seen
// in perspective (a turning leaf). Nothing shows while a corner lies behind
// the eye. Like a bitmap it passes pointer hits to its container.
class ProjectedBitmap : public DisplayItem {
public:
    explicit ProjectedBitmap(std::shared_ptr<PixelBuffer> pixels = nullptr, bool smoothing = false);
    ~ProjectedBitmap() override;

    const std::shared_ptr<PixelBuffer>& pixels() const { return _pixels; }
    void setPixels(std::shared_ptr<PixelBuffer> pixels);
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool v);
    const Projection& projection() const { return _projection; }
    void setProjection(const Projection& p);
    // The buffer's corners in local space (top left, top right, bottom right,
    // bottom left); nothing when one lies behind the eye or there are no pixels.
    std::optional<std::array<Point, 4>> corners() const;

    void drawContent(RenderContext& ctx) const override;
    Rect contentBounds() const override;
    bool hitContent(Point local) const override;
    bool drawsColorTransform() const override { return true; }
    bool isInteractive() const override { return false; }
    bool contentStale() const override;

private:
    std::shared_ptr<PixelBuffer> _pixels;
    bool _smoothing = false;
    Projection _projection;
    mutable uint64_t _drawnVersion = 0;
    // Buffers kept from frame to frame while the picture turns.
    struct Scratch;
    mutable std::unique_ptr<Scratch> _scratch;
};

} // namespace qv::platform
