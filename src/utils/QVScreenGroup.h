#pragma once

#include <string>

#include "platform/shell/LayoutGroup.h"

namespace qv {

// A layout group of the screen framework with the screens' bubbling dispatch
// (the lesson popup and the hint animation popup build on it).
class QVScreenGroup : public platform::LayoutGroup {
public:
    using LayoutGroup::LayoutGroup;

    // A new plain bubbling, non-cancelable event of that name from the group.
    void dispatch(const std::string& name);
    // A new plain bubbling event with the received event's name; its data is
    // not carried.
    void eventReDispatch(platform::Event& event);
};

} // namespace qv
