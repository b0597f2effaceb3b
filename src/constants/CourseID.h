#pragma once

#include <string_view>

namespace qv {

// Two-letter codes of the courses of the family; one build serves one of them.
class CourseID {
public:
    CourseID() = delete;
    static constexpr std::string_view Math3 = "M3";
    static constexpr std::string_view Math4 = "M4";
    static constexpr std::string_view Math5 = "M5";
    static constexpr std::string_view Math6 = "M6";
    static constexpr std::string_view Math7 = "M7";
    static constexpr std::string_view PreAlgebra = "PA";
    static constexpr std::string_view Algebra1 = "A1";
    static constexpr std::string_view Algebra2 = "A2";
    static constexpr std::string_view Geometry = "GE";
    static constexpr std::string_view PreCalculus = "PC";
};

} // namespace qv
