#pragma once

#include "tutorials/TutorialArrowFrame.h"

namespace qv {

// The arrow frame whose dark sheet leaves the frame's rectangle open, framed
// by the rounded box design stretched over it.
class TutorialRoundedBoxArrowFrame : public TutorialArrowFrame {
public:
    static constexpr const char* BOX_CLASS = "tutorials_rounded_box";
    TutorialRoundedBoxArrowFrame(std::shared_ptr<platform::Container> clip, platform::Rect layout,
                                 std::shared_ptr<TutorialHighlights> highlights, TutorialFrameConfig config);

protected:
    std::shared_ptr<platform::DisplayItem> makeDarkLayer() override;
    // The note goes beside the opening, its arrow at the opening's edge.
    void placeCallout() override;
};

} // namespace qv
