#pragma once

#include <string_view>
#include <vector>

namespace qv::platform {

// The characters a user may type into an input box, written as a restrict
// string: single characters and ranges ("0-9a-z"); "^" switches to listing
// characters that are refused and back (a string that starts with "^"
// allows all others); the last entry that holds a character decides, so
// "A-Z^Q" is the capitals but Q; "\" takes the next character literally ("\-", "\^", "\\").
// An empty string allows nothing.
class CharRestriction {
public:
    explicit CharRestriction(std::u32string_view pattern);
    bool allows(char32_t c) const;

private:
    struct Range {
        char32_t first;
        char32_t last;
        bool refuse;
    };
    std::vector<Range> _ranges;
    bool _allowOthers = false;
};

} // namespace qv::platform
