#pragma once

#include "components/ui/SliderAbstract.h"

namespace qv {

// The reader's zoom slider: a stretchable back with a zoom-out button on the
// left and a zoom-in button on the right, overlapping its ends by the gap.
class ZoomSlider : public SliderAbstract {
public:
    explicit ZoomSlider(const SliderConfig& config);

    const std::shared_ptr<platform::DisplayItem>& getBack() const { return back; }

protected:
    void addContent() override;
};

} // namespace qv
