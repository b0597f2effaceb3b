#pragma once

#include <memory>

#include "lectures/TXT_NINPUT_BUTTON.h"

namespace qv::platform {
class TextBox;
}

namespace qv {

class TextFieldDecimalBar;

// TXT_NINPUT_BUTTON over a repeating decimal: input1 holds the decimal,
// input2 its repeating digits, and a bar over input1 marks where they last
// stand in it.
class TXT_NINPUT_BUTTON_REPEATING : public TXT_NINPUT_BUTTON {
public:
    using TXT_NINPUT_BUTTON::TXT_NINPUT_BUTTON;

    void handleFauxTextChangeEvent(FauxTextInputProperties& properties, bool fromKeypad = false) override;
    const std::shared_ptr<TextFieldDecimalBar>& bar() const { return decimalBar; }

protected:
    void settings() override;

private:
    std::shared_ptr<TextFieldDecimalBar> decimalBar;
    std::shared_ptr<platform::TextBox> box1TF;
    std::shared_ptr<platform::TextBox> box2TF;
};

} // namespace qv
