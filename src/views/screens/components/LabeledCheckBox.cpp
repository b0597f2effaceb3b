/*
 * Fits a text line to a check box and widens the box's button to match it.
 */
#include "views/screens/components/LabeledCheckBox.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"

namespace qv {

LabeledCheckBox::LabeledCheckBox(std::shared_ptr<platform::Clip> clip) : CheckBox(std::move(clip))
{
    initLabel();
}

void LabeledCheckBox::initLabel()
{
    label = asset->childAs<platform::TextBox>("label");
    if (label)
        label->setSelectable(false);
    setLabel("");
}

void LabeledCheckBox::setLabel(const std::string& text)
{
    if (!label)
        return;
    label->setText(text);
    label->setAutoSize(platform::AutoSize::Left);
    if (button) {
        // With the button at -10 and a label 100 wide at 40, the width is 160, ending 10 past the
        // label.
        const double margin = -button->x();
        button->setWidth(label->x() + label->width() + 2 * margin);
    }
}

} // namespace qv
