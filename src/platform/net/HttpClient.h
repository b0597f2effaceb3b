#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/net/HttpError.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace qv::platform {

class RunLoop;

// HTTP for the run loop. The transfers of every client run on one network
// thread (libcurl's multi interface), or on the loop's own thread when a
// NetworkLoop drives it; their reports come back to the client's run loop as
// callbacks, never within the call that started the request.
//
// Each request ends with exactly one onResponse or onError, unless it is
// closed first: after close() nothing more is reported for it. A reply with
// any status, 404 and 500 included, is a response; onError means that no
// reply came (HttpErrorKind::Io) or that the request was refused for safety
// (HttpErrorKind::Security). Only http and https addresses are accepted, also
// as redirect targets; redirects are followed only up to the request's
// maxRedirects, and only the final reply is reported.
//
// A client is cheap; destroying it closes its requests, and the network thread
// ends with the last client. The run loop must outlive its clients.
class HttpClient {
public:
    using RequestId = uint64_t;

    struct Handlers {
        std::function<void(const HttpResponse&)> onResponse;
        std::function<void(const HttpError&)> onError;
        // When the reply's status line and headers are in, before its body.
        std::function<void(int status, const HttpHeaders& headers)> onStatus;
        // Body bytes received so far, and the total or -1 when the server did
        // not say. Reports only grow; the last one before a complete response
        // is the whole body.
        std::function<void(int64_t loaded, int64_t total)> onProgress;
    };

    explicit HttpClient(RunLoop& loop);
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId send(HttpRequest request, Handlers handlers);
    // Streams the body into `target`: written under a temporary name in the
    // target's folder (created when missing) and renamed over the target when a
    // 2xx reply is complete; any other outcome removes the temporary file and
    // leaves the target untouched.
    RequestId download(HttpRequest request, std::filesystem::path target, Handlers handlers);

    void close(RequestId id);
    // Not yet reported nor closed.
    bool isRunning(RequestId id) const;

private:
    struct Core;
    RequestId start(HttpRequest request, std::optional<std::filesystem::path> target, Handlers handlers);

    std::shared_ptr<Core> _core;
};

} // namespace qv::platform
