#pragma once

#include <memory>

#include "platform/display/Geometry.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// What the scratchpad borrows from the lesson screen: the problem's player
// to show under the strokes, where the lesson shows its content, and the
// player's scratchpad mode (its own input clip, bar and mask hidden).
class IScratchpadProblem {
public:
    virtual ~IScratchpadProblem() = default;
    virtual std::shared_ptr<platform::DisplayItem> problemPlayer() = 0;
    virtual platform::Point contentPosition() const = 0;
    virtual void setToScratchpadMode(bool on) = 0;
    // The player leaves the scratchpad; the lesson puts it back in its own place.
    virtual void returnProblemPlayer(std::shared_ptr<platform::DisplayItem> player) = 0;
};

} // namespace qv
