#pragma once

#include <string>

namespace qv::platform {

// Io: the exchange did not complete (refused connection, unknown host, time-out,
// broken transfer, the download file could not be written).
// Security: the request was refused for safety (TLS or certificate failure, an
// address that is not http or https, a header that would split the request).
enum class HttpErrorKind { Io, Security };

enum class HttpErrorCode : int {
    CouldNotConnect = 1001,
    HostNotFound = 1002,
    TimedOut = 1003,
    TransferFailed = 1004,
    WriteFailed = 1005,
    // The download file could not be written because its device is full.
    DeviceFull = 1007,
    BadUrl = 1006,
    OtherIo = 1099,
    Tls = 2001,
    Certificate = 2002,
    RefusedScheme = 2003,
    RefusedHeader = 2004,
};

struct HttpError {
    HttpErrorKind kind = HttpErrorKind::Io;
    HttpErrorCode code = HttpErrorCode::OtherIo;
    int curlCode = 0; // libcurl's CURLcode, 0 when curl was never asked
    std::string message;
    std::string url;

    int id() const { return static_cast<int>(code); }
    // One line: kind, code, curl's code, message and address.
    std::string describe() const;

    static HttpError fromCurl(int curlCode, std::string message, std::string url);
};

} // namespace qv::platform
