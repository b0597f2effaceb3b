#pragma once

#include <string_view>

namespace qv {

// The state names of the toggle buttons.
struct ToggleButtonStateType {
    static constexpr std::string_view UP = "ToggleButtonStateType.UP";
    static constexpr std::string_view DOWN = "ToggleButtonStateType.DOWN";
    static constexpr std::string_view DISABLED = "ToggleButtonStateType.DISABLED";
    static constexpr std::string_view OVER = "ToggleButtonStateType.OVER";
};

} // namespace qv
