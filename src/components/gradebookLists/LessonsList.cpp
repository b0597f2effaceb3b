/*
 * Supplies the content list with its row views, each over a newly created design clip.
 */
#include "components/gradebookLists/LessonsList.h"

#include <stdexcept>

#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "components/gradebookLists/LessonListItem.h"

namespace qv {

std::shared_ptr<IGradebookListItem> LessonsList::generateItem()
{
    std::string error;
    auto design = platform::ClassLibrary::instance().createAs<platform::Clip>(LessonListItem::DESIGN_CLASS, &error);
    // A missing design is an error at once, as LessonListItem uses its clip without checking for
    // null.
    if (!design)
        throw std::logic_error(std::string("gradebook: no design clip ") + LessonListItem::DESIGN_CLASS + ": " + error);
    return std::make_shared<LessonListItem>(design);
}

} // namespace qv
