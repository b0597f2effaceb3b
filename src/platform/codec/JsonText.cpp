/*
 * Checks length and nesting before parsing, so that a text beyond the bounds never reaches the
 * parser.
 */
#include "platform/codec/JsonText.h"

#include "platform/codec/Codec.h"

namespace qv::platform {

Json parseJson(std::string_view text, const JsonBounds& bounds)
{
    if (text.size() > bounds.maxBytes || codec::jsonNestingBeyond(text, bounds.maxDepth))
        return Json(Json::value_t::discarded);
    // The false turns exceptions off: a syntax error comes back as a discarded value, like a
    // broken bound.
    return Json::parse(text, nullptr, false);
}

} // namespace qv::platform
