#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv::platform {

enum class HttpMethod { Get, Post, Head };

// Name/value pairs in order: request headers and form fields.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// What to send. A POST carries `form` as an application/x-www-form-urlencoded
// body; `form` is ignored for GET and HEAD (put a query into the url).
struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    HttpFields headers{};
    HttpFields form{};
    // Limit for the whole transfer, connecting included; 0 for none.
    int64_t timeoutMs = 0;
    // Redirects followed before the transfer fails; 0 reports a redirect as
    // the response. The body of a redirect is never kept or saved.
    int maxRedirects = 0;

    // name=value pairs joined by "&", each side percent-encoded: every byte
    // but A-Z a-z 0-9 - . _ ~ becomes %XX (a space too, never "+").
    static std::string encodeForm(const HttpFields& fields);
    static std::string percentEncode(const std::string& text);
};

} // namespace qv::platform
