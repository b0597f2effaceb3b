#pragma once

#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"

namespace qv::platform {
class Container;
}

namespace qv {

class DrawShape;

// The eraser: a ring of probe points around the pointer. A stroke is hit
// when it covers the pixel under the centre or under a probe; the ring keeps
// its size on the screen at every zoom. Invisible, takes no pointer input.
class Eraser : public platform::Shape {
public:
    static constexpr uint32_t EMPTY_COLOR = 0xFFFFFF;
    // The stroke layer's raster: the sheet at one pixel per point.
    static constexpr int SHEET_WIDTH = 2880;
    static constexpr int SHEET_HEIGHT = 1650;

    explicit Eraser(double radius = 8, int probeCount = 14);

    void move(double x, double y) { moveTo(x, y); }
    bool colorHitShape(const platform::Container& layer, double zoomRatio, DrawShape& stroke);
    // Probe offsets from the centre at zoom 1: the outer ring, then the inner.
    const std::vector<platform::Point>& childs() const { return _childs; }

private:
    double _radius;
    std::vector<platform::Point> _childs;
};

} // namespace qv
