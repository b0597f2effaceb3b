#pragma once

#include <string>
#include <string_view>

namespace qv::platform {

// Conversions between UTF-8 and code points. Text boxes count characters in
// code points; pango counts bytes. Decoding never fails: a broken sequence,
// a surrogate or NUL becomes U+FFFD, so what reaches pango is always valid.
class Utf8 {
public:
    static std::u32string decode(std::string_view utf8);
    static std::string encode(std::u32string_view text);
    static void append(std::string& out, char32_t c);
    // Bytes that c takes in UTF-8.
    static int width(char32_t c);
};

} // namespace qv::platform
