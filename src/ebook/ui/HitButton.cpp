/*
 * Makes a button from an item's bounds: a fill of alpha 0 shows nothing but gives it an area to
 * hit, and one face serves all four parts.
 */
#include "ebook/ui/HitButton.h"

#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"

namespace qv::ebook {

std::shared_ptr<platform::StateButton> hitButton(const platform::DisplayItem& area, const platform::DisplayItem& space)
{
    const auto box = area.bounds(&space);
    auto face = std::make_shared<platform::Shape>();
    face->drawing().beginFill(0xFFFFFF, 0);
    face->drawing().drawRect(box.x, box.y, box.width, box.height);
    face->drawing().endFill();
    return std::make_shared<platform::StateButton>(face, face, face, face);
}

} // namespace qv::ebook
