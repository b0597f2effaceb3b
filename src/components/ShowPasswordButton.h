#pragma once

#include <memory>
#include <string>

#include "components/ToggleButtonColor.h"

namespace qv::platform {
class TextBox;
}

namespace qv {

// The "Show Password" / "Hide Password" button beside software password
// fields: frame 1 and a yellow fill offer to show the passwords (they are
// masked), frame 2 and a green fill offer to hide them. The owner's callback
// reveals the passwords when the flag is false.
class ShowPasswordButton : public ToggleButtonColor {
public:
    explicit ShowPasswordButton(std::shared_ptr<platform::Clip> clip);

    void toggle() override;

protected:
    std::shared_ptr<platform::TextBox> _labelField;
    std::string _firstText = "Show Password";
    std::string _offText = "Hide Password";
    std::shared_ptr<platform::Clip> _showBtn;
};

} // namespace qv
