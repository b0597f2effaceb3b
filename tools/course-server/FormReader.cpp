/*
 * Splits a raw form body into name and value pairs, undoes their escapes, and tests whether a text
 * has the shape of base64. The functions keep no state and report bad input by their result, not
 * by throwing.
 */
#include "FormReader.h"

namespace qv::courseserver {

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

} // namespace

std::string FormReader::decode(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::optional<std::string> FormReader::field(std::string_view body, std::string_view name)
{
    size_t start = 0;
    while (start <= body.size()) {
        size_t amp = body.find('&', start);
        // The body is cut at the raw "&" and "=" before anything is decoded, so an escaped "%26"
        // inside a value cannot end it: "a=1%262&b=3" gives "1&2" for a. A name without "=" yields
        // an empty string, not nullopt.
        std::string_view pair = body.substr(start, amp == std::string_view::npos ? amp : amp - start);
        size_t eq = pair.find('=');
        if (decode(pair.substr(0, eq)) == name)
            return eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
        if (amp == std::string_view::npos)
            break;
        start = amp + 1;
    }
    return std::nullopt;
}

bool FormReader::isBase64Text(std::string_view s)
{
    if (s.empty() || s.size() % 4 != 0)
        return false;
    size_t padding = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            ++padding;
        } else if (!alpha || padding) {
            // Once a "=" has been seen, only more "=" may follow, so "ab=c" fails here, while
            // "a===" fails at the final count.
            return false;
        }
    }
    return padding <= 2;
}

} // namespace qv::courseserver
