#pragma once

#include <limits>
#include <memory>

#include "components/ui/IUIItem.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// What a scroll pane holds its bars by. The bar's position and listeners
// are those of its display item.
class IScrollBar : public IUIItem {
public:
    virtual void setTarget(std::shared_ptr<platform::DisplayItem> target) = 0;
    virtual void scrollTo(double percent, bool silent = false) = 0;
    virtual void enable(bool flag) = 0;
    virtual double getPosition() const = 0;
    virtual void update(double percent = std::numeric_limits<double>::quiet_NaN()) = 0;
    virtual void forceStop() = 0;
    virtual void reset() = 0;
    virtual void addMarker(std::shared_ptr<platform::DisplayItem> marker, bool active = true) = 0;
    // The arrow step as a fraction of the thumb's length.
    virtual void setUpDowFactor(double factor) = 0;
    // Owners show and hide a bar through here, so a bar may refuse.
    virtual void setVisible(bool shown) = 0;
    virtual platform::DisplayItem& displayItem() = 0;
};

} // namespace qv
