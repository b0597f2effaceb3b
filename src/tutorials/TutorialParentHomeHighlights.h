#pragma once

#include "tutorials/TutorialHighlights.h"

namespace qv {

// The parent home page's tiles rebuilt from a fresh body clip, their buttons
// removed, numbered 1 gradebook, 2 settings, 3 students on this device, 4
// answer key and e-book, 6 password. The dimming sheet always covers the
// whole design area, whatever the layer's place and scale.
class TutorialParentHomeHighlights : public TutorialHighlights {
public:
    explicit TutorialParentHomeHighlights(std::shared_ptr<platform::Container> body);
};

} // namespace qv
