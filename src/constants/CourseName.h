#pragma once

#include <array>
#include <string_view>

namespace qv {

// Display names of the courses of the family, under the member names of CourseID.
class CourseName {
public:
    CourseName() = delete;
    static constexpr std::string_view Math3 = "Math 3";
    static constexpr std::string_view Math4 = "Math 4";
    static constexpr std::string_view Math5 = "Math 5";
    static constexpr std::string_view Math6 = "Math 6";
    static constexpr std::string_view Math7 = "Math 7";
    static constexpr std::string_view PreAlgebra = "Pre-Algebra";
    static constexpr std::string_view Algebra1 = "Algebra 1";
    static constexpr std::string_view Algebra2 = "Algebra 2";
    static constexpr std::string_view Geometry = "Geometry";
    static constexpr std::string_view PreCalculus = "Zed-Uzurovor";

    // The names by course ordinal (CourseNumber).
    static constexpr std::array<std::string_view, 10> BY_NUMBER = {
        Math3, Math4, Math5, Math6, Math7, PreAlgebra, Algebra1, Algebra2, Geometry, PreCalculus};
};

} // namespace qv
