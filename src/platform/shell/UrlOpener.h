#pragma once

#include <string>
#include <string_view>

namespace qv::platform {

// Hands an http(s) address to the desktop's opener. The address goes to the
// opener as one argument of its argument vector, never through a shell, and
// anything that is not a plain http or https address is refused.
class UrlOpener {
public:
    static bool isAllowed(std::string_view url);
    // False when refused or when the opener could not be started.
    static bool open(const std::string& url);
};

} // namespace qv::platform
