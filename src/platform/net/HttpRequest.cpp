/*
 * Builds a form body by percent-encoding names and values byte by byte, so the "&" and "=" left
 * bare are always separators.
 */
#include "platform/net/HttpRequest.h"

namespace qv::platform {

std::string HttpRequest::percentEncode(const std::string& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, or a byte above 0x7F could give a negative index into hex; 0xE9 gives 14 and 9,
    // written %E9.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                          || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
    return out;
}

std::string HttpRequest::encodeForm(const HttpFields& fields)
{
    std::string body;
    for (auto& [name, value] : fields) {
        // Empty only before the first pair, as each pair adds at least its "=".
        if (!body.empty())
            body.push_back('&');
        body += percentEncode(name);
        body.push_back('=');
        body += percentEncode(value);
    }
    return body;
}

} // namespace qv::platform
