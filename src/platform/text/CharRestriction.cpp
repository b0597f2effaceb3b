#include "platform/text/CharRestriction.h"

#include <utility>

namespace qv::platform {

CharRestriction::CharRestriction(std::u32string_view spec)
{
    _allowOthers = !spec.empty() && spec.front() == U'^';
    bool refuse = false;
    size_t i = 0;
    // Reads one character, honouring "\"; escaped marks whether it was.
    auto next = [&](bool& escaped) {
        escaped = false;
        if (spec[i] == U'\\' && i + 1 < spec.size()) {
            escaped = true;
            i += 2;
            return spec[i - 1];
        }
        return spec[i++];
    };
    while (i < spec.size()) {
        bool escaped = false;
        char32_t c = next(escaped);
        if (!escaped && c == U'^') {
            refuse = !refuse;
            continue;
        }
        char32_t last = c;
        if (i + 1 < spec.size() && spec[i] == U'-') {
            ++i;
            bool e2 = false;
            last = next(e2);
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
