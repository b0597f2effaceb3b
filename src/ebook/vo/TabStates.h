#pragma once

namespace qv::ebook {

// The looks of a tab.
struct TabStates {
    static constexpr const char* UP = "up";
    // The pointer is over the tab.
    static constexpr const char* HIGHLIGHT = "highlight";
    static constexpr const char* DISABLED = "disabled";
    // The selected tab.
    static constexpr const char* ACTIVE = "active";
};

} // namespace qv::ebook
