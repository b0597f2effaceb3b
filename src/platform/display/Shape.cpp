/*
 * Paints the item through its own drawing, whose change handler invalidates the item.
 */
#include "platform/display/Shape.h"

namespace qv::platform {

Shape::Shape()
{
    _drawing.setChangeHandler([this] { invalidate(); });
}

void Shape::drawContent(RenderContext& ctx) const
{
    _drawing.draw(ctx);
}

} // namespace qv::platform
