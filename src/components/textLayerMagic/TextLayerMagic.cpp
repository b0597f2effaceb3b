/*
 * Writes one text into three stacked fields, each layer with its own colour. A say runs in a fixed
 * order: colours, rendering hints and thickness, then the text, then letter spacing. The formats
 * made while colouring are kept, so the spacing step builds on them and does not lose the colours.
 */
#include "components/textLayerMagic/TextLayerMagic.h"

#include "components/textLayerMagic/TextLayers.h"

namespace qv {

namespace {

constexpr double LETTER_SPACING = -3.5;

platform::TextFormat colored(platform::TextBox& field, uint32_t color)
{
    // Starts from the field's present format so that font and size survive the recolouring.
    platform::TextFormat format = field.textFormat();
    format.color = color;
    textlayers::applyFormat(field, format);
    return format;
}

} // namespace

TextLayerMagic::TextLayerMagic(std::shared_ptr<platform::Clip> textClip) : clip(std::move(textClip))
{
    initAssets();
}

void TextLayerMagic::initAssets()
{
    tf_text = textlayers::field(*clip, "tf_text");
    tf_glow = textlayers::field(*clip, "tf_glow");
    tf_shadow = textlayers::field(*clip, "tf_shadow");
    for (auto* f : {tf_text.get(), tf_glow.get(), tf_shadow.get()})
        f->setText("");
}

void TextLayerMagic::say(const std::string& text, std::optional<uint32_t> color)
{
    txt = text;
    // Without a colour the previous one stays in use.
    if (color)
        txtColor = *color;
    formatText();
    setText();
    setLetterSpacing();
}

void TextLayerMagic::formatText()
{
    setColors();
    for (auto* f : {tf_text.get(), tf_glow.get(), tf_shadow.get()})
        setProperties(*f);
    setThickness();
}

void TextLayerMagic::setColors()
{
    txtFmt = colored(*tf_text, txtColor);
    gloFmt = colored(*tf_glow, gloColor);
    shdFmt = colored(*tf_shadow, shdColor);
}

void TextLayerMagic::setLetterSpacing()
{
    // Points at the stored formats so that the spaced version is written back to them.
    const std::pair<platform::TextBox*, std::optional<platform::TextFormat>*> layers[] = {
        {tf_text.get(), &txtFmt}, {tf_glow.get(), &gloFmt}, {tf_shadow.get(), &shdFmt}};
    for (auto [field, format] : layers) {
        // An override of setColors may leave a layer's format unset; the field's own format then
        // serves as the base.
        platform::TextFormat f = format->value_or(field->textFormat());
        f.letterSpacing = LETTER_SPACING;
        textlayers::applyFormat(*field, f);
        *format = f;
    }
}

void TextLayerMagic::setProperties(platform::TextBox& field)
{
    textlayers::setRenderingHints(field);
}

void TextLayerMagic::setText()
{
    for (auto* f : {tf_text.get(), tf_glow.get(), tf_shadow.get()})
        f->setText(txt);
}

} // namespace qv
