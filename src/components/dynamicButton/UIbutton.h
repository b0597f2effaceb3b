#pragma once

#include "components/dynamicButton/DynamicButton2.h"

namespace qv {

// A labelled button whose outline, whole clip and shadow stretch by their
// centres; the body keeps the scaling its design carries. The clip must have
// an outline.
class UIbutton : public DynamicButton2 {
public:
    explicit UIbutton(std::shared_ptr<platform::Clip> clip);
};

} // namespace qv
