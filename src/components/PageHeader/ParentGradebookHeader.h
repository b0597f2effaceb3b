#pragma once

#include "components/PageHeader/PageHeaderUI.h"

namespace qv {

// The gradebook's header when a parent opens it: purple title, buttons as
// on the student header; it takes no custom right button.
class ParentGradebookHeader : public PageHeaderUI {
public:
    using PageHeaderUI::PageHeaderUI;

    void show(const std::string& title, const std::string& leftLabel = "", const std::string& rightLabel = "",
              std::shared_ptr<platform::DisplayItem> customRightButton = nullptr) override;
};

} // namespace qv
