#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"

namespace qv {

// An opaque sheet over the layout with an opening the size of the hole clip,
// whose own drawing (its rim and corners) shows in the opening. The sheet is
// drawn as four bands around the opening.
class TutorialHoledBack : public platform::Container {
public:
    TutorialHoledBack(platform::Rect layout, uint32_t argb, std::shared_ptr<platform::DisplayItem> hole);
    platform::Rect opening() const { return _opening; }

private:
    platform::Rect _opening;
};

} // namespace qv
