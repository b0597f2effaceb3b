/*
 * Draws a sheet with a rectangular opening and lays the hole item over that opening. The hole's
 * place and size are read once, in the constructor, so it must be set up beforehand.
 */
#include "tutorials/TutorialHoledBack.h"

#include <algorithm>

#include "platform/display/Shape.h"

namespace qv {

TutorialHoledBack::TutorialHoledBack(platform::Rect layout, uint32_t argb, std::shared_ptr<platform::DisplayItem> hole)
{
    setName("holedBack");
    // The top byte is the alpha: 0xFF gives 255 / 255 = 1.
    const double alpha = static_cast<double>((argb >> 24) & 0xFF) / 255.0;
    const uint32_t rgb = argb & 0xFFFFFF;
    if (hole)
        _opening = {hole->x(), hole->y(), hole->width(), hole->height()};
    // The opening stays inside the sheet.
    const double left = std::clamp(_opening.x, layout.x, layout.x + layout.width);
    const double top = std::clamp(_opening.y, layout.y, layout.y + layout.height);
    // Clamping from left and top keeps the band sizes from going negative. In a 960 x 550 layout,
    // an opening at (100, 50) of 200 x 100 leaves bands of 960 x 50, 960 x 400, 100 x 100 and 660
    // x 100.
    const double right = std::clamp(_opening.x + _opening.width, left, layout.x + layout.width);
    const double bottom = std::clamp(_opening.y + _opening.height, top, layout.y + layout.height);
    auto sheet = std::make_shared<platform::Shape>();
    auto& d = sheet->drawing();
    d.beginFill(rgb, alpha);
    d.drawRect(layout.x, layout.y, layout.width, top - layout.y);
    d.drawRect(layout.x, bottom, layout.width, layout.y + layout.height - bottom);
    d.drawRect(layout.x, top, left - layout.x, bottom - top);
    d.drawRect(right, top, layout.x + layout.width - right, bottom - top);
    d.endFill();
    addChild(sheet);
    if (hole)
        addChild(hole);
}

} // namespace qv
