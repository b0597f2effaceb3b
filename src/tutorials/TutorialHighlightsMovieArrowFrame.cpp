/*
 * Points the tour's note at the highlighted tiles and adds no dark sheet of its own.
 */
#include "tutorials/TutorialHighlightsMovieArrowFrame.h"

#include "tutorials/TutorialHighlights.h"

namespace qv {

TutorialHighlightsMovieArrowFrame::TutorialHighlightsMovieArrowFrame(std::shared_ptr<platform::Container> clip,
                                                                     platform::Rect layout,
                                                                     std::shared_ptr<TutorialHighlights> highlights,
                                                                     TutorialFrameConfig config)
    : TutorialArrowFrame(std::move(clip), layout, std::move(highlights), std::move(config))
{
    // Runs here because virtual calls made during the base constructor would not reach this
    // class's overrides.
    build();
}

void TutorialHighlightsMovieArrowFrame::placeCallout()
{
    // The bounds are in this frame's coordinates; a number without a group, such as the default
    // -1, gives an empty rectangle.
    if (_highlights)
        pointAt(_highlights->groupBounds(_config.getHighlight(), this));
}

std::shared_ptr<platform::DisplayItem> TutorialHighlightsMovieArrowFrame::makeDarkLayer()
{
    return std::make_shared<platform::Container>();
}

} // namespace qv
