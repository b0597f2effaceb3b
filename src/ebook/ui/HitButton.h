#pragma once

#include <memory>

namespace qv::platform {
class DisplayItem;
class StateButton;
} // namespace qv::platform

namespace qv::ebook {

// A transparent button over exactly the bounds of an area shape in space's
// coordinates: a shape passes its taps to its container, so a clip whose hit
// area is a shape takes the taps of its whole bounds without one.
std::shared_ptr<platform::StateButton> hitButton(const platform::DisplayItem& area, const platform::DisplayItem& space);

} // namespace qv::ebook
