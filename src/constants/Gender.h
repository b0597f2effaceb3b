#pragma once

#include <string_view>

namespace qv {

// Gender codes: letters in the preference record, integers in the student record's sex.
class Gender {
public:
    Gender() = delete;
    static constexpr std::string_view BOYS = "B";
    static constexpr std::string_view GIRLS = "G";
    static constexpr std::string_view NEUTRAL = "N";
    static constexpr int NEUTRAL_INT = 0;
    static constexpr int BOYS_INT = 1;
    static constexpr int GIRLS_INT = 2;
};

} // namespace qv
