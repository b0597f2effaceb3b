#pragma once

#include "components/ui/VScrollBar.h"
#include "skins/AlwaysVisibleScrollBar.h"

namespace qv {

// The vertical bar of the always-visible scroller skin, beside an area of
// width by height.
class AlwaysVisibleVScrollBar : public AlwaysVisibleScrollBar<VScrollBar> {
public:
    AlwaysVisibleVScrollBar(double width, double height);
    explicit AlwaysVisibleVScrollBar(const ScrollBarConfig& config);
    ~AlwaysVisibleVScrollBar() override;
};

} // namespace qv
