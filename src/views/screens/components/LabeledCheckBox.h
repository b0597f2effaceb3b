#pragma once

#include <memory>
#include <string>

#include "views/screens/components/CheckBox.h"

namespace qv::platform {
class TextBox;
} // namespace qv::platform

namespace qv {

// A check box with a text field "label" to the right of the box; the button
// "btn" stretches under the whole line, so a tap on the text ticks too.
class LabeledCheckBox : public CheckBox {
public:
    explicit LabeledCheckBox(std::shared_ptr<platform::Clip> clip);

    // The label sizes itself from its left edge; the button then reaches as
    // far right of the label as it starts left of the clip's origin.
    void setLabel(const std::string& text);

protected:
    // Runs right after the box's own set-up.
    void initLabel();

    std::shared_ptr<platform::TextBox> label;
};

} // namespace qv
