#pragma once

#include "skins/AlwaysVisibleScrollBar.h"

namespace qv {

// The vertical bar of the always-visible scroller skin.
class AlwaysVisibleVScrollBar : public AlwaysVisibleScrollBar {
public:
    AlwaysVisibleVScrollBar() : AlwaysVisibleScrollBar(Direction::Vertical) {}
};

} // namespace qv
