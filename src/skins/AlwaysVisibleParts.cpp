/*
 * Holds the part-name test and the settings builder that the bars of both axes rely on.
 */
#include "skins/AlwaysVisibleParts.h"

#include <array>

#include "components/ui/Directions.h"
#include "platform/codec/Json.h"

namespace qv {

bool AlwaysVisibleParts::isPartName(std::string_view name)
{
    // Stored as string views, so the comparison is by characters, not by pointer; it is exact and
    // case-sensitive.
    constexpr std::array<std::string_view, 4> names = {DECREMENT_BUTTON, INCREMENT_BUTTON, TRACK, THUMB};
    for (auto part : names)
        if (part == name)
            return true;
    return false;
}

ScrollBarConfig AlwaysVisibleParts::config(bool vertical, double width, double height)
{
    // Width and height describe the area served, whichever axis is chosen.
    return ScrollBarConfig(Json{{"direction", vertical ? Directions::VERTICAL : Directions::HORIZONTAL},
                                {"width", width},
                                {"height", height}});
}

} // namespace qv
