#pragma once

#include "components/ui/HScrollBar.h"
#include "skins/AlwaysVisibleScrollBar.h"

namespace qv {

// The horizontal bar of the always-visible scroller skin, below an area of
// width by height.
class AlwaysVisibleHScrollBar : public AlwaysVisibleScrollBar<HScrollBar> {
public:
    AlwaysVisibleHScrollBar(double width, double height);
    explicit AlwaysVisibleHScrollBar(const ScrollBarConfig& config);
    ~AlwaysVisibleHScrollBar() override;
};

} // namespace qv
