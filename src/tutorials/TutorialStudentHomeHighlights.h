#pragma once

#include "tutorials/TutorialHighlights.h"

namespace qv {

// The student home menu's six tiles rebuilt from a fresh body clip, without
// buttons, spinners, badges and locks, each tile a numbered group of its
// frame, icon and title. Scaling the layer scales its dimming sheet too.
class TutorialStudentHomeHighlights : public TutorialHighlights {
public:
    explicit TutorialStudentHomeHighlights(std::shared_ptr<platform::Container> body);
};

} // namespace qv
