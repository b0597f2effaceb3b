#pragma once

#include <memory>

#include "components/ui/UIBasic.h"

namespace qv::ebook {

// The small sign over the reading area while the marker pen is on: it pops in
// (a quick fade and a grow with a little overshoot) and snaps away (a shrink,
// its fade at the very end). It takes no touches and starts hidden at alpha 0
// and scale 0.
class HighlightSign : public UIBasic {
public:
    static constexpr double FADE_IN_TIME = 0.02;
    static constexpr double GROW_TIME = 0.2;
    static constexpr double SHRINK_TIME = 0.08;
    static constexpr double FADE_OUT_TIME = 0.008;
    static constexpr double FADE_OUT_AT = 0.072;

    explicit HighlightSign(std::shared_ptr<platform::DisplayItem> design);
    ~HighlightSign() override;

    // Both return the delay they were given; each does nothing when the sign is already so.
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    void dispose() override;
};

} // namespace qv::ebook
