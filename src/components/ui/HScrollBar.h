#pragma once

#include "components/ui/ScrollBarAbstract.h"

namespace qv {

// The horizontal bar: left arrow ("up") and right arrow ("down"), placed
// below the area by the padding.
class HScrollBar : public ScrollBarAbstract {
public:
    explicit HScrollBar(const ScrollBarConfig& config);
    void update(double percent = std::numeric_limits<double>::quiet_NaN()) override;

protected:
    void addContent() override;
    bool contentExceeds() const override;
    bool isVertical() const override { return false; }
};

} // namespace qv
