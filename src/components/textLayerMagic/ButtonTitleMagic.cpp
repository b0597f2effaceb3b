/*
 * Sets a tile title in its three stacked text fields and shrinks it until it fits the line limit.
 * Colour and rendering hints go on before the text, and lines are counted on the text layer alone,
 * with the other two following its size.
 */
#include "components/textLayerMagic/ButtonTitleMagic.h"

#include "components/textLayerMagic/TextLayers.h"
#include "constants/Colors.h"

namespace qv {

namespace {

double sizeOf(const platform::TextBox& field)
{
    // A default format without a size counts as 12 points.
    return field.defaultTextFormat().size.value_or(12);
}

} // namespace

ButtonTitleMagic::ButtonTitleMagic(std::shared_ptr<platform::Clip> textClip, int linesLimit)
    : TextLayerMagic(std::move(textClip)), linesLimit(linesLimit)
{
}

void ButtonTitleMagic::say(const std::string& text, std::optional<uint32_t> color)
{
    txt = text;
    txtColor = color.value_or(Colors::TITLE_BUTTON_TEXT_WHITE);
    setColors();
    for (auto* f : {tf_text.get(), tf_glow.get(), tf_shadow.get()})
        setProperties(*f);
    setText();
    if (linesLimit <= 0)
        return;
    auto putText = [this](const std::string&) { setText(); };
    // Tests the size after the step, so 9 may still drop to 8 but 8 stays, whatever the line
    // count.
    while (tf_text->numLines() > linesLimit && sizeOf(*tf_text) - 1 >= MIN_FONT_SIZE) {
        reduceFontSize(tf_text.get(), txt, 1, putText);
        reduceFontSize(tf_glow.get(), txt, 1, putText);
        reduceFontSize(tf_shadow.get(), txt, 1, putText);
    }
}

void ButtonTitleMagic::setColors()
{
    platform::TextFormat format = tf_text->textFormat();
    format.color = txtColor;
    textlayers::applyFormat(*tf_text, format);
    // The glow and shadow formats are left unset.
    txtFmt = format;
}

void ButtonTitleMagic::reduceFontSize(platform::TextBox* field, const std::string& text, double step,
                                      const std::function<void(const std::string&)>& then)
{
    if (!field)
        return;
    platform::TextFormat format;
    format.size = sizeOf(*field) - step;
    field->setDefaultTextFormat(format);
    // Putting the text in again lets the new default size apply to it before lines are counted.
    if (then)
        then(text);
}

} // namespace qv
