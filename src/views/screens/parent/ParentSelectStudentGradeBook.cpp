/*
 * Supplies the two texts that set this choice apart from its base: the page title and the event
 * sent after a choice.
 */
#include "views/screens/parent/ParentSelectStudentGradeBook.h"

#include "constants/Config.h"
#include "constants/QVEvents.h"

namespace qv {

std::string ParentSelectStudentGradeBook::title() const { return "Select a " + Config::PRODUCT_NAME + " Gradebook"; }

std::string_view ParentSelectStudentGradeBook::submitEvent() const
{
    return QVEvents::EVENT_VIEW_PARENT_SELECT_STUDENT_SUBMIT;
}

} // namespace qv
