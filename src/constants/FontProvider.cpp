/*
 * Hands out shared black text formats, each a function-local static filled by one helper, so it is
 * built on the first call and keeps its address afterwards. The helper takes the font name from
 * fontName(), so the family is registered before the first format is complete.
 */
#include "constants/FontProvider.h"

#include "platform/text/FontRegistry.h"

namespace qv {

namespace {

using platform::TextAlign;
using platform::TextFormat;

TextFormat blackFormat(double size, TextAlign align, double leading)
{
    TextFormat format;
    format.font = FontProvider::fontName();
    format.size = size;
    format.color = 0x000000;
    format.bold = false;
    format.italic = false;
    format.align = align;
    format.indent = 0;
    format.leading = leading;
    return format;
}

} // namespace

const std::string& FontProvider::fontName()
{
    // The lambda runs only for the first caller, which ties the registration to the name's own
    // initialization; later calls just return the string.
    static const std::string name = [] {
        platform::FontRegistry::registerFamily(LABEL_FONT);
        return std::string(LABEL_FONT);
    }();
    return name;
}

const TextFormat& FontProvider::black16ptFormat()
{
    static const TextFormat format = blackFormat(16, TextAlign::Center, 0);
    return format;
}

const TextFormat& FontProvider::black21ptFormat()
{
    static const TextFormat format = blackFormat(21, TextAlign::Right, 0);
    return format;
}

const TextFormat& FontProvider::black24ptFormat()
{
    // Leading of -5 sets lines closer together, as in the 32-point format; the other sizes use 0.
    static const TextFormat format = blackFormat(24, TextAlign::Center, -5);
    return format;
}

const TextFormat& FontProvider::black25ptFormat()
{
    static const TextFormat format = blackFormat(25, TextAlign::Center, 0);
    return format;
}

const TextFormat& FontProvider::black25ptRightFormat()
{
    // Same size and leading as black25ptFormat(); only the alignment differs.
    static const TextFormat format = blackFormat(25, TextAlign::Right, 0);
    return format;
}

const TextFormat& FontProvider::black28ptFormat()
{
    static const TextFormat format = blackFormat(28, TextAlign::Center, 0);
    return format;
}

const TextFormat& FontProvider::black32ptFormat()
{
    static const TextFormat format = blackFormat(32, TextAlign::Center, -5);
    return format;
}

} // namespace qv
