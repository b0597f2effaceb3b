#pragma once

#include <string_view>

namespace qv {

// The type of a recorded view.
class ViewsTypes {
public:
    ViewsTypes() = delete;
    static constexpr std::string_view LECTURE = "lecture";
    static constexpr std::string_view HINT = "hint";
    static constexpr std::string_view SOLUTION = "solution";
};

} // namespace qv
