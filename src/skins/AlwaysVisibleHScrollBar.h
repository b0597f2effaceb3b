#pragma once

#include "skins/AlwaysVisibleScrollBar.h"

namespace qv {

// The horizontal bar of the always-visible scroller skin.
class AlwaysVisibleHScrollBar : public AlwaysVisibleScrollBar {
public:
    AlwaysVisibleHScrollBar() : AlwaysVisibleScrollBar(Direction::Horizontal) {}
};

} // namespace qv
