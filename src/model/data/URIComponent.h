#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The percent-decoding of URI components in which the server sends topics,
// choices and answers: "%" and two hex digits give one byte of UTF-8, a "+"
// stays a "+". Unlike the escape form of QVString, "%E9" is a byte, not "é".
class URIComponent {
public:
    URIComponent() = delete;

    // A text with a malformed escape ("%" without two hex digits, or bytes
    // that are no UTF-8) comes back unchanged: showing the stored text beats
    // showing half-decoded garbage.
    static std::string decode(std::string_view text);
    // The bytes the escapes stand for, decoded once, whatever they are; none
    // for a malformed escape.
    static std::optional<std::string> decodeBytes(std::string_view text);
};

} // namespace qv
