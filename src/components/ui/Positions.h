#pragma once

namespace qv {

// Short position codes: the edges the pan-and-zoom engine reports, and the
// anchors of a RelativePoint.
struct Positions {
    static constexpr const char* TOP = "t";
    static constexpr const char* TOP_LEFT = "tl";
    static constexpr const char* TOP_RIGHT = "tr";
    static constexpr const char* BOTTOM = "b";
    static constexpr const char* BOTTOM_RIGHT = "br";
    static constexpr const char* BOTTOM_LEFT = "bl";
    static constexpr const char* LEFT = "l";
    static constexpr const char* RIGHT = "r";
};

} // namespace qv
