#pragma once

#include <string>
#include <string_view>

namespace qv {

// One column that files of older builds may lack.
class DatabaseUpgradeData {
public:
    static constexpr std::string_view TYPE_TEXT = "TEXT";
    static constexpr std::string_view TYPE_INT = "INTEGER";

    std::string tableName;
    std::string fieldName;
    std::string fieldType;
};

} // namespace qv
