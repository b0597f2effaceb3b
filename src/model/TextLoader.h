#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/net/HttpClient.h"

namespace qv {

// Text over HTTP, one request at a time: a GET, or a form POST that carries
// the application key. Reports LoaderEvents::EVENT_LOADED once the reply's
// text is in (whatever its HTTP status) or EVENT_ERROR when no reply came,
// after the error texts are set. Every request gives up after its time-out,
// which counts as an input/output error.
class TextLoader : public platform::EventDispatcher {
public:
    static constexpr int64_t DEFAULT_TIMEOUT_MS = 60000;

    TextLoader();
    explicit TextLoader(platform::RunLoop& loop);
    ~TextLoader() override;

    // POST of the variables as an application/x-www-form-urlencoded body, with
    // the headers Content-Type and "ApiKey: api <application key>".
    void postWithData(const std::string& address, const platform::HttpFields& variables);
    void load(const std::string& address);

    // Absent until a reply came.
    const std::optional<std::string>& getText() const { return _text; }
    // Kind, code, message and address of the failure; "" without one.
    const std::string& getErrorMessage() const { return _errorMessage; }
    // "IOERROR <code>" or "SECURITYERROR <code>"; "" without a failure.
    const std::string& getErrorShortMessage() const { return _errorShortMessage; }

    void setTimeout(int64_t ms) { _timeoutMs = ms; }
    int64_t timeout() const { return _timeoutMs; }
    // The HTTP status of the last reply; 0 before one came.
    int status() const { return _status; }

private:
    void send(platform::HttpRequest request);

    platform::HttpClient _client;
    platform::HttpClient::RequestId _request = 0;
    int64_t _timeoutMs = DEFAULT_TIMEOUT_MS;
    std::optional<std::string> _text;
    std::string _errorMessage;
    std::string _errorShortMessage;
    int _status = 0;
};

} // namespace qv
