/*
 * Looks up a title's text fields and sets their format, throwing std::logic_error when the named
 * child is missing or no text box.
 */
#include "components/textLayerMagic/TextLayers.h"

#include <stdexcept>
#include <string>

namespace qv::textlayers {

std::shared_ptr<platform::TextBox> field(const platform::Clip& clip, std::string_view name)
{
    auto box = clip.childAs<platform::TextBox>(name);
    if (!box)
        throw std::logic_error("layered title design: no text child \"" + std::string(name) + "\"");
    return box;
}

void applyFormat(platform::TextBox& field, const platform::TextFormat& format)
{
    field.setDefaultTextFormat(format);
    // An empty field has nothing to restyle.
    if (field.length() > 0)
        field.setTextFormat(format);
}

} // namespace qv::textlayers
