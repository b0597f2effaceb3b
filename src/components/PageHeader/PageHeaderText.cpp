/*
 * Sets the title through the base class, then measures each layer by itself and lowers its font
 * size until the text fits.
 */
#include "components/PageHeader/PageHeaderText.h"

namespace qv {

void PageHeaderText::say(const std::string& text, std::optional<uint32_t> color)
{
    GlowingText::say(text, color);
    for (auto* field : {T.get(), G.get(), S.get()}) {
        if (!field)
            continue;
        while (field->textWidth() > field->width() - MARGIN) {
            platform::TextFormat format = field->defaultTextFormat();
            // Size 15 may still drop to 14, but 14 stops here even if too wide; so does a format
            // without a size.
            if (!format.size || *format.size - 1 < MIN_SIZE)
                break;
            format.size = *format.size - 1;
            field->setDefaultTextFormat(format);
            field->setTextFormat(format);
            field->setText(text);
        }
    }
    // The colour set by the base went with the formats above.
    if (color && *color != 0)
        fill(color);
}

} // namespace qv
