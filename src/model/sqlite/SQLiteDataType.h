/*
 * Holds type words for column declarations, which SQLiteColumn writes out unchanged.
 */
#pragma once

#include <string_view>

namespace qv {

// The type words written into column declarations.
struct SQLiteDataType {
    SQLiteDataType() = delete;
    static constexpr std::string_view BOOLEAN = "BOOLEAN";
    static constexpr std::string_view INTEGER = "INTEGER";
    static constexpr std::string_view NUMBER = "NUMBER";
    static constexpr std::string_view REAL = "REAL";
    // SQLiteValue::boundForColumn compares with exactly this spelling to turn numbers into text
    // before binding.
    static constexpr std::string_view TEXT = "TEXT";
    static constexpr std::string_view TINYINT = "TINYINT";
};

} // namespace qv
