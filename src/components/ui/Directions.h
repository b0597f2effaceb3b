/*
 * Holds its names as const char pointers, so == between two of them compares addresses, not text;
 * make one side a std::string, as ContentScrollerConfig::direction does.
 */
#pragma once

namespace qv {

// Scroll axes and grid layouts.
struct Directions {
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";
    static constexpr const char* BOTH = "both";
    static constexpr const char* ROW = "row";
    static constexpr const char* COLUMN = "column";
    static constexpr const char* ROW_COLUMN = "row-column";
    static constexpr const char* COLUMN_ROW = "column-row";
    static constexpr const char* WATERFALL = "waterfall";
};

} // namespace qv
