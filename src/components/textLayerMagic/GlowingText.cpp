/*
 * Writes one title into three stacked fields and colours the top one. The constructor looks the
 * fields up, empties them and applies the starting colour, so say and fill can work on them
 * directly.
 */
#include "components/textLayerMagic/GlowingText.h"

#include "components/textLayerMagic/TextLayers.h"

namespace qv {

GlowingText::GlowingText(std::shared_ptr<platform::Clip> textClip) : GT(std::move(textClip))
{
    T = textlayers::field(*GT, "tf_text");
    G = textlayers::field(*GT, "tf_glow");
    S = textlayers::field(*GT, "tf_shadow");
    setText("");
    setColor();
    for (auto* f : {T.get(), G.get(), S.get()})
        setProperties(*f);
}

void GlowingText::say(const std::string& text, std::optional<uint32_t> color)
{
    _txt = text;
    setText(text);
    // Without a usable colour the title keeps its last one.
    if (color && *color != 0)
        fill(color);
}

void GlowingText::fill(std::optional<uint32_t> color)
{
    if (!color || *color == 0)
        return;
    _txtColor = *color;
    setColor();
}

void GlowingText::setColor()
{
    // Carries nothing but the colour, leaving the other attributes unset.
    platform::TextFormat format;
    format.color = _txtColor;
    textlayers::applyFormat(*T, format);
}

void GlowingText::setProperties(platform::TextBox& field)
{
    textlayers::setRenderingHints(field);
}

void GlowingText::setText(const std::string& text)
{
    T->setText(text);
    G->setText(text);
    S->setText(text);
}

} // namespace qv
