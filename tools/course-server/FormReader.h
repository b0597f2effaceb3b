#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::courseserver {

// Reads the form body of a command request (application/x-www-form-urlencoded)
// as it arrives from outside: any bytes, never more work than their length.
class FormReader {
public:
    // The value of the first field of that name, decoded; none when absent.
    static std::optional<std::string> field(std::string_view body, std::string_view name);
    // "+" as a blank, "%XX" as its byte; a "%" without two hex digits stays.
    static std::string decode(std::string_view text);
    // Non-empty base64 text: the 64 letters, at most two "=" at the end, a
    // multiple of four long.
    static bool isBase64Text(std::string_view text);
};

} // namespace qv::courseserver
