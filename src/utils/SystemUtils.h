#pragma once

#include <string_view>

namespace qv {

// The one platform test the application needs.
class SystemUtils {
public:
    SystemUtils() = delete;
    // The operating system's name contains "Mac".
    static bool isMac();
    static bool isMac(std::string_view osName) { return osName.find("Mac") != std::string_view::npos; }
};

} // namespace qv
