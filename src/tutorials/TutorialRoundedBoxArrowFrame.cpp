/*
 * Gives the arrow frame a black sheet with a box-shaped opening at the configured rectangle, and
 * points the note at that same rectangle. The box is placed and sized before the sheet is built,
 * because the sheet cuts its opening from the box's measured size.
 */
#include "tutorials/TutorialRoundedBoxArrowFrame.h"

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"
#include "tutorials/TutorialHoledBack.h"

namespace qv {

TutorialRoundedBoxArrowFrame::TutorialRoundedBoxArrowFrame(std::shared_ptr<platform::Container> clip,
                                                           platform::Rect layout,
                                                           std::shared_ptr<TutorialHighlights> highlights,
                                                           TutorialFrameConfig config)
    : TutorialArrowFrame(std::move(clip), layout, std::move(highlights), std::move(config))
{
    build();
}

void TutorialRoundedBoxArrowFrame::placeCallout() { pointAt(_config.getInfoFrame()); }

std::shared_ptr<platform::DisplayItem> TutorialRoundedBoxArrowFrame::makeDarkLayer()
{
    const auto rect = _config.getInfoFrame();
    auto box = platform::ClassLibrary::instance().createAs<platform::Clip>(BOX_CLASS);
    std::shared_ptr<platform::DisplayItem> hole = box;
    if (box) {
        box->setX(rect.x);
        box->setY(rect.y);
        if (auto mc = box->childByName("mc")) {
            // The grid keeps 12 units at each edge unstretched. It is worked out from the design's
            // own size, so it must be set before the width and height change.
            mc->setScale9Grid(platform::Rect{12, 12, mc->width() - 24, mc->height() - 24});
            mc->setWidth(rect.width);
            mc->setHeight(rect.height);
        }
    }
    // Without the box design, an invisible rectangle still has a place and size for the sheet to
    // cut out.
    if (!hole) {
        auto empty = std::make_shared<platform::Shape>();
        empty->drawing().beginFill(0x000000, 0);
        empty->drawing().drawRect(0, 0, rect.width, rect.height);
        empty->drawing().endFill();
        empty->setX(rect.x);
        empty->setY(rect.y);
        hole = empty;
    }
    return std::make_shared<TutorialHoledBack>(_layout, 0xFF000000u, hole);
}

} // namespace qv
