#pragma once

#include <string>

#include "platform/net/HttpHeaders.h"

namespace qv::platform {

// A completed exchange, whatever its status: a 404 or 500 is a response, not an
// error; the caller decides what a status means.
struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    // The reply bytes (text or binary alike); empty for HEAD and downloads.
    std::string body;
    std::string url;
    // Downloads only: the body replaced the target file. Only a 2xx reply is
    // saved; any other status leaves the target as it was.
    bool fileSaved = false;
};

} // namespace qv::platform
