#pragma once

#include "components/PageHeader/PageHeaderUI.h"

namespace qv {

// The header of the student screens: blue title, both buttons placed by
// their width, the online mark where a Back button would be.
class StudentPageHeader : public PageHeaderUI {
public:
    using PageHeaderUI::PageHeaderUI;

    void show(const std::string& title, const std::string& leftLabel = "", const std::string& rightLabel = "",
              std::shared_ptr<platform::DisplayItem> customRightButton = nullptr) override;

protected:
    void prepareBtns() override;
};

} // namespace qv
