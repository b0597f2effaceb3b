/*
 * Puts a captioned picture from the class library where the arrow frame would have its dark sheet.
 * The picture's name and caption come from the frame's configuration, and a missing picture gives
 * an empty layer rather than null.
 */
#include "tutorials/TutorialMovieArrowFrame.h"

#include "constants/Config.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "tutorials/TutorialsKeys.h"

namespace qv {

TutorialMovieArrowFrame::TutorialMovieArrowFrame(std::shared_ptr<platform::Container> clip, platform::Rect layout,
                                                 std::shared_ptr<TutorialHighlights> highlights,
                                                 TutorialFrameConfig config)
    : TutorialArrowFrame(std::move(clip), layout, std::move(highlights), std::move(config))
{
    // Both values are set before build(), so that it finds the picture's opacity and timing
    // already in place.
    overlay_alpha = 1;
    overlay_show_time = 0;
    build();
}

std::shared_ptr<platform::DisplayItem> TutorialMovieArrowFrame::makeDarkLayer()
{
    if (_config.getMovieSource().empty())
        return std::make_shared<platform::Container>();
    auto picture = platform::ClassLibrary::instance().createAs<platform::Container>(
        TutorialFrameConfig::clipNameOf(_config.getMovieSource()));
    if (!picture)
        return std::make_shared<platform::Container>();
    // With no movie text configured, the caption keeps the design's own wording. Otherwise
    // {PRODUCT} is filled in first and {NICKNAME} second, the latter with the possessive form of
    // the sample nickname.
    if (auto caption = picture->childAs<platform::TextBox>("txt"); caption && !_config.getMovieText().empty()) {
        std::string text = UIMessages::replace(_config.getMovieText(), "{PRODUCT}", Config::PRODUCT_NAME);
        caption->setText(UIMessages::replace(text, "{NICKNAME}", UIMessages::possessiveName(TutorialsKeys::DUMMY_NICKNAME)));
    }
    return picture;
}

} // namespace qv
