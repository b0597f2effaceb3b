#pragma once

#include <string_view>

namespace qv::mail {

// Keys of the module's user-interface elements, passed with actions.
class UIKeys {
public:
    UIKeys() = delete;
    static constexpr std::string_view LIST_ITEM = "list-item";
    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view NAV_CLICK = "nav-click";
    static constexpr std::string_view ARCHIVE = "archive";
    static constexpr std::string_view RESTORE = "restore";
};

class SoundsKeys {
public:
    SoundsKeys() = delete;
    static constexpr std::string_view NAV_TAP = "nav-tap";
};

} // namespace qv::mail
