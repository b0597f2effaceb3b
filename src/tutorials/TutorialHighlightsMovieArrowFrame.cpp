#include "tutorials/TutorialHighlightsMovieArrowFrame.h"

namespace qv {

TutorialHighlightsMovieArrowFrame::TutorialHighlightsMovieArrowFrame(std::shared_ptr<platform::Container> clip,
                                                                     platform::Rect layout,
                                                                     std::shared_ptr<TutorialHighlights> highlights,
                                                                     TutorialFrameConfig config)
    : TutorialArrowFrame(std::move(clip), layout, std::move(highlights), std::move(config))
{
    build();
}

std::shared_ptr<platform::DisplayItem> TutorialHighlightsMovieArrowFrame::makeDarkLayer()
{
    return std::make_shared<platform::Container>();
}

} // namespace qv
