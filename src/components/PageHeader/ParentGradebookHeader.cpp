/*
 * Stores the title, labels and colours before start runs, so start works from complete data; the
 * custom right button argument is unnamed and dropped, whatever the caller passes.
 */
#include "components/PageHeader/ParentGradebookHeader.h"

#include "constants/Colors.h"

namespace qv {

void ParentGradebookHeader::show(const std::string& title, const std::string& leftLabel,
                                 const std::string& rightLabel, std::shared_ptr<platform::DisplayItem>)
{
    setTitleTextColor(Colors::TITLE_PAGE_PARENT_PURPLE);
    setButton1Label(leftLabel);
    setButton2Label(rightLabel);
    setButtonsColorData(Colors::COLORDATA_STUDENT_HEADER_BUTTON);
    setTitleLabel(title);
    start();
}

} // namespace qv
