#pragma once

#include "components/PageHeader/PageHeaderUI.h"

namespace qv {

class DynamicButton;

// The header of the parent screens: purple title, the left button where the
// design puts it, a smaller purple right button without outline, no online mark.
class ParentPageHeader : public PageHeaderUI {
public:
    using PageHeaderUI::PageHeaderUI;
    ~ParentPageHeader() override;

    void show(const std::string& title, const std::string& leftLabel = "", const std::string& rightLabel = "",
              std::shared_ptr<platform::DisplayItem> customRightButton = nullptr) override;

    // The right button's driver, for forms that enable and disable it.
    std::shared_ptr<DynamicButton> rightButtonParent;

protected:
    void prepareBtns() override;
};

} // namespace qv
