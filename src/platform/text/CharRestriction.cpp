/*
 * Compiles the pattern once into an ordered list of ranges, each marked as allowing or refusing,
 * which allows then searches from the back.
 */
#include "platform/text/CharRestriction.h"

#include <utility>

namespace qv::platform {

CharRestriction::CharRestriction(std::u32string_view pattern)
{
    // Only peeked at here: the loop reads the same "^" again and flips refuse.
    _allowOthers = !pattern.empty() && pattern.front() == U'^';
    bool refuse = false;
    size_t i = 0;
    // Reads one character, honouring "\"; escaped marks whether it was.
    auto next = [&](bool& escaped) {
        escaped = false;
        if (pattern[i] == U'\\' && i + 1 < pattern.size()) {
            escaped = true;
            i += 2;
            return pattern[i - 1];
        }
        return pattern[i++];
    };
    while (i < pattern.size()) {
        bool escaped = false;
        char32_t c = next(escaped);
        if (!escaped && c == U'^') {
            refuse = !refuse;
            continue;
        }
        char32_t last = c;
        // A "-" makes a range only when a character follows it, so "a-" lists "a" and "-".
        if (i + 1 < pattern.size() && pattern[i] == U'-') {
            ++i;
            bool e2 = false;
            last = next(e2);
            // Reversed bounds are put in order: "9-0" means "0-9".
            if (last < c)
                std::swap(c, last);
        }
        _ranges.push_back({c, last, refuse});
    }
}

bool CharRestriction::allows(char32_t c) const
{
    // The last range that holds the character decides.
    for (auto it = _ranges.rbegin(); it != _ranges.rend(); ++it)
        if (c >= it->first && c <= it->last)
            return !it->refuse;
    return _allowOthers;
}

} // namespace qv::platform
