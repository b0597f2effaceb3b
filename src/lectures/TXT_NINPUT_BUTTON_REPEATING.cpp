/*
 * Draws the repeating bar over the first faux input. settings() finds the text boxes and hangs the
 * bar beside input1's text; a faux text change then marks it anew from both texts.
 */
#include "lectures/TXT_NINPUT_BUTTON_REPEATING.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/TextFieldDecimalBar.h"

namespace qv {

namespace {

// Null when the input or its textBox is not there.
std::shared_ptr<platform::TextBox> textOf(platform::Clip& clip, const char* input)
{
    auto box = clip.childAs<platform::Container>(input);
    return box ? box->childAs<platform::TextBox>("textBox") : nullptr;
}

} // namespace

void TXT_NINPUT_BUTTON_REPEATING::settings()
{
    TXT_NINPUT_BUTTON::settings();
    box1TF = textOf(*mainMovie, "input1");
    box2TF = textOf(*mainMovie, "input2");
    auto holder = mainMovie->childAs<platform::Container>("input1");
    if (!box1TF || !holder)
        return; // native inputs: no faux text to draw the bar over
    // Measuring the digits empties the field: what it held comes back.
    const std::string kept = box1TF->text();
    decimalBar = std::make_shared<TextFieldDecimalBar>(box1TF);
    box1TF->setText(kept);
    // The bar and the text share one parent, so the text's x and y serve the bar directly.
    decimalBar->setX(box1TF->x());
    decimalBar->setY(box1TF->y() + 4);
    holder->addChild(decimalBar);
}

void TXT_NINPUT_BUTTON_REPEATING::handleFauxTextChangeEvent(FauxTextInputProperties& properties, bool fromKeypad)
{
    TXT_NINPUT_BUTTON::handleFauxTextChangeEvent(properties, fromKeypad);
    // A bar exists only when box1TF was found, so that needs no check; a missing input2 counts as
    // empty text.
    if (decimalBar)
        decimalBar->mark(box1TF->text(), box2TF ? box2TF->text() : std::string());
}

} // namespace qv
