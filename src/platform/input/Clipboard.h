#pragma once

#include <string>

namespace qv::platform {

// The system clipboard's text, through SDL while a video subsystem runs;
// without one (headless, tests) an in-process clipboard stands in.
class Clipboard {
public:
    static void setText(const std::string& utf8);
    static std::string text();
    static bool hasText();
};

} // namespace qv::platform
