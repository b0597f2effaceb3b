#pragma once

namespace qv {

// Ordinals of the courses of the family, under the member names of CourseID.
class CourseNumber {
public:
    CourseNumber() = delete;
    static constexpr int Math3 = 0;
    static constexpr int Math4 = 1;
    static constexpr int Math5 = 2;
    static constexpr int Math6 = 3;
    static constexpr int Math7 = 4;
    static constexpr int PreAlgebra = 5;
    static constexpr int Algebra1 = 6;
    static constexpr int Algebra2 = 7;
    static constexpr int Geometry = 8;
    static constexpr int PreCalculus = 9;
};

} // namespace qv
