/*
 * Fills the header's state in show, then builds its buttons in prepareBtns without calling the
 * base version. An empty label skips its button, and a right label wins over a custom right
 * button.
 */
#include "components/PageHeader/ParentPageHeader.h"

#include "components/dynamicButton/DynamicButton.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "constants/Colors.h"

namespace qv {

ParentPageHeader::~ParentPageHeader() = default;

void ParentPageHeader::show(const std::string& title, const std::string& leftLabel, const std::string& rightLabel,
                            std::shared_ptr<platform::DisplayItem> customRightButton)
{
    setTitleTextColor(Colors::TITLE_PAGE_PARENT_PURPLE);
    setButton1Label(leftLabel);
    setButton2Label(rightLabel);
    // A show without a custom button clears the one left by an earlier show.
    rightButtonCustom = std::move(customRightButton);
    setButtonsColorData(Colors::COLORDATA_STUDENT_HEADER_BUTTON);
    setTitleLabel(title);
    start();
}

void ParentPageHeader::prepareBtns()
{
    if (!button1Label().empty()) {
        driveButton(leftButton, leftButtonMC, button1Label());
        prepareBtn(*leftButton);
    }
    if (!button2Label().empty()) {
        // Letting go of the old driver first means it is not still held here while the new one is
        // built on the same clip.
        rightButtonParent.reset();
        rightButtonMC->setVisible(true);
        rightButtonParent = std::make_shared<DynamicButton>(rightButtonMC, ScaleGrids::DEFAULT);
        rightButtonParent->say(button2Label());
        rightButtonParent->dye(Colors::COLORDATA_PARENT_BUTTON);
        rightButtonParent->removeStroke();
        // Scales from the clip's current size, so 1 becomes 0.8.
        rightButtonMC->setScaleX(rightButtonMC->scaleX() * 0.8);
        rightButtonMC->setScaleY(rightButtonMC->scaleY() * 0.8);
    } else if (rightButtonCustom) {
        placeCustomRightButton();
    }
}

} // namespace qv
