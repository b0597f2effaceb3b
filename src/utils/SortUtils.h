#pragma once

#include <string_view>

namespace qv {

// The comparison that sorts texts longest first; the cursor set-up reads the
// longest accepted answer of a box this way.
class SortUtils {
public:
    SortUtils() = delete;

    // The cursor lengths take the longest answer directly; for callers that sort answers by length.
    // len(b) - len(a), lengths in 16-bit text units (a character outside the
    // basic plane counts 2), so a sort runs from the longest text down.
    static int lengthDescending(std::string_view a, std::string_view b);
    // The length of a UTF-8 text in 16-bit units.
    static int utf16Length(std::string_view text);
};

} // namespace qv
