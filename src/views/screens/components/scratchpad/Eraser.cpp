/*
 * Tests whether a stroke lies under the eraser by drawing it into a small raster and reading
 * single pixels. The constructor lays out the probe offsets for zoom 1, and colorHitShape divides
 * them by the zoom.
 */
#include "views/screens/components/scratchpad/Eraser.h"

#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/PixelBuffer.h"
#include "views/screens/components/scratchpad/DrawShape.h"

namespace qv {

Eraser::Eraser(double radius, int probeCount) : _radius(radius)
{
    drawing().beginFill(0xFFFFFF, 0);
    drawing().drawCircle(0, 0, radius);
    drawing().endFill();
    setVisible(false);
    setMouseEnabled(false);
    const double pi = std::acos(-1.0);
    // The defaults give 14 probes at radius 8 and 7 at radius 4, the first of each ring straight
    // to the right.
    for (int k = 0; k < probeCount; ++k)
        _childs.push_back({radius * std::cos(k * 2 * pi / probeCount), radius * std::sin(k * 2 * pi / probeCount)});
    const int inner = probeCount / 2;
    for (int k = 0; k < inner; ++k)
        _childs.push_back({radius / 2 * std::cos(k * 2 * pi / inner), radius / 2 * std::sin(k * 2 * pi / inner)});
}

bool Eraser::colorHitShape(const platform::Container& layer, double zoomRatio, DrawShape& stroke)
{
    // A zoom of zero or less counts as 1, which keeps the divisions below valid.
    const double r = zoomRatio > 0 ? zoomRatio : 1;
    setScale(1 / r);
    const platform::Point c{x() - layer.x(), y() - layer.y()};
    // Only the neighbourhood of the pointer is rendered: the pixels read lie
    // within the ring's reach of the centre.
    const int reach = static_cast<int>(std::ceil(_radius / r)) + 2;
    const int left = static_cast<int>(std::trunc(c.x)) - reach;
    const int top = static_cast<int>(std::trunc(c.y)) - reach;
    // Radius 8 at zoom 2 gives a reach of 6 and a 13 by 13 raster with the centre's pixel in the
    // middle.
    const int size = 2 * reach + 1;
    auto raster = platform::PixelBuffer::create(size, size, false);
    raster->fill(0xFF000000 | EMPTY_COLOR);
    platform::Matrix m;
    // Shifts the drawing so that the point (left, top) lands on pixel (0, 0); covered subtracts
    // the same offset.
    m.tx = -left;
    m.ty = -top;
    raster->draw(stroke, m);
    auto covered = [&](platform::Point p) {
        const int px = static_cast<int>(std::trunc(p.x));
        const int py = static_cast<int>(std::trunc(p.y));
        // Probes beyond the sheet's edge are not read and do not hit.
        if (p.x < 0 || p.y < 0 || px >= SHEET_WIDTH || py >= SHEET_HEIGHT)
            return false;
        return raster->getPixel(px - left, py - top) != EMPTY_COLOR;
    };
    if (covered(c))
        return true;
    // Backwards, so the inner ring is tried before the outer one; the order does not change the
    // answer.
    for (auto it = _childs.rbegin(); it != _childs.rend(); ++it)
        if (covered({c.x + it->x / r, c.y + it->y / r}))
            return true;
    return false;
}

} // namespace qv
