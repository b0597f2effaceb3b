#pragma once

#include <memory>

#include "views/screens/StudentLoginPasswordForm.h"

namespace qv {

// The parent area's first panel: the parent password on the area's holder,
// typed on the on-screen keys. It checks nothing; the controller signs the
// parent in on the server. Built by layout(), once the controller has heard
// that the panel exists; Back leaves the area, and the link "Forgot your
// password?" asks first, then sends the reset request for the controller.
class ParentLoginPasswordForm : public StudentLoginPasswordForm {
public:
    static constexpr const char* PROMPT = "PARENT PASSWORD";

    // services: the parent area's (ScreenServices.h).
    explicit ParentLoginPasswordForm(std::shared_ptr<AssetContainer> holder,
                                     std::shared_ptr<ScreenServices> services = nullptr);

    void layout() override;
    // Shown above the box: what to do next when the panel cannot go on.
    void setPasswordLabel(const std::string& text);
};

} // namespace qv
