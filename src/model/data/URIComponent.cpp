/*
 * Decodes percent escapes in two steps: decodeBytes turns them into raw bytes, and decode accepts
 * the result only if it passes a UTF-8 check. If either step fails, decode gives back its input
 * unchanged, so the caller sees no error.
 */
#include "model/data/URIComponent.h"

namespace qv {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte tell how many bytes follow, and 4 marks a byte that cannot
        // start a character. For 0xC3, c >> 5 is 6, so one byte follows.
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (extra == 4 || (extra == 1 && c < 0xC2) || i + extra >= s.size())
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

std::string URIComponent::decode(std::string_view text)
{
    if (text.find('%') == std::string_view::npos)
        return std::string(text);
    auto out = decodeBytes(text);
    return out && isUtf8(*out) ? *out : std::string(text);
}

std::optional<std::string> URIComponent::decodeBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the sign: for "%4", i + 2 equals the size, so decoding fails.
        bool complete = i + 2 < text.size();
        int hi = complete ? hexValue(text[i + 1]) : -1;
        int lo = complete ? hexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // For "%41" this gives 4 * 16 + 1 = 65, the letter A.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

} // namespace qv
