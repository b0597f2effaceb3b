#pragma once

#include <string_view>

#include "components/ui/ScrollBarConfig.h"

namespace qv {

// What the always-visible bars share, whatever their axis: the names a skin
// finds their parts by, and their settings.
struct AlwaysVisibleParts {
    static constexpr const char* DECREMENT_BUTTON = "decrementButton";
    static constexpr const char* INCREMENT_BUTTON = "incrementButton";
    static constexpr const char* TRACK = "track";
    static constexpr const char* THUMB = "thumb";

    static bool isPartName(std::string_view name);
    // The settings of a bar of the given axis serving an area of width by height.
    static ScrollBarConfig config(bool vertical, double width, double height);
};

} // namespace qv
