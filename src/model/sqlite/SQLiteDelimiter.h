/*
 * Holds the separators placed between the parts of generated SQL text and of index names.
 */
#pragma once

#include <string_view>

namespace qv {

struct SQLiteDelimiter {
    SQLiteDelimiter() = delete;
    static constexpr std::string_view COMMA = ", ";
    static constexpr std::string_view SPACE = " ";
    static constexpr std::string_view UNDERSCORE = "_";
    static constexpr std::string_view NONE = "";
};

} // namespace qv
