/*
 * Holds SQL words and operators without surrounding spaces, so the code that uses them adds its
 * own, as SQLiteColumn::declaration does before NOT_NULL.
 */
#pragma once

#include <string_view>

namespace qv {

struct SQLiteKeyword {
    SQLiteKeyword() = delete;
    static constexpr std::string_view AND = "AND";
    static constexpr std::string_view EQUALS = "=";
    static constexpr std::string_view LIKE = "LIKE";
    static constexpr std::string_view LIMIT = "LIMIT";
    static constexpr std::string_view NOT_NULL = "NOT NULL";
    static constexpr std::string_view ON = "ON";
    static constexpr std::string_view ORDER_BY = "ORDER BY";
    static constexpr std::string_view PRIMARY_KEY = "PRIMARY KEY";
    static constexpr std::string_view WHERE = "WHERE";
    static constexpr std::string_view WILDCARD = "%";
};

} // namespace qv
