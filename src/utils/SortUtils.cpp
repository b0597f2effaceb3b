/*
 * Orders texts longest first, counting 16-bit units from UTF-8 lead bytes.
 */
#include "utils/SortUtils.h"

namespace qv {

int SortUtils::utf16Length(std::string_view text)
{
    int units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte
        // Lead bytes from 0xF0 begin four-byte characters, which take a surrogate pair.
        units += (c >= 0xF0) ? 2 : 1;
    }
    return units;
}

int SortUtils::lengthDescending(std::string_view a, std::string_view b)
{
    return utf16Length(b) - utf16Length(a);
}

} // namespace qv
