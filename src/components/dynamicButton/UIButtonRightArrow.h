#pragma once

#include "components/dynamicButton/DynamicButton2.h"

namespace qv {

// The "Next" button of the forms: arrow sizes, the arrow head kept whole.
class UIButtonRightArrow : public DynamicButton2 {
public:
    static constexpr platform::Rect GRID{-20, -3, 2, 12};

    explicit UIButtonRightArrow(std::shared_ptr<platform::Clip> clip);
};

} // namespace qv
