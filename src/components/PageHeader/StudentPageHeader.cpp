/*
 * Sets up the header in show and, in prepareBtns, lets the base handle its buttons before adding
 * the custom right button.
 */
#include "components/PageHeader/StudentPageHeader.h"

#include "constants/Colors.h"

namespace qv {

void StudentPageHeader::show(const std::string& title, const std::string& leftLabel, const std::string& rightLabel,
                             std::shared_ptr<platform::DisplayItem> customRightButton)
{
    setTitleTextColor(Colors::TITLE_PAGE_STUDENT_BLUE);
    setButton1Label(leftLabel);
    setButton2Label(rightLabel);
    rightButtonCustom = std::move(customRightButton);
    setButtonsColorData(Colors::COLORDATA_STUDENT_HEADER_BUTTON);
    setTitleLabel(title);
    start();
}

void StudentPageHeader::prepareBtns()
{
    PageHeaderUI::prepareBtns();
    // A right label takes precedence: with "Save" and a custom item both given, the item is not
    // placed here.
    if (button2Label().empty() && rightButtonCustom)
        placeCustomRightButton();
}

} // namespace qv
