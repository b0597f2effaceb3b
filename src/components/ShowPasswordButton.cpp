/*
 * Extends the colour toggle with a label and a frame that change in step with the flag. The base's
 * click listener reaches this toggle through the virtual call.
 */
#include "components/ShowPasswordButton.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"

namespace qv {

ShowPasswordButton::ShowPasswordButton(std::shared_ptr<platform::Clip> clip) : ToggleButtonColor(clip)
{
    _showBtn = std::move(clip);
    if (!_showBtn)
        return;
    _showBtn->gotoAndStop(1);
    _labelField = _showBtn->childAs<platform::TextBox>("labelText");
}

void ShowPasswordButton::toggle()
{
    // The flag starts at true, so the first click gives the first colour, "Hide Password" and
    // frame 2, and reports false.
    if (_firstState) {
        dye(_firstColor);
        _firstState = false;
        if (_labelField)
            _labelField->setText(_offText);
        if (_showBtn)
            _showBtn->gotoAndStop(2);
    } else {
        dye(_offColor);
        _firstState = true;
        if (_labelField)
            _labelField->setText(_firstText);
        if (_showBtn)
            _showBtn->gotoAndStop(1);
    }
    // Called directly, as going through the base toggle would flip the flag back.
    report();
}

} // namespace qv
