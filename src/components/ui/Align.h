#pragma once

namespace qv {

// Alignment keywords of the toolkit. There is no bottom-left, bottom-centre,
// middle-left or middle-right.
struct Align {
    static constexpr const char* NONE = "none";
    static constexpr const char* TOP = "top";
    static constexpr const char* TOP_LEFT = "top-left";
    static constexpr const char* TOP_RIGHT = "top-right";
    static constexpr const char* TOP_CENTER = "top-center";
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* BOTTOM = "bottom";
    static constexpr const char* BOTTOM_RIGHT = "bottom-right";
    static constexpr const char* MIDDLE = "middle";
    static constexpr const char* MIDDLE_CENTER = "middle-center";
};

} // namespace qv
