#pragma once

#include <functional>

#include "platform/display/Container.h"
#include "views/base/ISoftKeyboardContainer.h"

namespace qv {

// The body clip of a set-up form drawn in code. A form with text boxes hands
// it its keyboard rule, so the wizard can give the keyboard back to the body
// after a dialog; leaving the stage runs the form's release.
class SetupFormBody : public platform::Container, public ISoftKeyboardContainer {
public:
    void showSoftKeyboard(bool show) override
    {
        if (keyboardRule)
            keyboardRule(show);
    }
    bool hasKeyboard() const { return static_cast<bool>(keyboardRule); }

    std::function<void(bool)> keyboardRule;
};

} // namespace qv
