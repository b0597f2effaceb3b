#pragma once

#include "components/ui/ScrollBarAbstract.h"

namespace qv {

// The vertical bar: up arrow at the top, down arrow at the bottom, placed to
// the right of the area by the padding.
class VScrollBar : public ScrollBarAbstract {
public:
    explicit VScrollBar(const ScrollBarConfig& config);
    void update(double percent = std::numeric_limits<double>::quiet_NaN()) override;

protected:
    void addContent() override;
    bool contentExceeds() const override;
    bool isVertical() const override { return true; }
};

} // namespace qv
