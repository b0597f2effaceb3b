#pragma once

#include "tutorials/TutorialArrowFrame.h"

namespace qv {

// The arrow frame over the tour's highlights layer, which does the dimming.
class TutorialHighlightsMovieArrowFrame : public TutorialArrowFrame {
public:
    TutorialHighlightsMovieArrowFrame(std::shared_ptr<platform::Container> clip, platform::Rect layout,
                                      std::shared_ptr<TutorialHighlights> highlights, TutorialFrameConfig config);

protected:
    std::shared_ptr<platform::DisplayItem> makeDarkLayer() override;
    // The screen lays its tiles out in code, so the note goes beside the tile
    // brought forward rather than at a fixed point.
    void placeCallout() override;
};

} // namespace qv
