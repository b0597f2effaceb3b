#pragma once

#include "tutorials/TutorialArrowFrame.h"

namespace qv {

// The arrow frame over a picture (the frame's movie source) with its caption,
// shown at once instead of a dark sheet.
class TutorialMovieArrowFrame : public TutorialArrowFrame {
public:
    TutorialMovieArrowFrame(std::shared_ptr<platform::Container> clip, platform::Rect layout,
                            std::shared_ptr<TutorialHighlights> highlights, TutorialFrameConfig config);

protected:
    std::shared_ptr<platform::DisplayItem> makeDarkLayer() override;
};

} // namespace qv
